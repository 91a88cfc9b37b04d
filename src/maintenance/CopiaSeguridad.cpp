#include "maintenance/CopiaSeguridad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <cerrno>
#include <exception>
#include <optional>
#include <vector>

#include "platform/Archivador.h"
#include "platform/Archivos.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Fallas.h"
#include "platform/MessageService.h"
#include "shell/CambioDeArchivos.h"
#include "shell/DataFiles.h"
#include "shell/VersionRecord.h"

namespace torven {

namespace {

const QString kPrincipal = QString::fromLatin1(Database::kMainFile);
const QString kPublico = QString::fromLatin1(Database::kPublicFile);

// Space left free on the disk of the data folder when a restore extracts.
constexpr qint64 kReservaDisco = 32LL << 20;

// Tables a file must hold to be taken as that data file (older releases
// have them too; what the upgrade adds is not asked for).
const QStringList& tablasNecesarias(const QString& archivo)
{
    static const QStringList principal{QStringLiteral("UnidadAportante"), QStringLiteral("DDJJ"),
                                       QStringLiteral("Plan"), QStringLiteral("Pago")};
    static const QStringList publico{QStringLiteral("Boleta"), QStringLiteral("Version")};
    return archivo == kPrincipal ? principal : publico;
}

void avisar(const AvanceCopia& avance, const QString& paso, qint64 hecho = 0, qint64 total = 0)
{
    if (avance)
        avance(paso, hecho, total);
}

// What SQLite's own header says of a file's first 100 bytes: refused, with
// the reason, when it is no data file's; the file is the pages it counts.
// Pages beyond them (a compaction ended before it shortened the file
// leaves them, and a copy made of such a file keeps them) are no part of
// its contents: they are read and dropped.
QString comienzoDeBase(const QByteArray& c, qint64& tomar)
{
    QString porque;
    const auto e = leerEncabezadoBase(c, &porque);
    if (!e)
        return porque;
    if (e->paginas)
        tomar = e->pagina * *e->paginas;
    return {};
}

// A read-only connection of its own on one data file, for as long as it
// lives.  Its failures name the file by its name and the folder `carpeta`.
class ConexionAparte {
public:
    ConexionAparte(const QString& ruta, const QString& carpeta)
        : nombre_(QStringLiteral("torven-copias-%1").arg(++cuenta_)), archivo_(QFileInfo(ruta).fileName()),
          carpeta_(carpeta)
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
        d.setDatabaseName(ruta);
        // The same wait for another program's lock as the program's own connection.
        d.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(Database::kEsperaOcupado));
        if (!d.open())
            anotar(fallaDeConexion(carpeta_, d, archivo_));
    }
    ~ConexionAparte()
    {
        {
            QSqlDatabase d = QSqlDatabase::database(nombre_, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(nombre_);
    }
    ConexionAparte(const ConexionAparte&) = delete;
    ConexionAparte& operator=(const ConexionAparte&) = delete;

    // The empty text when it opened; else, and after a statement that
    // failed, what failed in the user's words.
    const QString& error() const { return error_; }
    // Runs one statement; its query (for the rows), or nullopt with error() set.
    std::optional<QSqlQuery> ejecutar(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(QSqlDatabase::database(nombre_, false));
        q.prepare(sql);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        if (!q.exec()) {
            anotar(fallaDeConsulta(carpeta_, q, sql, archivo_));
            return std::nullopt;
        }
        return q;
    }

private:
    void anotar(const DbError& e) { error_ = e.text(); }

    static inline int cuenta_ = 0;
    QString nombre_;
    QString archivo_;
    QString carpeta_;
    QString error_;
};

// A file's full check: its size against its header (as the start checks
// it), then on a connection of its own the integrity check and the tables
// the program needs.  The empty text when it passes.  A failure names the
// data folder `dataDir` the file is for.
QString revisarCompleto(const QString& ruta, const QString& archivo, const QString& dataDir)
{
    const QString falta = faltaDeTamanoEn(ruta);
    if (!falta.isEmpty())
        return falta;
    ConexionAparte c(ruta, dataDir);
    if (!c.error().isEmpty())
        return c.error();
    std::optional<QSqlQuery> q = c.ejecutar(QStringLiteral("PRAGMA integrity_check"));
    if (!q)
        return c.error();
    QStringList problemas;
    while (q->next())
        if (q->value(0).toString() != QLatin1String("ok") && problemas.size() < 3)
            problemas << q->value(0).toString();
    if (!problemas.isEmpty())
        return textoFallaDeRevision(ruta, problemas, dataDir, archivo);
    QStringList faltan;
    for (const QString& t : tablasNecesarias(archivo)) {
        q = c.ejecutar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {t});
        if (!q || !q->next())
            faltan << t;
    }
    if (!faltan.isEmpty())
        return QStringLiteral("no tiene las tablas %1").arg(faltan.join(QStringLiteral(", ")));
    return {};
}

// Archives the data files of dataDir as they lie on disk at `destino`.
// While the program's connection holds their lock (Database::
// retenerArchivos), they are read through it, so the lock holds until the
// archive is complete and nothing written lands between the two; files
// the program could not open are read from the disk.  Files that are not
// there are left out.  The empty text when the archive is complete.
QString comprimirDatos(const QString& destino, const QString& dataDir, const AvanceCopia& avance)
{
    const QDir dir(dataDir);
    std::vector<ArchivoAComprimir> archivos;
    for (const QString& f : archivosDeDatosEn(dataDir)) {
        const QString ruta = dir.filePath(f);
        archivos.push_back({ruta, f, Database::instance().lecturaRetenida(ruta)});
        if (archivos.back().lectura && archivos.back().lectura->tamano < 0)
            return frase(QStringLiteral("No se puede leer el archivo de datos %1").arg(QDir::toNativeSeparators(ruta)));
    }
    return escribirZip(destino, archivos, [&](qint64 hecho, qint64 total) {
        avisar(avance, QStringLiteral("Comprimiendo"), hecho, total);
    });
}

// Takes the two data files out of the archive into nuevos/ and checks
// them.  The empty text when both are there and sound; else why not,
// naming the archive.
QString extraerYRevisar(const QString& archivo, const QString& dataDir, const AvanceCopia& avance)
{
    const QString nombreCopia = QFileInfo(archivo).fileName();
    LectorArchivo lector(archivo);
    // What the archiver could not read is told naming the archive (and the
    // entry) in its own sentence.
    if (!lector.abierto())
        return lector.error();
    const QDir nuevos(carpetaNuevos(dataDir));
    const qint64 tamanoArchivo = std::max<qint64>(1, QFileInfo(archivo).size());
    QStringList hallados;
    while (lector.siguiente()) {
        const QString nombre = lector.nombre();
        if (!nombreDentroDeCarpeta(nombre))
            return QStringLiteral("La copia %1 guarda un archivo fuera de su carpeta: \"%2\".").arg(nombreCopia, nombre);
        QString propio;
        for (const QString& f : {kPrincipal, kPublico})
            if (nombre.compare(f, Qt::CaseInsensitive) == 0)
                propio = f;
        if (propio.isEmpty())
            continue;   // anything else in the archive stays there
        if (!lector.esArchivo())
            return QStringLiteral("En la copia %1, \"%2\" no es un archivo.").arg(nombreCopia, nombre);
        if (hallados.contains(propio))
            return QStringLiteral("La copia %1 guarda dos veces el archivo %2.").arg(nombreCopia, propio);
        // The room the file may take: the disk's free space, less what is kept free.
        const qint64 lugar = QStorageInfo(dataDir).bytesAvailable() - kReservaDisco;
        avisar(avance, QStringLiteral("Extrayendo %1").arg(propio), lector.leidoDelArchivo(), tamanoArchivo);
        QString rechazo;
        const auto revisar = [&](const QByteArray& c, qint64& tomar) { return rechazo = comienzoDeBase(c, tomar); };
        if (!lector.copiarA(nuevos.filePath(propio), lugar, revisar, [&](qint64) {
                avisar(avance, QStringLiteral("Extrayendo %1").arg(propio), lector.leidoDelArchivo(), tamanoArchivo);
            }))
            return lector.errnoDisco() == 0 && rechazo.isEmpty()
                       ? lector.error()
                       : frase(QStringLiteral("No se pudo extraer la entrada %1 de la copia %2: %3")
                                   .arg(nombre, nombreCopia, textoFallaDeDisco(lector.errnoDisco(), dataDir, lector.error())));
        hallados << propio;
    }
    if (!lector.error().isEmpty())
        return lector.error();
    for (const QString& f : {kPrincipal, kPublico})
        if (!hallados.contains(f))
            return QStringLiteral("La copia %1 no contiene el archivo de datos %2.").arg(nombreCopia, f);
    for (const QString& f : {kPrincipal, kPublico}) {
        avisar(avance, QStringLiteral("Revisando %1").arg(f));
        const QString falla = revisarCompleto(nuevos.filePath(f), f, dataDir);
        if (!falla.isEmpty())
            return frase(QStringLiteral("La entrada %1 de la copia %2 no se puede usar: %3").arg(f, nombreCopia, falla));
    }
    return {};
}

// What failed, in the words the windows show; a failure of the disk of the
// data folder in the system's words, naming it.
QString textoDe(const std::exception& e, const QString& dataDir)
{
    if (const auto* d = dynamic_cast<const DbError*>(&e))
        return frase(textoFallaDeDisco(d->errnoDisco(), dataDir, d->text()));
    if (const auto* v = dynamic_cast<const VersionError*>(&e))
        return frase(v->text());
    return frase(QString::fromLocal8Bit(e.what()));
}

// Whether no other program holds either data file of `dataDir`, waited
// for as every write waits.  Called while the program's connection holds
// no lock (no transaction open).
bool archivosLibres(const QString& dataDir)
{
    const QDir dir(dataDir);
    return esperarSinOtroPrograma({dir.filePath(kPrincipal), dir.filePath(kPublico)}, Database::kEsperaOcupado);
}

// Takes SQLite's lock of both data files of the open connection (see
// Database::retenerArchivos); the empty text when held, else why not (the
// in-use text when another program keeps them).
QString retener(Database& db, Database::Retencion r)
{
    try {
        db.retenerArchivos(r);
        return {};
    } catch (const DbError& e) {
        return e.enUso() ? textoEnUso(db.dataDir()) : textoDe(e, db.dataDir());
    }
}

}  // namespace

QString carpetaCopias(const QString& dataDir) { return QDir(dataDir).filePath(kCarpetaCopias); }

bool crearCarpetaCopias(const QString& dataDir) { return crearCarpetaPrivada(carpetaCopias(dataDir)); }

QString momentoDeCopia(const QDateTime& momento)
{
    const QLocale l;
    QString designador = momento.time().hour() < 12 ? l.amText() : l.pmText();
    designador.removeIf([](QChar c) { return c == QLatin1Char('.') || c.isSpace(); });
    const int hora = momento.time().hour() % 12 == 0 ? 12 : momento.time().hour() % 12;
    const QString texto = momento.toString(QStringLiteral("dd-MM-yyyy-")) + QStringLiteral("%1").arg(hora, 2, 10, QLatin1Char('0')) +
                          momento.toString(QStringLiteral("-mm")) + designador;
    return texto.trimmed().remove(QLatin1Char('.'));
}

QString nombrePropuesto(const QDateTime& momento)
{
    return QStringLiteral("kelmora-") + momentoDeCopia(momento) + QStringLiteral(".zip");
}

QString nombreDeCopia(const QString& escrito, QString* error)
{
    const QString n = escrito.trimmed();
    QString e;
    if (n.isEmpty())
        e = QStringLiteral("Atención: Escriba el nombre del fichero destino.");
    else if (n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n.contains(QStringLiteral("..")))
        e = QStringLiteral("Atención: El nombre del fichero destino no puede contener \"/\", \"\\\" ni \"..\".");
    else if (n.endsWith(QStringLiteral(".rar"), Qt::CaseInsensitive))
        e = QStringLiteral("Atención: Las copias se generan en formato .zip; no se puede generar un archivo .rar. "
                           "Cambie la extensión del nombre por .zip.");
    if (error)
        *error = e;
    if (!e.isEmpty())
        return {};
    return n.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive) ? n : n + QStringLiteral(".zip");
}

QStringList archivosDeDatosEn(const QString& carpeta)
{
    QStringList presentes;
    for (const QString& f : {kPrincipal, kPublico})
        if (QFileInfo(QDir(carpeta).filePath(f)).isFile())
            presentes << f;
    return presentes;
}

QStringList copiasEn(const QString& carpeta)
{
    return QDir(carpeta).entryList({QStringLiteral("*.zip"), QStringLiteral("*.rar")}, QDir::Files,
                                   QDir::Name | QDir::IgnoreCase);
}

QString hacerCopia(const QString& destino, const AvanceCopia& avance)
{
    Database& db = Database::instance();
    if (!db.isOpen())
        return QStringLiteral("Los archivos de datos no están abiertos.");
    if (db.transactionDepth() > 0)
        return QStringLiteral("Hay una grabación en curso; intente de nuevo cuando termine.");
    if (QFileInfo::exists(destino))
        return QStringLiteral("Ya existe %1").arg(QDir::toNativeSeparators(destino));
    if (!QFileInfo(destino).absoluteDir().exists())
        return QStringLiteral("No existe la carpeta %1").arg(QDir::toNativeSeparators(QFileInfo(destino).absolutePath()));
    // Neither file is compacted while another program holds either of them.
    if (!archivosLibres(db.dataDir()))
        return textoEnUso(db.dataDir());
    try {
        // Compaction first, each file on its own and outside any transaction.
        avisar(avance, QStringLiteral("Compactando %1").arg(kPublico));
        db.compactar(QStringLiteral("pub"));
        avisar(avance, QStringLiteral("Compactando %1").arg(kPrincipal));
        db.compactar(QStringLiteral("main"));
    } catch (const std::exception& e) {
        return textoDe(e, db.dataDir());
    }
    // Compacted and committed, both files lie whole on disk: the archive is
    // made from them as they are, under their read lock until it is complete.
    if (const QString falla = retener(db, Database::Retencion::Lectura); !falla.isEmpty())
        return falla;
    const struct Soltar {
        Database& db;
        ~Soltar() { db.soltarArchivos(); }
    } soltar{db};
    return comprimirDatos(destino, db.dataDir(), avance);
}

QString nombreCopiaAnterior(const QString& carpeta, const QDateTime& momento)
{
    const QString base = QStringLiteral("antes-de-restaurar-") + momentoDeCopia(momento);
    QString nombre = base + QStringLiteral(".zip");
    for (int n = 2; QFileInfo::exists(QDir(carpeta).filePath(nombre)); ++n)
        nombre = QStringLiteral("%1-%2.zip").arg(base).arg(n);
    return nombre;
}

ResultadoRestauracion restaurarCopia(const QString& archivo, const QString& carpetaDatos, const AvanceCopia& avance,
                                     const QString& copiaAnterior, const SinCopiaAnterior& sinCopiaAnterior)
{
    using Estado = ResultadoRestauracion::Estado;
    Database& db = Database::instance();
    const QString dataDir = QDir(carpetaDatos).absolutePath();
    const bool abiertos = db.isOpen();
    if (abiertos && QDir(db.dataDir()).absolutePath() != dataDir)
        return {Estado::Rechazada, QStringLiteral("Los archivos de datos abiertos son de otra carpeta."), {}};
    if (db.transactionDepth() > 0)
        return {Estado::Rechazada, QStringLiteral("Hay una grabación en curso; intente de nuevo cuando termine."), {}};

    // The archive's files, taken out and checked while the program's files
    // stay open.  Then both current files are held with the write lock of
    // the program's connection (another program reads them but writes
    // neither, or is told it cannot) from their copy, kept as a backup of
    // its own, until the archive's files are in place.  Files start-up
    // could not open are only looked at for another program's lock.
    QString rechazo;
    QString anterior;
    bool desistida = false;
    try {
        prepararCambioDeArchivos(dataDir, QFileInfo(archivo).absoluteFilePath());
        rechazo = extraerYRevisar(archivo, dataDir, avance);
        if (rechazo.isEmpty())
            rechazo = abiertos ? retener(db, Database::Retencion::Escritura)
                               : archivosLibres(dataDir) ? QString() : textoEnUso(dataDir);
        if (rechazo.isEmpty() && !archivosDeDatosEn(dataDir).isEmpty()) {
            anterior = copiaAnterior.isEmpty()
                           ? QDir(carpetaCopias(dataDir)).filePath(nombreCopiaAnterior(carpetaCopias(dataDir), Clock::now()))
                           : copiaAnterior;
            avisar(avance, QStringLiteral("Guardando los archivos de datos actuales"));
            if (!crearCarpetaPrivada(QFileInfo(anterior).absolutePath())) {
                const int err = errno;
                rechazo = textoFallaDeDisco(err, QFileInfo(anterior).absolutePath(),
                                            QStringLiteral("No se puede crear la carpeta %1.")
                                                .arg(QDir::toNativeSeparators(QFileInfo(anterior).absolutePath())));
            } else {
                rechazo = comprimirDatos(anterior, dataDir, avance);
            }
            if (!rechazo.isEmpty()) {
                rechazo = frase(QStringLiteral("No se pudo guardar antes la copia %1 de los archivos de datos actuales: %2")
                                    .arg(QFileInfo(anterior).fileName(), rechazo));
                anterior.clear();
                if (sinCopiaAnterior) {
                    if (!sinCopiaAnterior(rechazo))
                        desistida = true;
                    else
                        rechazo.clear();
                }
            }
        }
    } catch (const std::exception& e) {
        rechazo = textoDe(e, dataDir);
    }
    // Files start-up could not open are looked at last just before
    // anything is replaced: another program that took them since keeps
    // them.  The copy just made is not needed then.
    if (rechazo.isEmpty() && !abiertos && !archivosLibres(dataDir)) {
        rechazo = textoEnUso(dataDir);
        if (!anterior.isEmpty())
            QFile::remove(anterior);
    }
    if (!rechazo.isEmpty()) {
        db.soltarArchivos();
        // The user is told why: the change goes, its note first.
        try {
            quitarCambioDeArchivos(dataDir);
        } catch (const std::exception&) {
            // No file was swapped; what is left goes at the next restore or start.
        }
        return {desistida ? Estado::Desistida : Estado::Rechazada, rechazo, {}};
    }

    // Back to the files of before after `falla`, and told so.
    const auto volver = [&](const QString& falla) -> ResultadoRestauracion {
        // While the files of before are still held (the change failed
        // before they were let go), they are put back under their lock.
        try {
            quitarCambioDeArchivos(dataDir);
            closeDataFiles();
            if (abiertos && openDataFiles(dataDir) != AperturaDatos::Abiertos)
                throw DbError(QStringLiteral("No se abrieron los archivos de datos."));
        } catch (const std::exception& e) {
            closeDataFiles();
            // The copy of the files of before stays: it may be all that is left of them.
            return {Estado::SinArchivos, falla + kCrLf + textoDe(e, dataDir), anterior};
        }
        // The files of before are back as they were: their copy is not needed.
        if (!anterior.isEmpty())
            QFile::remove(anterior);
        return {Estado::Fallida, falla, {}};
    };

    avisar(avance, QStringLiteral("Reemplazando los archivos de datos"));
    try {
        ponerArchivosNuevos(dataDir);
    } catch (const std::exception& e) {
        return volver(textoDe(e, dataDir));
    }
    // The archive's files are in place: the connection on the files of
    // before goes, and their lock with it.
    closeDataFiles();
    QString falla;
    try {
        // Checked whole before they were put in place: opening them need not check them again.
        anotarArchivosRevisados(dataDir);
        if (openDataFiles(dataDir) != AperturaDatos::Abiertos)
            throw DbError(QStringLiteral("No se abrieron los archivos de datos de la copia."));
        avisar(avance, QStringLiteral("Actualizando los archivos de datos"));
        ActualizarArchivosAbiertos();
        terminarCambioDeArchivos(dataDir);
        return {Estado::Restaurada, {}, anterior};
    } catch (const std::exception& e) {
        falla = textoDe(e, dataDir);
    }
    closeDataFiles();
    return volver(falla);
}

QString preguntaRestaurarSinCopia(const QString& porque)
{
    return QStringLiteral("Atención: ") + porque + kCrLf +
           QStringLiteral("Si restaura sin esa copia, los datos actuales se perderán y la restauración no se podrá "
                          "deshacer.") +
           kCrLf + QStringLiteral("Desea restaurar sin guardar antes los datos actuales ?");
}

QString textoRestauracionSinTerminar(const QString& copia)
{
    const QString cual =
        copia.isEmpty() ? QStringLiteral("de una copia de seguridad")
                        : QStringLiteral("de la copia de seguridad \"%1\" de la carpeta %2")
                              .arg(QFileInfo(copia).fileName(), QDir::toNativeSeparators(QFileInfo(copia).absolutePath()));
    return QStringLiteral("ATENCION: La restauración %1 no terminó.").arg(cual) +
           kCrLf +
           QStringLiteral("Los archivos de datos están como estaban antes de esa restauración; no se restauró nada.") +
           kCrLf +
           QStringLiteral("Puede intentarla nuevamente con la opción 'Restaurar Bases de Datos con Copia de Seguridad' "
                          "del Menú Seguridad.");
}

QString textoCopiaGenerada() { return QStringLiteral("Atención: La copia de seguridad fue generada satisfactoriamente"); }

QString textoCopiaRestaurada()
{
    return QStringLiteral("Atención: La copia de seguridad guardada fue restaurada satisfactoriamente. ") + kCrLf +
           QStringLiteral("Importante: Para que las últimas actualizaciones se encuentren reflejadas en su sistema, "
                          "salga y vuelva a ingresar. O ejecute la opción 'Actualizar Base de Datos' del Menú "
                          "Seguridad.");
}

}  // namespace torven
