/*
 * Reads the program's version.txt (code, dotted version, date), records it in the single row of
 * the voucher file's Version table, and runs a data migration of the main file (plan classes, two
 * new columns, plan rows) when the recorded version and date call for it or its structure is
 * missing. ActualizarArchivosAbiertos runs the schema upgrade, the file read and the recording
 * under one transaction, naming each step in `paso` before it runs. ActualizarVersion only reads
 * and records, turning a DbError into a message and MigracionFallida. registrarVersion calls
 * MigrarVersion before it overwrites the row, because the migration decides from the old row.
 */
#include "shell/VersionRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <QRegularExpression>
#include <QStringList>

#include "platform/Database.h"
#include "platform/Fallas.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "shell/Esperar.h"
#include "shell/ProgramState.h"
#include "shell/SchemaUpgrade.h"

namespace torven {

namespace {

// Seconds to wait after a migration, 2 unless setPausaMigracion changes it; a function-local
// static so both functions share one value.
float& pausa()
{
    static float s = 2.0f;
    return s;
}

// The parts of a dotted version text; nullopt when it is not one.
std::optional<QList<qint64>> partes(const QString& texto)
{
    // After trimming, only digits separated by single dots match, e.g. "1.10.3"; "1..2", "v1" or a
    // blank text fail. toLongLong can still fail when one part is too long for qint64, hence the
    // ok check.
    static const QRegularExpression form(QStringLiteral(R"(^\d+(\.\d+)*$)"));
    const QString t = texto.trimmed();
    if (!form.match(t).hasMatch())
        return std::nullopt;
    QList<qint64> out;
    for (const QString& p : t.split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 n = p.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        out << n;
    }
    return out;
}

// Missing trailing parts count as 0, so "1.2" equals "1.2.0", and parts compare as numbers, so
// "1.10" is after "1.9". Returns -1, 0 or 1.
int comparar(const QList<qint64>& a, const QList<qint64>& b)
{
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const qint64 x = i < a.size() ? a[i] : 0;
        const qint64 y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Code and name of one row of TA_PlanClase.
struct Clase {
    int codigo;
    const char* nombre;
};

}  // namespace

void setPausaMigracion(float segundos) { pausa() = segundos; }

VersionFile leerVersionTxt(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile f(path);
    if (!f.exists())
        throw VersionError(QStringLiteral("No se encuentra el archivo de versión %1.").arg(shown));
    if (!f.open(QIODevice::ReadOnly)) {
        const int err = errno;
        throw VersionError(textoFallaDeDisco(err, QFileInfo(path).absolutePath(),
                                             QStringLiteral("No se puede leer el archivo de versión %1.").arg(shown),
                                             Acceso::Lectura));
    }
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Trimming also removes the '\r' of Windows line ends; lines after the third are ignored.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        l = l.trimmed();
    if (lines.size() < 3 || lines[0].isEmpty() || lines[1].isEmpty() || lines[2].isEmpty())
        throw VersionError(QStringLiteral("El archivo de versión %1 debe tener tres líneas: código, versión y fecha.").arg(shown));

    VersionFile v;
    bool ok = false;
    // Outside 0..255 is rejected, e.g. "300" or "-1".
    v.codigo = lines[0].toInt(&ok);
    if (!ok || v.codigo < 0 || v.codigo > 255)
        throw VersionError(QStringLiteral("El archivo de versión %1 tiene un código de versión inválido (línea 1: \"%2\"); "
                                          "debe ser un número entero de 0 a 255.")
                               .arg(shown, lines[0]));
    v.texto = lines[1];
    if (!partes(v.texto))
        throw VersionError(QStringLiteral("El archivo de versión %1 tiene una versión inválida (línea 2: \"%2\"); "
                                          "debe tener números separados por puntos.")
                               .arg(shown, lines[1]));
    // The d/M form accepts both "5/3/2021" and "05/03/2021".
    v.fecha = QDate::fromString(lines[2], QStringLiteral("d/M/yyyy"));
    if (!v.fecha.isValid())
        throw VersionError(QStringLiteral("El archivo de versión %1 tiene una fecha inválida (línea 3: \"%2\"); "
                                          "debe tener la forma dd/mm/aaaa.")
                               .arg(shown, lines[2]));
    return v;
}

int compararVersiones(const QString& a, const QString& b)
{
    const auto pa = partes(a);
    const auto pb = partes(b);
    if (!pa)
        throw VersionError(QStringLiteral("Versión inválida: \"%1\"").arg(a));
    if (!pb)
        throw VersionError(QStringLiteral("Versión inválida: \"%1\"").arg(b));
    return comparar(*pa, *pb);
}

bool migracionAplica(const QString& texto, const QDate& fecha, const QString& textoInstalado,
                     const QDate& fechaInstalada)
{
    const auto nueva = partes(texto);
    if (!nueva)
        throw VersionError(QStringLiteral("Versión inválida: \"%1\"").arg(texto));
    // An unreadable installed version counts as "0", so any valid new version is not older than
    // it.
    const QList<qint64> instalada = partes(textoInstalado).value_or(QList<qint64>{0});
    if (comparar(*nueva, instalada) < 0)
        return false;
    // Same or newer version applies only with a later date: installed "2.1" of 1/3/2020 and new
    // "2.1" of 1/6/2020 applies; same version and same date does not. An empty installed date
    // never applies.
    return !isEmptyDate(fechaInstalada) && fecha.isValid() && fecha > fechaInstalada;
}

// True when any piece the migration adds is missing, so a file with an up-to-date record but
// without that structure is still migrated. ExisteCampo throws DbError if TA_Plan or Plan does not
// exist.
bool faltaEstructuraMigrada()
{
    const DbFace principal = dbPrincipal();
    return !ExisteTabla(principal, QStringLiteral("TA_PlanClase")) ||
           !ExisteCampo(principal, QStringLiteral("TA_Plan"), QStringLiteral("cd_clase")) ||
           !ExisteCampo(principal, QStringLiteral("Plan"), QStringLiteral("dt_adhesion"));
}

bool MigrarVersion(const QString& texto, const QDate& fecha)
{
    Database& db = torven::db();
    // The first row by rowid is the one registrarVersion later updates.
    const auto fila = db.first(QStringLiteral("SELECT * FROM pub.Version ORDER BY rowid LIMIT 1"));
    if (!fila)
        throw DbError(QStringLiteral("La tabla Version del archivo %1 no tiene su fila.").arg(db.publicPath()));
    // Reads the version and date recorded by the last start; they are still the old ones here.
    if (!migracionAplica(texto, fecha, fila->text(QStringLiteral("ver_codext")), fila->date(QStringLiteral("ver_fechaUltAct"))) &&
        !faltaEstructuraMigrada())
        return false;

    const DbFace principal = dbPrincipal();
    // The migration's own transaction; the commit at the end is reached only when every step
    // succeeded.
    Transaction tx(db);

    // Plan classes.
    static const Clase clases[] = {{1, "COMPROMISO DE PAGO"},
                                   {2, "RESOLUCION CUOTA FIJA"},
                                   {3, "RESOLUCION CUOTA VARIABLE"},
                                   {4, "RESOLUCION CUOTA FIJA CON ANTICIPO"}};
    if (!ExisteTabla(principal, QStringLiteral("TA_PlanClase")))
        db.exec(QStringLiteral("CREATE TABLE main.TA_PlanClase (cd_clase INTEGER PRIMARY KEY, ds_clase VARCHAR(50))"));
    // Update or insert each class, so a second run rewrites the same names.
    for (const Clase& c : clases) {
        const QString nombre = QString::fromLatin1(c.nombre);
        if (db.exists(QStringLiteral("SELECT 1 FROM TA_PlanClase WHERE cd_clase = ?"), {c.codigo}))
            db.exec(QStringLiteral("UPDATE TA_PlanClase SET ds_clase = ? WHERE cd_clase = ?"), {nombre, c.codigo});
        else
            db.exec(QStringLiteral("INSERT INTO TA_PlanClase (cd_clase, ds_clase) VALUES (?, ?)"), {c.codigo, nombre});
    }

    // Adhesion date of the plans; class of the plan catalogue.
    if (!ExisteCampo(principal, QStringLiteral("Plan"), QStringLiteral("dt_adhesion")))
        db.exec(QStringLiteral("ALTER TABLE main.Plan ADD COLUMN dt_adhesion DATETIME"));
    // SQLite allows ADD COLUMN with NOT NULL only when a default is given; existing rows get 0 and
    // are classed just below.
    if (!ExisteCampo(principal, QStringLiteral("TA_Plan"), QStringLiteral("cd_clase")))
        db.exec(QStringLiteral("ALTER TABLE main.TA_Plan ADD COLUMN cd_clase INTEGER NOT NULL DEFAULT 0"));

    // The three ranges do not overlap, so their order does not matter; plans in none of them keep
    // their class (0 for a new column, 4 for the plans 33 to 37 inserted below).
    db.exec(QStringLiteral("UPDATE TA_Plan SET cd_clase = 2 WHERE (cd_plan >= 1 AND cd_plan <= 4) OR cd_plan IN (6, 7, 15, 16, 22)"));
    db.exec(QStringLiteral("UPDATE TA_Plan SET cd_clase = 1 WHERE (cd_plan >= 23 AND cd_plan <= 32) OR cd_plan = 5"));
    db.exec(QStringLiteral("UPDATE TA_Plan SET cd_clase = 3 WHERE cd_plan >= 17 AND cd_plan <= 21"));

    // The later payment commitments: added when missing, never renamed.
    for (int plan = 23; plan <= 32; ++plan) {
        // Plan 23 is named "Compromiso de Pago 2", plan 32 "Compromiso de Pago 11"; existing rows
        // keep their name and class.
        if (!db.exists(QStringLiteral("SELECT 1 FROM TA_Plan WHERE cd_plan = ?"), {plan}))
            db.exec(QStringLiteral("INSERT INTO TA_Plan (cd_plan, ds_plan, cd_clase) VALUES (?, ?, 1)"),
                    {plan, QStringLiteral("Compromiso de Pago %1").arg(plan - 21)});
    }
    // The plans of resolution 17/2017: named, and their vouchers relabelled.
    for (int plan = 33; plan <= 37; ++plan) {
        // Plan 33 gets suffix 1, plan 37 suffix 5; these are renamed even when present.
        const QString nombre = QStringLiteral("Resolución N° 17/2017-%1").arg(plan - 32);
        if (db.exists(QStringLiteral("SELECT 1 FROM TA_Plan WHERE cd_plan = ?"), {plan}))
            db.exec(QStringLiteral("UPDATE TA_Plan SET ds_plan = ? WHERE cd_plan = ?"), {nombre, plan});
        else
            db.exec(QStringLiteral("INSERT INTO TA_Plan (cd_plan, ds_plan, cd_clase) VALUES (?, ?, 4)"), {plan, nombre});
        // The voucher copies of the plan name follow, for every voucher a payment of this plan
        // refers to.
        db.exec(QStringLiteral("UPDATE BoletaPlan SET ds_plan = ? WHERE Id_Boleta_Plan IN "
                               "(SELECT id_boleta FROM Pago WHERE cd_plan = ? AND id_boleta IS NOT NULL)"),
                {nombre, plan});
    }
    tx.commit();
    return true;
}

VersionFile leerVersionPrograma()
{
    // Also stores the three values in ProgramState for the rest of the program.
    const VersionFile v = leerVersionTxt(QDir(programFolder()).filePath(QStringLiteral("version.txt")));
    ProgramState& s = state();
    s.codigoVersion = v.codigo;
    s.textoVersion = v.texto;
    s.fechaVersion = v.fecha;
    return v;
}

bool registrarVersion(const VersionFile& v)
{
    Database& db = torven::db();
    // The row is checked before the migration so an empty table fails before anything changes; min
    // over no rows gives Null.
    const auto fila = db.scalar(QStringLiteral("SELECT min(rowid) FROM pub.Version"));
    if (!fila || fila->isNull())
        throw DbError(QStringLiteral("La tabla Version del archivo %1 no tiene su fila.").arg(db.publicPath()));
    const bool migrada = MigrarVersion(v.texto, v.fecha);
    // Set where they differ: a start of the same version writes nothing.
    const QVariantList valores = {v.codigo, v.texto, dbDate(v.fecha), *fila};
    if (!db.exists(QStringLiteral("SELECT 1 FROM pub.Version WHERE ver_cod IS ? AND ver_codext IS ? AND "
                                  "ver_fechaUltAct IS ? AND rowid = ?"),
                   valores))
        db.exec(QStringLiteral("UPDATE pub.Version SET ver_cod = ?, ver_codext = ?, ver_fechaUltAct = ? WHERE rowid = ?"),
                valores);
    return migrada;
}

bool ActualizarArchivosAbiertos(QString* paso)
{
    // Lets callers pass null when they do not want the failed step.
    QString nada;
    QString& p = paso ? *paso : nada;
    // The step is named before the transaction begins: a begin that fails
    // is told as the upgrade's.
    p = QStringLiteral("Falló la actualización del esquema de las bases de datos.");
    // One transaction for the schema upgrade, the file read and the record; ActualizarEsquema runs
    // as a savepoint inside it.
    Transaction tx(torven::db());
    ActualizarEsquema(dbPrincipal(), dbPublico());
    p = QStringLiteral("No se pudo leer el archivo de versión.");
    // A VersionError here also leaves the commit unreached, so the schema upgrade is not committed
    // either.
    const VersionFile v = leerVersionPrograma();
    p = QStringLiteral("No se pudo actualizar la base de datos a la versión %1.").arg(v.texto);
    const bool migrada = registrarVersion(v);
    tx.commit();
    return migrada;
}

// Esperar is given the shared pause, 2 seconds unless changed.
void pausaTrasMigracion() { Esperar(pausa()); }

ResultadoVersion ActualizarVersion()
{
    // Read outside the try: a VersionError is not caught here and goes to the caller.
    const VersionFile v = leerVersionPrograma();
    bool migrada = false;
    try {
        Transaction tx(torven::db());
        migrada = registrarVersion(v);
        tx.commit();
    } catch (const DbError& e) {
        // Both files keep what they held, the record included, so the next start tries again.
        MessageService::error(QStringLiteral("ERROR: No se pudo actualizar la base de datos a la versión %1.\n%2\n"
                                             "Se intentará nuevamente la próxima vez que se inicie el sistema.")
                                  .arg(v.texto, e.text()));
        return ResultadoVersion::MigracionFallida;
    }
    // The pause follows only a migration; a start with nothing to migrate returns at once.
    if (!migrada)
        return ResultadoVersion::SinMigracion;
    pausaTrasMigracion();
    return ResultadoVersion::Migrada;
}

}  // namespace torven
