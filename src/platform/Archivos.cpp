#include "platform/Archivos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torven {

namespace {

QByteArray nativo(const QString& path) { return QFile::encodeName(QDir::toNativeSeparators(path)); }

PuntoDeCorte& hook()
{
    static PuntoDeCorte h;
    return h;
}

}  // namespace

void setPuntoDeCorte(PuntoDeCorte h) { hook() = std::move(h); }

bool puntoDeCorte(const char* que)
{
    if (!hook() || !hook()(que))
        return false;
    errno = EIO;
    return true;
}

namespace {
// False, with errno as the failed step left it (the checks made after it
// may have changed it).
bool fallo(int err)
{
    errno = err;
    return false;
}
}  // namespace

bool escribirTodo(int fd, const char* datos, qint64 n)
{
    for (qint64 hecho = 0; hecho < n;) {
        const ssize_t w = ::write(fd, datos + hecho, static_cast<size_t>(n - hecho));
        if (w < 0 && errno == EINTR)
            continue;
        // A write that takes nothing and gives no reason would be tried
        // forever: the disk is full.
        if (w == 0)
            return fallo(ENOSPC);
        if (w < 0)
            return false;
        hecho += w;
    }
    return true;
}

bool borrarArchivo(const QString& path)
{
    return ::unlink(nativo(path).constData()) == 0;
}

bool crearCarpetaPrivada(const QString& folder)
{
    const QString abs = QDir(folder).absolutePath();
    if (QFileInfo(abs).isDir())
        return true;
    const QString parent = QFileInfo(abs).absolutePath();
    errno = 0;
    if (parent != abs && !QDir().mkpath(parent))
        return fallo(errno > 0 ? errno : EIO);
    if (puntoDeCorte("mkdir") || ::mkdir(nativo(abs).constData(), 0700) != 0) {
        const int err = errno;
        return err == EEXIST && QFileInfo(abs).isDir() ? true : fallo(err);
    }
    // The umask may have taken bits away, never added any: set them exactly.
    return ::chmod(nativo(abs).constData(), 0700) == 0;
}

bool crearArchivoPrivado(const QString& path)
{
    if (puntoDeCorte("create"))
        return false;
    const int fd = ::open(nativo(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    const int err = errno;
    ::close(fd);
    return ok || fallo(err);
}

bool sincronizarCarpeta(const QString& folder)
{
    const int fd = ::open(nativo(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    return ok || fallo(err);
}

bool moverSinReemplazar(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to))
        return fallo(EEXIST);
    if (puntoDeCorte("rename"))
        return false;
    return ::rename(nativo(from).constData(), nativo(to).constData()) == 0;
}

bool enUsoPorOtroPrograma(const QString& path)
{
    const int fd = ::open(nativo(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // SQLite's locks are the system's record locks on the bytes from 1 GiB
    // on: the pending byte, the reserved byte, then 510 bytes of readers.
    constexpr off_t kPrimerByte = 0x40000000;
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = kPrimerByte;
    l.l_len = 2 + 510;
    const bool tomado = ::fcntl(fd, F_GETLK, &l) == 0 && l.l_type != F_UNLCK;
    ::close(fd);
    return tomado;
}

bool esperarSinOtroPrograma(const QStringList& paths, int ms)
{
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        if (std::none_of(paths.begin(), paths.end(), enUsoPorOtroPrograma))
            return true;
        if (reloj.elapsed() >= ms)
            return false;
        QThread::msleep(20);
    }
}

CerrojoExclusivo::~CerrojoExclusivo() { soltar(); }

CerrojoExclusivo::Resultado CerrojoExclusivo::tomar(const QString& path)
{
    if (fd_ >= 0)
        return Resultado::Tomado;
    const int fd = ::open(nativo(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Resultado::Fallo;
    // A lock file made by an older release under a loose umask.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0777) != 0600)
        ::fchmod(fd, 0600);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return err == EWOULDBLOCK ? Resultado::Ocupado : Resultado::Fallo;
    }
    fd_ = fd;
    return Resultado::Tomado;
}

void CerrojoExclusivo::soltar()
{
    if (fd_ < 0)
        return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace torven
