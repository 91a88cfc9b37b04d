#include "app/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "maintenance/CopiaSeguridad.h"
#include "platform/Archivador.h"
#include "platform/Archivos.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "shell/CambioDeArchivos.h"
#include "shell/DataFiles.h"
#include "shell/Manual.h"
#include "shell/ProgramState.h"
#include "shell/RegionalSettings.h"
#include "shell/SchemaUpgrade.h"
#include "shell/VersionRecord.h"
#include "shell/WindowRegistry.h"

namespace torven {

namespace {

CerrojoExclusivo& instancia()
{
    static CerrojoExclusivo lock;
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
// The lock of the data folder is held on this file for the program's life;
// the operating system lets go of it however the program ends.
CerrojoExclusivo::Resultado tomar(const QString& dataFolder)
{
    return instancia().tomar(QDir(dataFolder).filePath(QStringLiteral("torven.lock")));
}
}  // namespace

bool tomarInstancia(const QString& dataFolder) { return tomar(dataFolder) == CerrojoExclusivo::Resultado::Tomado; }

void liberarInstancia() { instancia().soltar(); }

ResultadoInicio iniciarPrograma(const QString& dataFolder, const QString& programFolder)
{
    if (!crearCarpetaPrivada(dataFolder))
        return fallar(QStringLiteral("No se puede crear la carpeta de datos."), QDir::toNativeSeparators(dataFolder));
    switch (tomar(dataFolder)) {
    case CerrojoExclusivo::Resultado::Tomado:
        break;
    case CerrojoExclusivo::Resultado::Ocupado:
        MessageService::show(kYaAbierto, QStringLiteral("MENSAJE"), MsgIcon::Information, MsgButtons::Ok);
        return ResultadoInicio::YaAbierto;
    case CerrojoExclusivo::Resultado::Fallo:
        return fallar(QStringLiteral("No se puede crear el archivo de bloqueo en la carpeta de datos."),
                      QDir::toNativeSeparators(dataFolder));
    }

    setProgramFolder(programFolder);
    state().rutaManual = rutaManualEn(programFolder);

    try {
        // A restore that did not end (a program that died) is undone
        // first, and the user who asked for it is told; only then does
        // its note go, so that a start cut before it told the user tells
        // the next one.
        if (const std::optional<QString> copia = volverArchivosAnteriores(dataFolder))
            MessageService::show(textoRestauracionSinTerminar(*copia), kTitle, MsgIcon::Exclamation);
        quitarCambioDeArchivos(dataFolder);
        // Archives a backup cut short left under their passing names, in
        // the backup folder and in the data folder (where earlier releases
        // wrote a backup when the backup folder could not be made).
        quitarArchivosParciales(carpetaCopias(dataFolder));
        quitarArchivosParciales(dataFolder);
        if (openDataFiles(dataFolder) == AperturaDatos::Rechazado) {
            liberarInstancia();
            return ResultadoInicio::Cancelado;
        }
    } catch (const ArchivoDanado& e) {
        Database::instance().close();
        // The user may restore a backup in its place; the start goes on
        // when that left the files open.
        if (!avisarArchivoDanado(e.archivo(), e.text()) || !WindowRegistry::open(QStringLiteral("Restore"), dataFolder) ||
            !Database::instance().isOpen()) {
            Database::instance().close();
            liberarInstancia();
            return ResultadoInicio::Fallido;
        }
    } catch (const DbError& e) {
        return fallar(QStringLiteral("No se pudieron abrir los archivos de datos %1 y %2 de la carpeta %3.")
                          .arg(QString::fromLatin1(Database::kMainFile), QString::fromLatin1(Database::kPublicFile),
                               QDir::toNativeSeparators(dataFolder)),
                      e.text());
    }

    // The schema upgrade, the migration and the version record: all of it
    // or none of it, over both files.
    QString paso;
    QString detalle;
    bool migrada = false;
    try {
        migrada = ActualizarArchivosAbiertos(&paso);
    } catch (const VersionError& e) {
        detalle = e.text();
    } catch (const DbError& e) {
        detalle = e.text();
    }
    if (!detalle.isEmpty())
        return fallar(paso, detalle + QStringLiteral("\nLos archivos de datos quedaron como estaban; se intentará "
                                                      "nuevamente la próxima vez que se inicie el sistema."));
    if (migrada)
        pausaTrasMigracion();
    QString mensaje;
    ConfigurarRegional(mensaje);
    return ResultadoInicio::Listo;
}

void finalizarPrograma()
{
    QString mensaje;
    RestaurarRegional(mensaje);
    closeDataFiles();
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
