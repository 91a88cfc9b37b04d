#pragma once
// Backups of the two data files: making one, putting one back in place, and
// the names and folder they use.  The windows Backup, Restore and
// RemoveBackup are thin over these.
//
// A backup is a zip archive holding kelmora.db and publico.db at its root.
// Both files are compacted first (VACUUM), which leaves them whole on disk,
// and the archive is made from them as they lie, both held with their read
// lock by the program's connection until the archive is complete, and read
// through it.
//
// A restore takes only the two data files out of the archive (bare names;
// other entries are left inside, an entry whose path leaves the folder
// makes the whole archive refused), into a passing folder; checks them
// (SQLite's integrity check and the tables the program needs); takes the
// write lock of both current files on the program's connection, which
// plays back the journal of a program that died in the middle of a write;
// under it keeps the current files as a backup of their own in the backup
// folder ("antes-de-restaurar-...zip"), so that the restore can be undone
// by restoring that one (when that copy cannot be made, the caller decides
// whether to go on without it), keeps them again and renames the new ones
// into place (shell/CambioDeArchivos.h); only then closes the connection,
// and its lock with it, opens the new files without checking them a second
// time and runs the start-up upgrade.  A failure at any step puts the kept
// files back and opens them again.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace torven {

// The folder of backups in the data folder, "Backup".
inline const QString kCarpetaCopias = QStringLiteral("Backup");
QString carpetaCopias(const QString& dataDir);
// Creates it (owner-only) when missing; false when it cannot.
bool crearCarpetaCopias(const QString& dataDir);

// The moment in a backup's name: "dd-MM-yyyy-hh-mm" with the 12-hour
// clock and the regional morning or afternoon text (without dots or
// blanks), as "15-12-2026-01-25am".
QString momentoDeCopia(const QDateTime& momento);

// The name proposed for a backup made at `momento`: "kelmora-", its
// moment (momentoDeCopia) and ".zip".
QString nombrePropuesto(const QDateTime& momento);

// The archive name as typed, checked: not empty and without "/", "\" or
// ".."; ".zip" is added unless the name ends in it; a ".rar" name cannot
// be written.  `error` gets the message for a refused name.
QString nombreDeCopia(const QString& escrito, QString* error);

// The data files that are in `carpeta` (kelmora.db, publico.db), by name.
QStringList archivosDeDatosEn(const QString& carpeta);

// The archives that the restore and removal windows list in `carpeta`:
// ".zip" and ".rar" files, by name.
QStringList copiasEn(const QString& carpeta);

// Told what is being done, and how far along ("hecho" of "total", both 0
// for a step without measure).
using AvanceCopia = std::function<void(const QString& paso, qint64 hecho, qint64 total)>;

// Makes a backup of the open data files at `destino` (a full path that must
// not exist).  Returns the empty text on success, else what went wrong;
// then no archive is left and the data files are as they were.
QString hacerCopia(const QString& destino, const AvanceCopia& avance = {});

// The name of the backup a restore at `momento` makes of the files it
// replaces, free in `carpeta`: "antes-de-restaurar-", the moment as in a
// backup's name (momentoDeCopia) and ".zip", or with "-2", "-3" ... before
// ".zip" when that one is taken.
QString nombreCopiaAnterior(const QString& carpeta, const QDateTime& momento);

struct ResultadoRestauracion {
    enum class Estado {
        Restaurada,   // the archive's files are in place, open and upgraded
        Rechazada,    // the archive was refused: nothing was closed or touched
        Desistida,    // the copy of the files of before could not be made and the restore was not to go on
                      // without it: nothing was closed or touched
        Fallida,      // a step after closing failed: the files of before are back in place (and open, if they were)
        SinArchivos,  // the files of before could not be opened again (see detalle)
    };
    Estado estado = Estado::Rechazada;
    QString detalle;
    // The backup of the files replaced (full path), when it was made and is
    // kept: after a restore, and when the files of before could not be
    // opened again.
    QString copiaAnterior;
};

// Asked, when the copy of the files of before cannot be made, whether the
// restore goes on without it; `porque` says why the copy could not be made.
using SinCopiaAnterior = std::function<bool(const QString& porque)>;

// Puts the backup `archivo` (zip or rar) in place of the data files of
// `dataDir`, after keeping the files there in the backup `copiaAnterior`
// (a full path that must not exist; empty: nombreCopiaAnterior in the
// backup folder at the clock's moment).  When that copy cannot be made,
// `sinCopiaAnterior` decides whether the restore goes on without it (then
// the result names no copy); without it, the restore is refused.  When
// the program's connection is open on them it is closed for the change
// and open again afterwards; when it is closed (files that start-up found
// damaged) only a successful restore leaves it open.
ResultadoRestauracion restaurarCopia(const QString& archivo, const QString& dataDir, const AvanceCopia& avance = {},
                                     const QString& copiaAnterior = {}, const SinCopiaAnterior& sinCopiaAnterior = {});

// The messages of the windows.
// The question whether to restore without the copy of the files of before,
// which could not be made for the reason `porque`.
QString preguntaRestaurarSinCopia(const QString& porque);
// What the start tells when a restore of the backup `copia` (its path; empty
// when unknown) did not end: the files are those of before it.
QString textoRestauracionSinTerminar(const QString& copia);
QString textoCopiaGenerada();
QString textoCopiaRestaurada();

}  // namespace torven
