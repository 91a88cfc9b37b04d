#pragma once
// Backups of the two data files: making one, putting one back in place, and
// the names and folder they use.  The windows Backup, Restore and
// RemoveBackup are thin over these.
//
// A backup is a zip archive holding kelmora.db and publico.db at its root.
// Both files are compacted first (VACUUM), then SQLite writes a consistent
// copy of each (VACUUM INTO) into a passing folder, and the archive is made
// from those copies: the program's connection stays open throughout.
//
// A restore takes only the two data files out of the archive (bare names;
// other entries are left inside, an entry whose path leaves the folder
// makes the whole archive refused), into a passing folder; checks them
// (SQLite's integrity check and the tables the program needs); then closes
// the connection, keeps the current files and renames the new ones into
// place (shell/CambioDeArchivos.h), opens them and runs the start-up
// upgrade.  A failure at any step puts the kept files back and opens them
// again.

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

// The name proposed for a backup made at `momento`:
// "kelmora-dd-MM-yyyy-hh-mm" with the 12-hour clock, the regional morning or
// afternoon text (without dots or blanks) and ".zip".
QString nombrePropuesto(const QDateTime& momento);

// The archive name as typed, checked: not empty and without "/", "\" or
// ".."; ".zip" is added unless the name ends in it; a ".rar" name cannot
// be written.  `error` gets the message for a refused name.
QString nombreDeCopia(const QString& escrito, QString* error);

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

struct ResultadoRestauracion {
    enum class Estado {
        Restaurada,   // the archive's files are in place, open and upgraded
        Rechazada,    // the archive was refused: nothing was closed or touched
        Fallida,      // a step after closing failed: the files of before are back in place (and open, if they were)
        SinArchivos,  // the files of before could not be opened again (see detalle)
    };
    Estado estado = Estado::Rechazada;
    QString detalle;
};

// Puts the backup `archivo` (zip or rar) in place of the data files of
// `dataDir`.  When the program's connection is open on them it is closed
// for the change and open again afterwards; when it is closed (files that
// start-up found damaged) only a successful restore leaves it open.
ResultadoRestauracion restaurarCopia(const QString& archivo, const QString& dataDir, const AvanceCopia& avance = {});

// The messages of the windows.
QString textoCopiaGenerada();
QString textoCopiaRestaurada();

}  // namespace torven
