#include "app/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QTranslator>
#include <memory>

#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "shell/DataFiles.h"
#include "shell/Manual.h"
#include "shell/ProgramState.h"
#include "shell/RegionalSettings.h"
#include "shell/SchemaUpgrade.h"
#include "shell/VersionRecord.h"

namespace torven {

namespace {

std::unique_ptr<QLockFile>& instancia()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

const QString kYaAbierto =
    QStringLiteral("EL PROGRAMA YA ESTA ABIERTO, IR A LA BARRA DE INICIO Y UTILIZAR ESA INSTANCIA.");

// Tells the user which step failed and undoes what start-up opened.
ResultadoInicio fallar(const QString& paso, const QString& detalle)
{
    MessageService::error(QStringLiteral("ERROR: %1\n%2\nEl sistema se cerrará.").arg(paso, detalle));
    Database::instance().close();
    liberarInstancia();
    return ResultadoInicio::Fallido;
}

}  // namespace

namespace {
QLockFile::LockError tomar(const QString& dataFolder)
{
    if (instancia())
        return QLockFile::NoError;
    auto lock = std::make_unique<QLockFile>(QDir(dataFolder).filePath(QStringLiteral("torven.lock")));
    // A lock is never stale by age: only when the program that holds it is gone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error();
    instancia() = std::move(lock);
    return QLockFile::NoError;
}
}  // namespace

bool tomarInstancia(const QString& dataFolder) { return tomar(dataFolder) == QLockFile::NoError; }

void liberarInstancia() { instancia().reset(); }

ResultadoInicio iniciarPrograma(const QString& dataFolder, const QString& programFolder)
{
    if (!QDir().mkpath(dataFolder))
        return fallar(QStringLiteral("No se puede crear la carpeta de datos."), QDir::toNativeSeparators(dataFolder));
    switch (tomar(dataFolder)) {
    case QLockFile::NoError:
        break;
    case QLockFile::LockFailedError:
        MessageService::show(kYaAbierto, QStringLiteral("MENSAJE"), MsgIcon::Information, MsgButtons::Ok);
        return ResultadoInicio::YaAbierto;
    default:
        return fallar(QStringLiteral("No se puede crear el archivo de bloqueo en la carpeta de datos."),
                      QDir::toNativeSeparators(dataFolder));
    }

    setProgramFolder(programFolder);
    state().rutaManual = rutaManualEn(programFolder);

    try {
        openDataFiles(dataFolder);
    } catch (const DbError& e) {
        return fallar(QStringLiteral("No se pudieron abrir los archivos de datos %1 y %2 de la carpeta %3.")
                          .arg(QString::fromLatin1(Database::kMainFile), QString::fromLatin1(Database::kPublicFile),
                               QDir::toNativeSeparators(dataFolder)),
                      e.text());
    }
    try {
        ActualizarEsquema(dbPrincipal(), dbPublico());
    } catch (const DbError& e) {
        return fallar(QStringLiteral("Falló la actualización del esquema de las bases de datos."), e.text());
    }
    try {
        ActualizarVersion();
    } catch (const VersionError& e) {
        return fallar(QStringLiteral("No se pudo leer el archivo de versión."), e.text());
    } catch (const DbError& e) {
        return fallar(QStringLiteral("No se pudo actualizar el registro de versión."), e.text());
    }
    QString mensaje;
    ConfigurarRegional(mensaje);
    return ResultadoInicio::Listo;
}

void finalizarPrograma()
{
    QString mensaje;
    RestaurarRegional(mensaje);
    Database::instance().close();
    liberarInstancia();
}

QString fondoPorPantalla(int ancho, int alto)
{
    if (ancho <= 1280 && alto <= 720)
        return QStringLiteral("Logos/FBlue-1280x720.jpg");
    if (ancho <= 1366 && alto <= 768)
        return QStringLiteral("Logos/FBlue-1366x768.jpg");
    if (ancho <= 1920 && alto <= 1080)
        return QStringLiteral("Logos/FBlue-1920x1080.jpg");
    return QStringLiteral("Logos/Blue-1920x1080.jpg");
}

bool instalarTraduccionesQt()
{
    static QTranslator* qt = nullptr;
    if (qt)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Spanish, QLocale::Argentina), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    qt = t;
    return true;
}

void vaciarDatos()
{
    static const char* const tablas[] = {"BOLETA", "BOLETAPLAN", "BOLETATASA", "PAGO",    "PLAN",
                                         "MORATORIA", "TASAADMIN", "CONVENIO", "UNIDADAPORTANTE", "DDJJ"};
    Database& db = torven::db();
    Transaction tx(db);
    for (const char* t : tablas)
        db.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    tx.commit();
}

}  // namespace torven
