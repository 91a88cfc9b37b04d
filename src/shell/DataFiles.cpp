#include "shell/DataFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>

#include "platform/Archivos.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Fallas.h"
#include "platform/MessageService.h"

// The delivered schema and rows are compiled in; a static library needs its
// resources registered by hand.
static void initDataResources() { Q_INIT_RESOURCE(data); }

namespace torven {

QList<QVariant> parseCsvLine(const QString& line)
{
    QList<QVariant> out;
    QString field;
    bool quoted = false;     // inside quotes
    bool wasQuoted = false;  // the current field began with a quote
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            out << ((field.isEmpty() && !wasQuoted) ? QVariant() : QVariant(field));
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    out << ((field.isEmpty() && !wasQuoted) ? QVariant() : QVariant(field));
    return out;
}

namespace {

QString readResource(const QString& path)
{
    static const bool once = (initDataResources(), true);
    (void)once;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Falta el recurso %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

QString quoteIdent(const QString& name)
{
    QString s = name;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

void loadRows(Database& db, const QString& file, const QString& table, const QString& schema)
{
    const QString text = readResource(QStringLiteral(":/data/rows/") + file);
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return;
    const QList<QVariant> header = parseCsvLine(lines.takeFirst().trimmed());
    QStringList cols, marks;
    for (const QVariant& h : header) {
        cols << quoteIdent(h.toString());
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)")
                            .arg(schema, quoteIdent(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (const QString& line : lines) {
        const QList<QVariant> values = parseCsvLine(line.trimmed());
        if (values.size() != header.size())
            throw DbError(QStringLiteral("Fila mal formada en %1: %2").arg(file, line));
        db.exec(sql, values);
    }
}

}  // namespace

void createDataFiles(Database& db, bool mainIsNew, bool publicIsNew)
{
    Transaction tx(db);
    if (mainIsNew)
        db.execScript(readResource(QStringLiteral(":/data/schema/kelmora.sql")));
    if (publicIsNew)
        db.execScript(readResource(QStringLiteral(":/data/schema/publico.sql")));
    const QStringList manifest = readResource(QStringLiteral(":/data/rows/manifest.txt")).split(QLatin1Char('\n'));
    for (const QString& raw : manifest) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(';'));
        if (parts.size() != 3)
            throw DbError(QStringLiteral("Manifiesto mal formado: %1").arg(line));
        const bool isMain = parts[2] == QLatin1String("main");
        if ((isMain && mainIsNew) || (!isMain && publicIsNew))
            loadRows(db, parts[0], parts[1], parts[2]);
    }
    db.crearTablasDeControl();
    tx.commit();
}

namespace {

const QString kArchivos[2] = {QString::fromLatin1(Database::kMainFile), QString::fromLatin1(Database::kPublicFile)};

// A step on the data folder `carpeta` that failed just now (errno says
// why): a failure of the disk in the disk's words, naming the folder,
// anything else as `otra`.
DbError fallaEnCarpeta(const QString& carpeta, const QString& otra)
{
    const int err = errno;
    return DbError(textoFallaDeDisco(err, carpeta, frase(otra)), err);
}

// Removes a file with the journal SQLite may have left beside it.
void quitarArchivo(const QString& path)
{
    for (const QString& p : {path, path + QStringLiteral("-journal")})
        if (QFileInfo::exists(p)) {
            if (puntoDeCorte("remove") || !QFile::remove(p))
                throw fallaEnCarpeta(QFileInfo(path).absolutePath(),
                                     QStringLiteral("No se puede borrar %1").arg(QDir::toNativeSeparators(p)));
        }
}

void quitarCarpeta(const QString& folder)
{
    if (!QFileInfo::exists(folder))
        return;
    if (puntoDeCorte("remove") || !QDir(folder).removeRecursively())
        throw fallaEnCarpeta(QFileInfo(folder).absolutePath(),
                             QStringLiteral("No se puede borrar la carpeta %1").arg(QDir::toNativeSeparators(folder)));
}

// What an interrupted creation left: a build that never completed is thrown
// away; complete files are moved into place (an existing file is never
// replaced).
void terminarCreacion(const QDir& dir)
{
    quitarCarpeta(dir.filePath(kCarpetaCreando));
    const QDir creado(dir.filePath(kCarpetaCreado));
    if (!creado.exists())
        return;
    for (const QString& f : kArchivos) {
        const QString desde = creado.filePath(f);
        if (QFileInfo::exists(desde) && !QFileInfo::exists(dir.filePath(f)) &&
            !moverSinReemplazar(desde, dir.filePath(f)))
            throw fallaEnCarpeta(dir.path(), QStringLiteral("No se puede mover %1 a la carpeta de datos")
                                                 .arg(QDir::toNativeSeparators(desde)));
    }
    sincronizarCarpeta(dir.path());
    quitarCarpeta(creado.path());
}

// Builds the files of `nuevos` (both names, or one) complete and moves them
// into the data folder.
void crearArchivos(const QDir& dir, bool principal, bool publico)
{
    const QString creando = dir.filePath(kCarpetaCreando);
    if (!crearCarpetaPrivada(creando))
        throw fallaEnCarpeta(dir.path(), QStringLiteral("No se puede crear la carpeta %1").arg(QDir::toNativeSeparators(creando)));
    for (const QString& f : kArchivos)
        if (!crearArchivoPrivado(QDir(creando).filePath(f)))
            throw fallaEnCarpeta(dir.path(), QStringLiteral("No se puede crear el archivo %1")
                                                 .arg(QDir::toNativeSeparators(QDir(creando).filePath(f))));
    {
        Database nuevo;
        // A failure is the data folder's: creando.tmp is only its work folder.
        nuevo.open(creando, dir.path());
        createDataFiles(nuevo, true, true);
        nuevo.close();
    }
    // Only the files asked for go into place.
    if (!principal)
        quitarArchivo(QDir(creando).filePath(kArchivos[0]));
    if (!publico)
        quitarArchivo(QDir(creando).filePath(kArchivos[1]));
    sincronizarCarpeta(creando);
    // From here on the build is complete: a later start moves it into place.
    if (!moverSinReemplazar(creando, dir.filePath(kCarpetaCreado)))
        throw fallaEnCarpeta(dir.path(), QStringLiteral("No se puede completar la creación de los archivos de datos en %1")
                                             .arg(QDir::toNativeSeparators(dir.path())));
    sincronizarCarpeta(dir.path());
    terminarCreacion(dir);
}

// The full check reads every page of both files, which takes longer than a
// start may on a school's decades of data (about 0.4 s of processor on the
// benchmark's 100 MB).  It is skipped when the files are exactly as this
// program left them at its last clean end after a full check (same inode,
// size and change time to the nanosecond) and that check is less than
// kDiasEntreRevisiones days old.  A program that died, a restored backup, a
// file touched by anything else or a copy all make the next start check.
constexpr int kDiasEntreRevisiones = 7;
const QString kSello = QStringLiteral("torven.revisado");

QString identidad(const QDir& dir)
{
    QStringList out;
    for (const QString& f : kArchivos) {
        struct stat st {};
        if (::stat(QFile::encodeName(dir.filePath(f)).constData(), &st) != 0)
            return {};
        out << QStringLiteral("%1 %2 %3 %4.%5")
                   .arg(f)
                   .arg(st.st_ino)
                   .arg(st.st_size)
                   .arg(st.st_mtim.tv_sec)
                   .arg(st.st_mtim.tv_nsec);
    }
    return out.join(QLatin1Char('\n'));
}

// The stamp: the date of the last full check, then the files' identity.
struct Sello {
    QDate revisado;
    QString identidad;
};

Sello leerSello(const QDir& dir)
{
    QFile f(dir.filePath(kSello));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString t = QString::fromUtf8(f.readAll());
    return {QDate::fromString(t.section(QLatin1Char('\n'), 0, 0), Qt::ISODate), t.section(QLatin1Char('\n'), 1)};
}

void escribirSello(const QDir& dir, const QDate& revisado)
{
    const QString id = identidad(dir);
    if (id.isEmpty() || !revisado.isValid())
        return;
    QSaveFile f(dir.filePath(kSello));
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write((revisado.toString(Qt::ISODate) + QLatin1Char('\n') + id).toUtf8());
    if (f.commit())
        QFile::setPermissions(dir.filePath(kSello), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The folder opened after a check, and the date of that check.
QString& carpetaAbierta()
{
    static QString s;
    return s;
}
QDate& fechaRevision()
{
    static QDate d;
    return d;
}

// Whether a data file is there with tables.  A file of no bytes, or a
// database without a single table, is the leftover of a creation that an
// earlier release did not finish: it holds nothing and counts as missing.
bool conTablas(const QString& path)
{
    if (!QFileInfo::exists(path) || QFileInfo(path).size() == 0)
        return false;
    return Database::revisarArchivo(path) > 0;
}

// A commit over both files writes a journal naming the two file journals
// beside the main file ("kelmora.db-mj..."), and removes it last.  A program
// that died during the commit leaves it behind, with the file journals:
// - a file journal whose header was never completed (its first byte is still
//   0: the program died before the file itself was written) is no journal
//   to SQLite, which neither plays it back nor removes it; it goes here;
// - a complete one was played back and removed by the checks just before
//   (or is played back by the connection itself, which then removes the
//   commit journal it names).
// A commit journal that no remaining file journal names is read by nobody
// again and goes too.  Called with the folder's lock held, so no other
// copy of this program is writing; the journals of a file another program
// holds (a database browser, a copying tool) are that program's, and
// nothing of the folder's is touched then.
void quitarJournalesSueltos(const QDir& dir)
{
    for (const QString& f : kArchivos)
        if (enUsoPorOtroPrograma(dir.filePath(f)))
            return;
    QByteArray journales;
    for (const QString& f : kArchivos) {
        const QString path = dir.filePath(f + QStringLiteral("-journal"));
        QFile j(path);
        if (!j.open(QIODevice::ReadOnly))
            continue;
        const QByteArray texto = j.readAll();
        j.close();
        if (texto.isEmpty() || texto.at(0) == '\0') {
            if (!puntoDeCorte("remove"))
                QFile::remove(path);
        } else {
            journales += texto;
        }
    }
    for (const QString& suelto :
         dir.entryList({kArchivos[0] + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (journales.contains(QFile::encodeName(suelto)))
            continue;
        if (!puntoDeCorte("remove"))
            QFile::remove(dir.filePath(suelto));
    }
}

// What a backup or the stamp's writing cut short left: the passing folder
// of an earlier release's backup (copies of the data files) and the
// stamp's passing file (QSaveFile writes "torven.revisado.XXXXXX" and
// renames it).  Neither is
// read again; what cannot be removed is left.
void quitarRestos(const QDir& dir)
{
    if (QFileInfo::exists(dir.filePath(kCarpetaCopiando)) && !puntoDeCorte("remove"))
        QDir(dir.filePath(kCarpetaCopiando)).removeRecursively();
    for (const QString& f : dir.entryList({kSello + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden))
        if (!puntoDeCorte("remove"))
            QFile::remove(dir.filePath(f));
}

QString preguntaFaltante(const QString& falta, const QString& esta, const QString& carpeta)
{
    const QString queGuarda = falta == kArchivos[0]
                                  ? QStringLiteral("las escuelas, sus declaraciones, planes y pagos")
                                  : QStringLiteral("los comprobantes emitidos");
    return QStringLiteral("ATENCION: No se encuentra el archivo de datos %1 en la carpeta %2, "
                          "aunque sí está el archivo %3.%4"
                          "El archivo %1 guarda %5. Si se crea uno nuevo y vacío, lo que guardaba "
                          "no se podrá recuperar salvo restaurando una copia de seguridad.%4"
                          "¿Desea iniciar el sistema con un archivo %1 nuevo y vacío?")
        .arg(falta, QDir::toNativeSeparators(carpeta), esta, kCrLf, queGuarda);
}

}  // namespace

AperturaDatos openDataFiles(const QString& dataDir)
{
    Database& db = Database::instance();
    db.close();
    carpetaAbierta().clear();
    if (!crearCarpetaPrivada(dataDir))
        throw fallaEnCarpeta(QFileInfo(QDir(dataDir).absolutePath()).absolutePath(),
                             QStringLiteral("No se puede crear la carpeta de datos %1").arg(QDir::toNativeSeparators(dataDir)));
    const QDir dir(QDir(dataDir).absolutePath());
    terminarCreacion(dir);
    quitarRestos(dir);

    // Both files are looked at (and checked) before either is written.
    const Sello sello = leerSello(dir);
    const QString id = identidad(dir);
    const bool comoLosDejo = !id.isEmpty() && sello.identidad == id && sello.revisado.isValid() &&
                             sello.revisado.daysTo(Clock::today()) >= 0 &&
                             sello.revisado.daysTo(Clock::today()) < kDiasEntreRevisiones;
    const bool principal = comoLosDejo || conTablas(dir.filePath(kArchivos[0]));
    const bool publico = comoLosDejo || conTablas(dir.filePath(kArchivos[1]));
    if (principal != publico) {
        const QString falta = principal ? kArchivos[1] : kArchivos[0];
        const QString esta = principal ? kArchivos[0] : kArchivos[1];
        if (!MessageService::askYesNo(preguntaFaltante(falta, esta, dir.path()), kTitle, MsgIcon::Exclamation, false))
            return AperturaDatos::Rechazado;
    }
    if (!principal || !publico) {
        // Leftovers without tables go; the new files take their place.
        if (!principal)
            quitarArchivo(dir.filePath(kArchivos[0]));
        if (!publico)
            quitarArchivo(dir.filePath(kArchivos[1]));
        crearArchivos(dir, !principal, !publico);
    }
    quitarJournalesSueltos(dir);
    for (const QString& f : kArchivos)
        Database::revisarTamano(dir.filePath(f));
    db.open(dir.path());
    carpetaAbierta() = dir.path();
    fechaRevision() = comoLosDejo ? sello.revisado : Clock::today();
    return AperturaDatos::Abiertos;
}

void closeDataFiles()
{
    Database::instance().close();
    // The files as this program leaves them, checked when they were opened.
    if (!carpetaAbierta().isEmpty())
        escribirSello(QDir(carpetaAbierta()), fechaRevision());
    carpetaAbierta().clear();
}

void anotarArchivosRevisados(const QString& dataDir) { escribirSello(QDir(QDir(dataDir).absolutePath()), Clock::today()); }

bool avisarArchivoDanado(const QString& archivo, const QString& detalle)
{
    const QString nombre = QFileInfo(archivo).fileName();
    return MessageService::askYesNo(
        QStringLiteral("ERROR: El archivo de datos %1 está dañado y no se puede usar.%2"
                       "Puede restaurar una copia de seguridad de los datos. "
                       "No se escribió nada en los archivos de datos.%2"
                       "%3%2%2"
                       "¿Desea restaurar ahora una copia de seguridad? Si responde No, el sistema se cerrará.")
            .arg(nombre, kCrLf, detalle),
        kTitle, MsgIcon::Exclamation, false);
}

}  // namespace torven
