#pragma once
// The program's version file and the version record of the voucher file.
//
// version.txt (program folder) has three lines: the version code (a whole
// number 0..255, part of every voucher bar code), the dotted version text and
// the date of the data version ("dd/MM/yyyy").  At start, and on request from
// the menu, the data migration runs when the file announces a data version
// that is not older and has a later date than the one recorded in table
// Version; then the record takes the file's values.

#include <QDate>
#include <QString>
#include <stdexcept>

namespace torven {

// A version file that cannot be read or does not hold what it must.
class VersionError : public std::runtime_error {
public:
    explicit VersionError(const QString& msg) : std::runtime_error(msg.toStdString()), text_(msg) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

struct VersionFile {
    int codigo = 0;
    QString texto;
    QDate fecha;
};

// Reads and checks a version file.  Throws VersionError naming the file and
// the faulty line.
VersionFile leerVersionTxt(const QString& path);

// Compares dotted version texts part by part as whole numbers ("1.10.0" is
// newer than "1.9.0"; missing parts count as 0): <0, 0, >0.  Throws
// VersionError when a text is not made of digits and dots.
int compararVersiones(const QString& a, const QString& b);

// True when a file of version `texto` dated `fecha` brings a newer data
// version than the recorded one: not an older version, and a later date (an
// empty recorded date never migrates).  An unreadable recorded text counts
// as the oldest version.
bool migracionAplica(const QString& texto, const QDate& fecha, const QString& textoInstalado,
                     const QDate& fechaInstalada);

// True when the main file lacks a table or column that the migration makes
// (the plan classes, TA_Plan.cd_clase, Plan.dt_adhesion), as an older main
// file beside a current voucher file does.
bool faltaEstructuraMigrada();

// The data migration: plan classes, the adhesion date of plans, the class of
// every known plan code, plans 23 to 37 and the labels of the vouchers of
// plans 33 to 37, in one transaction over both files (a savepoint inside the
// caller's transaction).  It runs when migracionAplica says so, and also,
// whatever the record says, when faltaEstructuraMigrada.  Returns whether it
// ran.  Throws DbError (after rolling back) when it fails.
bool MigrarVersion(const QString& texto, const QDate& fecha);

// What the refresh did.
enum class ResultadoVersion { SinMigracion, Migrada, MigracionFallida };

// Reads version.txt of the program folder into the program-wide version
// values.  Throws VersionError.
VersionFile leerVersionPrograma();

// Migrates when it applies and records the file's values in table Version,
// with no transaction of its own: start-up runs it in the one transaction
// of the schema upgrade.  Returns whether it migrated.  Throws DbError.
bool registrarVersion(const VersionFile& v);

// The upgrade that start-up runs on the open files: the schema upgrade
// (shell/SchemaUpgrade.h), then the version record from version.txt with
// the migration when it applies, all in one transaction over both files.
// `paso`, when given, names the step under way for the caller's message.
// Returns whether it migrated.  Throws DbError or VersionError, and then
// both files hold what they held before.
bool ActualizarArchivosAbiertos(QString* paso = nullptr);

// The refresh on demand: leerVersionPrograma, then registrarVersion in one
// transaction over both files.  A failure there is reported to the user and
// leaves both files as they were, so that the migration runs again next
// time.  Throws VersionError for an unreadable version file.
ResultadoVersion ActualizarVersion();

// The pause after a migration, keeping the windows working.
void pausaTrasMigracion();

// Seconds the refresh pauses after a migration (2); tests shorten it.
void setPausaMigracion(float segundos);

}  // namespace torven
