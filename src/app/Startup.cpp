#include "app/Startup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <optional>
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

// The file of `dataFolder` on which its lock is held.
QString archivoDeBloqueo(const QString& dataFolder) { return QDir(dataFolder).filePath(QStringLiteral("torven.lock")); }

const QString kYaAbierto =
    QStringLiteral("EL PROGRAMA YA ESTA ABIERTO, IR A LA BARRA DE INICIO Y UTILIZAR ESA INSTANCIA.");

// Tells the user which step failed and why, and undoes what start-up
// opened.  Files another program holds are told alone: nothing is wrong
// with them, and no step of this start is to blame.
ResultadoInicio fallar(const QString& paso, const QString& detalle, const DbError* error = nullptr)
{
    MessageService::error(error && error->enUso()
                              ? QStringLiteral("ERROR: %1\nEl sistema se cerrará.").arg(error->text())
                              : QStringLiteral("ERROR: %1\n%2\nEl sistema se cerrará.").arg(paso, detalle));
    Database::instance().close();
    liberarInstancia();
    return ResultadoInicio::Fallido;
}

// Why no folder can be made at `carpeta`: what lies in the way, under its
// own name or under that of a folder above it; empty when nothing does.
QString textoNoEsCarpeta(const QString& carpeta)
{
    const QString parte = primeraQueNoEsCarpeta(carpeta);
    if (parte.isEmpty())
        return {};
    const QString p = QDir::toNativeSeparators(parte);
    return tipoDeEntrada(parte) == TipoDeEntrada::EnlaceRoto
               ? QStringLiteral("La carpeta %1 es un enlace a una carpeta que no existe.").arg(p)
               : QStringLiteral("En lugar de la carpeta %1 hay un archivo con ese nombre.").arg(p);
}

// Why the lock file of `carpeta`, where `tipo` lies under its name, could
// not be opened: something other than a file of its own lies there, a
// file that is not this user's to write, or the disk's reason.
QString textoBloqueoImposible(int err, const QString& carpeta, TipoDeEntrada tipo)
{
    const QString c = QDir::toNativeSeparators(carpeta);
    QString que;
    switch (tipo) {
    case TipoDeEntrada::Archivo:
        if (err == EACCES || err == EPERM) {
            const QString dueno = otroDuenoDe(archivoDeBloqueo(carpeta));
            return dueno.isEmpty()
                       ? QStringLiteral("No hay permiso para escribir en el archivo de bloqueo torven.lock de la "
                                        "carpeta %1: quítelo y vuelva a iniciar el sistema.")
                             .arg(c)
                       : QStringLiteral("El archivo de bloqueo torven.lock de la carpeta %1 pertenece a otro usuario "
                                        "(%2): quítelo y vuelva a iniciar el sistema, o inicie el sistema como ese "
                                        "usuario.")
                             .arg(c, dueno);
        }
        break;
    case TipoDeEntrada::Nada:
    case TipoDeEntrada::Desconocido: break;
    case TipoDeEntrada::Carpeta: que = QStringLiteral("una carpeta"); break;
    case TipoDeEntrada::EnlaceACarpeta: que = QStringLiteral("un enlace a una carpeta"); break;
    case TipoDeEntrada::EnlaceAArchivo: que = QStringLiteral("un enlace a otro archivo"); break;
    case TipoDeEntrada::EnlaceRoto: que = QStringLiteral("un enlace a un archivo que no existe"); break;
    case TipoDeEntrada::Socket: que = QStringLiteral("un socket (un punto de conexión entre programas)"); break;
    case TipoDeEntrada::Tuberia: que = QStringLiteral("una tubería con nombre (FIFO)"); break;
    case TipoDeEntrada::Dispositivo: que = QStringLiteral("un archivo especial de dispositivo"); break;
    }
    if (!que.isEmpty())
        return QStringLiteral("En la carpeta %1, torven.lock es %2, y no el archivo de bloqueo del sistema: quítelo y "
                              "vuelva a iniciar el sistema.")
            .arg(c, que);
    return textoFallaDeDisco(err, carpeta,
                             QStringLiteral("No se puede abrir el archivo de bloqueo torven.lock de la carpeta %1 "
                                            "(error %2 del sistema).")
                                 .arg(c)
                                 .arg(err));
}

// The data files of `carpeta` that are there and may not be written, told
// naming them and the folder (its disk takes new files: a read-only one
// was told before); empty when there is none.
QString textoArchivosSinPermiso(const QString& carpeta)
{
    QStringList cuales;
    for (const char* f : {Database::kMainFile, Database::kPublicFile})
        if (razonDeArchivo(QDir(carpeta).filePath(QString::fromLatin1(f))))
            cuales << QString::fromLatin1(f);
    if (cuales.isEmpty())
        return {};
    const QString c = QDir::toNativeSeparators(carpeta);
    return cuales.size() == 1
               ? QStringLiteral("No hay permiso para escribir en el archivo de datos %1 de la carpeta %2.")
                     .arg(cuales.front(), c)
               : QStringLiteral("No hay permiso para escribir en los archivos de datos %1 de la carpeta %2.")
                     .arg(cuales.join(QStringLiteral(" y ")), c);
}

}  // namespace

namespace {
// The lock of the data folder is held on this file for the program's life;
// the operating system lets go of it however the program ends.
CerrojoExclusivo::Resultado tomar(const QString& dataFolder)
{
    return instancia().tomar(archivoDeBloqueo(dataFolder));
}
}  // namespace

bool tomarInstancia(const QString& dataFolder) { return tomar(dataFolder) == CerrojoExclusivo::Resultado::Tomado; }

void liberarInstancia() { instancia().soltar(); }

ResultadoInicio iniciarPrograma(const QString& dataFolder, const QString& programFolder)
{
    if (!crearCarpetaPrivada(dataFolder)) {
        const int err = errno;
        // The folder is made in the one above it.
        const QString arriba = QFileInfo(QDir(dataFolder).absolutePath()).absolutePath();
        const QString enSuLugar = textoNoEsCarpeta(dataFolder);
        return fallar(QStringLiteral("No se puede crear la carpeta de datos %1.").arg(QDir::toNativeSeparators(dataFolder)),
                      enSuLugar.isEmpty() ? textoFallaDeDisco(err, arriba) : enSuLugar);
    }
    switch (tomar(dataFolder)) {
    case CerrojoExclusivo::Resultado::Tomado:
        break;
    case CerrojoExclusivo::Resultado::Ocupado:
        MessageService::show(kYaAbierto, QStringLiteral("MENSAJE"), MsgIcon::Information, MsgButtons::Ok);
        return ResultadoInicio::YaAbierto;
    case CerrojoExclusivo::Resultado::Fallo: {
        const int err = errno;
        const TipoDeEntrada tipo = tipoDeEntrada(archivoDeBloqueo(dataFolder));
        return fallar(tipo == TipoDeEntrada::Archivo
                          ? QStringLiteral("No se puede abrir el archivo de bloqueo de la carpeta de datos.")
                          : QStringLiteral("No se puede crear el archivo de bloqueo en la carpeta de datos."),
                      textoBloqueoImposible(err, dataFolder, tipo));
    }
    }

    // Every change goes through a journal beside the files: a folder the
    // user may not write to (the files may be writable all the same) would
    // let the start end and every later write fail, and so would data
    // files the user may not write.  A file not there yet is made later.
    const int razon = razonDeCarpeta(dataFolder);
    if (const QString porque = razon ? textoFallaDeDisco(razon, dataFolder) : textoArchivosSinPermiso(dataFolder);
        !porque.isEmpty())
        return fallar(QStringLiteral("El sistema no puede grabar en la carpeta de datos."), porque);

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
                      e.text(), &e);
    }

    // The schema upgrade, the migration and the version record: all of it
    // or none of it, over both files.
    QString paso;
    QString detalle;
    std::optional<DbError> error;
    bool migrada = false;
    try {
        migrada = ActualizarArchivosAbiertos(&paso);
    } catch (const VersionError& e) {
        detalle = e.text();
    } catch (const DbError& e) {
        detalle = e.text();
        error = e;
    }
    if (!detalle.isEmpty())
        return fallar(paso,
                      detalle + QStringLiteral("\nLos archivos de datos quedaron como estaban; se intentará "
                                               "nuevamente la próxima vez que se inicie el sistema."),
                      error ? &*error : nullptr);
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
