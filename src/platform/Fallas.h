#pragma once
// The one translation of failures into the user's words.
//
// What the system, SQLite, the archiver or the workbook reader answered is
// told here as a Spanish sentence that names what failed (the folder, the
// data file, the archive and its entry, the workbook) and ends in one
// period.  No window shows a statement or a library's own text: that
// technical text goes to the standard error output (anotarDetalle), where
// whoever looks after the machine can read it.

#include <QString>
#include <QStringList>

namespace torven {

// A reason as the windows show it: trimmed and ended by exactly one period.
QString frase(const QString& texto);

// Writes the technical text of a failure (a library's message, the
// statement that failed) to the standard error output, each of its lines
// marked "TORVEN:" so that the output can be read line by line.
void anotarDetalle(const QString& detalle);

// Whether the step that failed read or wrote.
enum class Acceso { Escritura, Lectura };

// What a step on the disk of `carpeta` that failed with the system's
// error number `err` tells the user, naming the folder: that its disk has
// no room, is read-only, is not the user's to read or write, or failed.
// A failure that is not the disk's (another error number, or none: `err`
// 0 or below) is told as `otraFalla` when it is given, else as a failed
// disk: the text is never empty.
QString textoFallaDeDisco(int err, const QString& carpeta, const QString& otraFalla = {},
                          Acceso acceso = Acceso::Escritura);

// Why the folder `carpeta` takes no new file, as the system answers it
// for the user (read-only disk EROFS, no permission EACCES or EPERM); 0
// when it would take one, or is not there.  Nothing is written to find out.
int razonDeCarpeta(const QString& carpeta);

// The same for writing the existing file `archivo`; 0 when it may be
// written, or is not there.
int razonDeArchivo(const QString& archivo);

// The system's error number behind a failure SQLite reported with result
// code `codigo` (primary or extended) on the files of `carpeta`; `err` is
// the number SQLite kept of the last call to the system that failed (0
// when none).  A disk without room is ENOSPC.  A file that could not be
// read, written, opened or made, or a write refused as read-only, takes
// `err` when it tells why; SQLite hides the reason where it tried again
// (a journal the disk would not make is tried read-only, and then is not
// there: ENOENT), so the folder itself is asked (razonDeCarpeta).  SQLite
// tells a journal the folder's permissions forbid by a code of its own.
// 0 when the failure was not the disk's.
int errnoDeSqlite(int codigo, int err, const QString& carpeta);

// A failure SQLite reported with result code `codigo` (primary or
// extended) on the data files of `carpeta`.  `razon` is errnoDeSqlite's
// answer for it, taken as it is (the folder is not asked again): where it
// tells a reason the disk's words tell it; else the result code does.
// `archivo`, when known, is the data file that failed (its full path);
// `detalle` is SQLite's own text, read for the page of a damaged file and
// for the file SQLite could not open, when it names one.
QString textoFallaSqlite(int codigo, int razon, const QString& carpeta, const QString& archivo = {},
                         const QString& detalle = {});

// Another program holds the data files of `carpeta` (SQLite waited its
// while for them, or the program found its lock on them).
QString textoEnUso(const QString& carpeta);

// What SQLite's check of the data file at `ruta` found: `problemas`, its
// lines other than "ok".  The file (`archivo`, as it is to be named) is
// told damaged, with its first damaged page; the lines go to the standard
// error output.
QString textoFallaDeRevision(const QString& ruta, const QStringList& problemas, const QString& carpeta,
                             const QString& archivo);

// A failure the archiver reported while reading the archive `archivo` (its
// full path), inside its entry `entrada` when one was being read: `err`
// is the archiver's error number (a system error number when positive),
// `razon` its own text.  A zip or rar archive that is not one, one cut
// short, an entry that fails its check or cannot be decompressed, or a
// file that cannot be read.
QString textoFallaArchivo(int err, const QString& razon, const QString& archivo, const QString& entrada = {});

}  // namespace torven
