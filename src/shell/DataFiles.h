#pragma once
// Creating, opening and closing the two data files.
//
// The first start builds both files whole in a folder of their own inside
// the data folder ("creando.tmp"), renames that folder to "creado.tmp" when
// they are complete and then moves each file into place, so a program that
// dies at any point leaves either nothing, a build that the next start
// throws away, or complete files that the next start moves into place.
// Every opening checks both files (SQLite's quick check) before anything is
// written to them, unless they are exactly as this program left them at its
// last clean end (closeDataFiles) after a check of less than a week ago.

#include <QString>
#include <QStringList>

namespace torven {

class Database;

// Creates the whole schema and the delivered rows in whichever of the two
// files of the open connection is new.  Runs in one transaction.
void createDataFiles(Database& db, bool mainIsNew, bool publicIsNew);

enum class AperturaDatos {
    Abiertos,    // both files open and checked
    Rechazado,   // one file was missing and the user chose not to make a new one: nothing was touched
};

// Opens the two data files of dataDir on the program-wide connection:
// finishes or throws away what an interrupted creation left, removes what
// a backup or a clean end cut short left (kCarpetaCopiando, the stamp's
// passing file), creates both files when neither is there, asks (default
// No) when one is missing beside the other, and checks both files before
// anything is written (their size against their header at every opening).  The folder
// is made owner-only when this call creates it.  Throws ArchivoDanado
// (platform/Database.h) naming a damaged file, DbError for anything else;
// the connection is closed then.
AperturaDatos openDataFiles(const QString& dataDir);

// Closes the program-wide connection (both files) and notes, beside them,
// how it leaves them (see above).  Safe to call when closed.
void closeDataFiles();

// The two files of dataDir, closed, have just been checked whole by other
// means (a restore checks the files it puts in place): the next opening
// takes them as checked today instead of checking them again.
void anotarArchivosRevisados(const QString& dataDir);

// The one message for a damaged data file: names the file and offers to
// restore a backup (Yes/No, No by default).  `detalle` is what was found
// wrong, naming the file's full path.  True when the user chose to restore.
bool avisarArchivoDanado(const QString& archivo, const QString& detalle);

// The names of the work folders of an interrupted creation.
inline const QString kCarpetaCreando = QStringLiteral("creando.tmp");
inline const QString kCarpetaCreado = QStringLiteral("creado.tmp");
// The passing folder where the backups of earlier releases had SQLite copy
// the data files (a backup now archives the files themselves); an opening
// removes one that such a backup cut short left, with the copies inside.
inline const QString kCarpetaCopiando = QStringLiteral("copiando.tmp");

// Parses one line of our CSV files: fields separated by ",", a field may be
// quoted with '"' (a doubled quote inside stands for one).  An empty
// unquoted field is Null; a quoted empty field is the empty text.
QList<QVariant> parseCsvLine(const QString& line);

}  // namespace torven
