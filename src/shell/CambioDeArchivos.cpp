#include "shell/CambioDeArchivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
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

// Whether the two names are of one and the same file (two links to it).
bool mismoArchivo(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    return ::stat(nativo(a).constData(), &sa) == 0 && ::stat(nativo(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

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
    // A second name for a current file; a copy where links cannot be made,
    // read through the program's connection while it holds the file (a
    // descriptor of this copy's own would let go of its lock when closed).
    void guardar(const QString& desde, const QString& hasta) const
    {
        if (puntoDeCorte("create"))
            fallar();
        if (::link(nativo(desde).constData(), nativo(hasta).constData()) == 0)
            return;
        if (errno == EEXIST || !crearArchivoPrivado(hasta))
            fallar();
        const std::optional<LecturaDeArchivo> retenida = Database::instance().lecturaRetenida(desde);
        const int origen = retenida ? -1 : ::open(nativo(desde).constData(), O_RDONLY | O_CLOEXEC);
        const int copia = ::open(nativo(hasta).constData(), O_WRONLY | O_CLOEXEC);
        bool ok = (retenida || origen >= 0) && copia >= 0;
        char buf[1 << 16];
        for (qint64 hecho = 0, n = 0;
             ok && (n = retenida ? retenida->leer(hecho, buf, sizeof buf) : ::read(origen, buf, sizeof buf)) != 0;
             hecho += n)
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
    // The journals beside the data file `f` in `carpeta`: its own, and
    // the ones naming both files of a commit that had it as its main file.
    QStringList journales(const QDir& carpeta, const QString& f) const
    {
        QStringList out = carpeta.entryList({f + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden | QDir::System);
        if (QFileInfo::exists(carpeta.filePath(f + QStringLiteral("-journal"))))
            out.prepend(f + QStringLiteral("-journal"));
        return out;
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
    // A journal beside a file of before is that file's (one no reader could
    // play back, or no longer hot): it is kept with the file, never left
    // beside the file that replaces it, which would take it as its own.
    for (const QString& f : kArchivosDeDatos)
        for (const QString& j : c.journales(c.datos, f))
            c.reemplazar(c.datos.filePath(j), c.anteriores.filePath(j));
    c.sincronizar(c.anteriores.path());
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
        // While a kept file is not back, the file in its place is a new one,
        // and the journals beside it are the new one's: played over the
        // kept one they would damage it.  (A kept file that is still the
        // one in place only loses its second name.)
        for (const QString& f : kArchivosDeDatos) {
            const QString kept = c.anteriores.filePath(f);
            if (!QFileInfo::exists(kept))
                continue;
            if (mismoArchivo(kept, c.datos.filePath(f))) {
                c.quitar(kept);
                continue;
            }
            for (const QString& j : c.journales(c.datos, f))
                c.quitar(c.datos.filePath(j));
            c.reemplazar(kept, c.datos.filePath(f));
        }
        c.sincronizar(dataDir);
        // Then the journals of the files of before, beside them again.
        for (const QString& f : kArchivosDeDatos)
            for (const QString& j : c.journales(c.anteriores, f))
                c.reemplazar(c.anteriores.filePath(j), c.datos.filePath(j));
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
