#include "shell/CambioDeArchivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/Archivos.h"
#include "platform/Database.h"

namespace torven {

namespace {

const QString kArchivosDeDatos[2] = {QString::fromLatin1(Database::kMainFile), QString::fromLatin1(Database::kPublicFile)};
const QString kPedido = QStringLiteral("pedido");
const QString kEnCurso = QStringLiteral("en-curso");
// The note of a change whose end was told, when it could not be removed:
// renamed so, it is only something more to remove.
const QString kDescartado = QStringLiteral("descartado");

QByteArray nativo(const QString& path) { return QFile::encodeName(path); }

// The folders of a change in one data folder, and its steps on them.  A
// step that fails is told in the system's words, naming the data folder:
// the change's own folders and notes are the program's business.
struct Cambio {
    explicit Cambio(const QString& dataDir)
        : datos(dataDir), carpeta(carpetaRestauracion(dataDir)), nuevos(carpetaNuevos(dataDir)),
          anteriores(carpetaAnteriores(dataDir))
    {
    }
    QDir datos, carpeta, nuevos, anteriores;

    // The step that just failed, with the error number it left.
    [[noreturn]] void fallar() const
    {
        const int err = errno > 0 ? errno : EIO;
        throw DbError(textoFallaDeDisco(err, datos.path(),
                                        QStringLiteral("No se puede escribir en la carpeta de datos %1.")
                                            .arg(QDir::toNativeSeparators(datos.path()))),
                      err);
    }
    void sincronizar(const QString& c) const
    {
        if (!sincronizarCarpeta(c))
            fallar();
    }
    // Renames `desde` over `hasta` in one step (an existing `hasta` is replaced).
    void reemplazar(const QString& desde, const QString& hasta) const
    {
        if (puntoDeCorte("rename") || ::rename(nativo(desde).constData(), nativo(hasta).constData()) != 0)
            fallar();
    }
    void quitar(const QString& ruta) const
    {
        if (!QFileInfo::exists(ruta))
            return;
        if (puntoDeCorte("remove") || (::unlink(nativo(ruta).constData()) != 0 && errno != ENOENT))
            fallar();
    }
    // A second name for a current file; a copy where links cannot be made.
    void guardar(const QString& desde, const QString& hasta) const
    {
        if (puntoDeCorte("create"))
            fallar();
        if (::link(nativo(desde).constData(), nativo(hasta).constData()) == 0)
            return;
        if (errno == EEXIST || !crearArchivoPrivado(hasta))
            fallar();
        const int origen = ::open(nativo(desde).constData(), O_RDONLY | O_CLOEXEC);
        const int copia = ::open(nativo(hasta).constData(), O_WRONLY | O_CLOEXEC);
        bool ok = origen >= 0 && copia >= 0;
        char buf[1 << 16];
        for (ssize_t n = 0; ok && (n = ::read(origen, buf, sizeof buf)) != 0;)
            ok = n > 0 && escribirTodo(copia, buf, n);
        ok = ok && ::fsync(copia) == 0;
        const int err = errno;
        for (const int fd : {origen, copia})
            if (fd >= 0)
                ::close(fd);
        if (!ok) {
            ::unlink(nativo(hasta).constData());
            errno = err;
            fallar();
        }
    }
};

// Removes `ruta` with everything in it; false, with errno, when something stays.
bool quitarTodo(const QString& ruta)
{
    const QFileInfo info(ruta);
    if (info.isDir() && !info.isSymLink()) {
        for (const QString& n : QDir(ruta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!quitarTodo(QDir(ruta).filePath(n)))
                return false;
        return ::rmdir(nativo(ruta).constData()) == 0 || errno == ENOENT;
    }
    return ::unlink(nativo(ruta).constData()) == 0 || errno == ENOENT;
}

}  // namespace

QString carpetaRestauracion(const QString& dataDir) { return QDir(dataDir).filePath(kCarpetaRestauracion); }
QString carpetaNuevos(const QString& dataDir) { return QDir(carpetaRestauracion(dataDir)).filePath(QStringLiteral("nuevos")); }
QString carpetaAnteriores(const QString& dataDir)
{
    return QDir(carpetaRestauracion(dataDir)).filePath(QStringLiteral("anteriores"));
}

void prepararCambioDeArchivos(const QString& dataDir, const QString& que)
{
    const Cambio c(dataDir);
    if (!quitarCambioDeArchivos(dataDir))
        c.fallar();
    if (!crearCarpetaPrivada(c.carpeta.path()))
        c.fallar();
    // The folder that holds the note is on the disk before any file is swapped.
    c.sincronizar(dataDir);
    if (!crearCarpetaPrivada(c.nuevos.path()))
        c.fallar();
    // The note of what this change puts in place, on the disk before anything else is done.
    const QString pedido = c.carpeta.filePath(kPedido);
    if (!crearArchivoPrivado(pedido))
        c.fallar();
    const QByteArray texto = que.toUtf8();
    const int fd = ::open(nativo(pedido).constData(), O_WRONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && escribirTodo(fd, texto.constData(), texto.size()) && ::fsync(fd) == 0;
    const int err = errno;
    if (fd >= 0)
        ::close(fd);
    if (!ok) {
        errno = err;
        c.fallar();
    }
    c.sincronizar(c.carpeta.path());
}

void ponerArchivosNuevos(const QString& dataDir)
{
    const Cambio c(dataDir);
    for (const QString& f : kArchivosDeDatos)
        if (!QFileInfo(c.nuevos.filePath(f)).isFile())
            throw DbError(QStringLiteral("Falta el archivo %1").arg(QDir::toNativeSeparators(c.nuevos.filePath(f))));
    if (!crearCarpetaPrivada(c.anteriores.path()))
        c.fallar();
    for (const QString& f : kArchivosDeDatos)
        c.guardar(c.datos.filePath(f), c.anteriores.filePath(f));
    c.sincronizar(c.anteriores.path());
    // From here on a failure, or the next start after a program that died,
    // puts the kept files back: the note becomes en-curso in one step.
    if (!QFileInfo(c.carpeta.filePath(kPedido)).isFile())
        throw DbError(QStringLiteral("Falta el archivo %1").arg(QDir::toNativeSeparators(c.carpeta.filePath(kPedido))));
    c.reemplazar(c.carpeta.filePath(kPedido), c.carpeta.filePath(kEnCurso));
    c.sincronizar(c.carpeta.path());
    for (const QString& f : kArchivosDeDatos)
        c.reemplazar(c.nuevos.filePath(f), c.datos.filePath(f));
    c.sincronizar(dataDir);
}

std::optional<QString> volverArchivosAnteriores(const QString& dataDir)
{
    const Cambio c(dataDir);
    if (!c.carpeta.exists())
        return std::nullopt;
    if (QFileInfo::exists(c.carpeta.filePath(kEnCurso))) {
        // The journals beside the data files are those of the new files:
        // played over the kept ones they would damage them.
        for (const QString& f : kArchivosDeDatos)
            c.quitar(c.datos.filePath(f + QStringLiteral("-journal")));
        for (const QString& mj : c.datos.entryList({kArchivosDeDatos[0] + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden))
            c.quitar(c.datos.filePath(mj));
        for (const QString& f : kArchivosDeDatos)
            if (QFileInfo::exists(c.anteriores.filePath(f)))
                c.reemplazar(c.anteriores.filePath(f), c.datos.filePath(f));
        c.sincronizar(dataDir);
        // The files of before are in place again: the note says so until
        // the change is thrown away.
        c.reemplazar(c.carpeta.filePath(kEnCurso), c.carpeta.filePath(kPedido));
        c.sincronizar(c.carpeta.path());
    }
    QFile nota(c.carpeta.filePath(kPedido));
    if (!nota.exists())
        return std::nullopt;
    return nota.open(QIODevice::ReadOnly) ? QString::fromUtf8(nota.readAll()) : QString();
}

bool quitarCambioDeArchivos(const QString& dataDir)
{
    const Cambio c(dataDir);
    if (!c.carpeta.exists())
        return true;
    volverArchivosAnteriores(dataDir);
    // The note goes first: whatever else stays is no change left unended.
    // A disk that refuses to remove it may still take it renamed.
    const QString pedido = c.carpeta.filePath(kPedido);
    if (QFileInfo::exists(pedido)) {
        const bool quitada = !puntoDeCorte("remove") && ::unlink(nativo(pedido).constData()) == 0;
        if (!quitada &&
            (puntoDeCorte("rename") || ::rename(nativo(pedido).constData(), nativo(c.carpeta.filePath(kDescartado)).constData()) != 0))
            return false;
        sincronizarCarpeta(c.carpeta.path());
    }
    return !puntoDeCorte("remove") && quitarTodo(c.carpeta.path());
}

void terminarCambioDeArchivos(const QString& dataDir)
{
    const Cambio c(dataDir);
    c.quitar(c.carpeta.filePath(kEnCurso));
    // Without the note the change is complete: the kept files and the
    // rest are only something to remove, now or at the next start.
    sincronizarCarpeta(c.carpeta.path());
    if (!puntoDeCorte("remove"))
        quitarTodo(c.carpeta.path());
}

}  // namespace torven
