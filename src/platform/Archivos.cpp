/*
 * Low-level POSIX helpers for the data folder: creating folders and files with exact owner-only
 * permissions, syncing a folder's names to disk, renaming without replacing, writing a buffer in
 * full, classifying what lies under a name, and probing for SQLite locks held by other programs.
 * CerrojoExclusivo keeps one descriptor with an flock lock for as long as it holds it. Every
 * helper reports failure through errno, and fallo puts back the errno of the step that failed
 * after cleanup calls may have changed it. The one shared state is the crash-test hook: the steps
 * that change files (mkdir, create, rename) ask puntoDeCorte first, and a true answer makes them
 * fail as a disk error would.
 */
#include "platform/Archivos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torven {

namespace {

QByteArray nativo(const QString& path) { return QFile::encodeName(QDir::toNativeSeparators(path)); }

PuntoDeCorte& hook()
{
    // A function-local static: one hook for the whole program, built on first use; setPuntoDeCorte
    // replaces it.
    static PuntoDeCorte h;
    return h;
}

}  // namespace

void setPuntoDeCorte(PuntoDeCorte h) { hook() = std::move(h); }

bool puntoDeCorte(const char* que)
{
    if (!hook() || !hook()(que))
        return false;
    // EIO makes the caller treat the cut step as a failing disk and report it that way.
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
        // An interrupted write has taken nothing, so it is tried again from the same offset.
        if (w < 0 && errno == EINTR)
            continue;
        // A write that takes nothing and gives no reason would be tried
        // forever: the disk is full.
        if (w == 0)
            return fallo(ENOSPC);
        if (w < 0)
            return false;
        // A partial write moves on by what was taken: with n=100 and a first write of 60 bytes,
        // the next call writes the remaining 40 from datos+60.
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
    // Cleared so that a mkpath failure that sets no errno is reported as EIO rather than as an
    // earlier, unrelated error.
    errno = 0;
    if (parent != abs && !QDir().mkpath(parent))
        return fallo(errno > 0 ? errno : EIO);
    if (puntoDeCorte("mkdir") || ::mkdir(nativo(abs).constData(), 0700) != 0) {
        const int err = errno;
        // EEXIST with a folder now in place means another process made it meanwhile, and that
        // counts as success.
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
    // Saved before close, which may change errno.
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
    // ::rename replaces an existing target, so the target's presence is checked first.
    if (QFileInfo::exists(to))
        return fallo(EEXIST);
    if (puntoDeCorte("rename"))
        return false;
    return ::rename(nativo(from).constData(), nativo(to).constData()) == 0;
}

TipoDeEntrada tipoDeEntrada(const QString& ruta)
{
    const QByteArray r = nativo(ruta);
    struct stat st {};
    if (::lstat(r.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? TipoDeEntrada::Nada : TipoDeEntrada::Desconocido;
    if (S_ISLNK(st.st_mode)) {
        // stat follows the link; ELOOP, a cycle of links, also counts as broken.
        if (::stat(r.constData(), &st) != 0)
            return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? TipoDeEntrada::EnlaceRoto
                                                                         : TipoDeEntrada::Desconocido;
        return S_ISDIR(st.st_mode) ? TipoDeEntrada::EnlaceACarpeta : TipoDeEntrada::EnlaceAArchivo;
    }
    if (S_ISREG(st.st_mode))
        return TipoDeEntrada::Archivo;
    if (S_ISDIR(st.st_mode))
        return TipoDeEntrada::Carpeta;
    if (S_ISSOCK(st.st_mode))
        return TipoDeEntrada::Socket;
    if (S_ISFIFO(st.st_mode))
        return TipoDeEntrada::Tuberia;
    // Character and block devices, and any kind not matched above, land here.
    return TipoDeEntrada::Dispositivo;
}

QString primeraQueNoEsCarpeta(const QString& carpeta)
{
    const QString abs = QDir::cleanPath(QDir(carpeta).absolutePath());
    // Walks the path's prefixes, skipping the root: "/a/b/c" is checked as "/a", then "/a/b", then
    // "/a/b/c" (when fin is -1). A missing or unknown part ends the walk with the empty text.
    for (qsizetype fin = abs.indexOf(QLatin1Char('/'), 1);; fin = abs.indexOf(QLatin1Char('/'), fin + 1)) {
        const QString parte = fin < 0 ? abs : abs.left(fin);
        switch (tipoDeEntrada(parte)) {
        case TipoDeEntrada::Carpeta:
        case TipoDeEntrada::EnlaceACarpeta:
            break;
        case TipoDeEntrada::Nada:
        case TipoDeEntrada::Desconocido:
            return {};
        default:
            return parte;
        }
        if (fin < 0)
            return {};
    }
}

QString otroDuenoDe(const QString& ruta)
{
    struct stat st {};
    // lstat looks at the link itself, so the owner of a link is reported, not the owner of its
    // target.
    if (::lstat(nativo(ruta).constData(), &st) != 0 || st.st_uid == ::geteuid())
        return {};
    struct passwd pw {};
    struct passwd* hallado = nullptr;
    char buf[4096];
    if (::getpwuid_r(st.st_uid, &pw, buf, sizeof buf, &hallado) == 0 && hallado)
        return QString::fromLocal8Bit(hallado->pw_name);
    return QString::number(st.st_uid);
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
    // F_GETLK sets l_type to F_UNLCK when nothing conflicts; locks of this process never conflict,
    // and a failing fcntl counts as no lock.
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
        // Polls every 20 ms; with ms of 0 or less the files are checked once.
        QThread::msleep(20);
    }
}

CerrojoExclusivo::~CerrojoExclusivo() { soltar(); }

CerrojoExclusivo::Resultado CerrojoExclusivo::tomar(const QString& path)
{
    // While a lock is already held, the call returns Tomado without opening `path`.
    if (fd_ >= 0)
        return Resultado::Tomado;
    // A FIFO or a device opens without waiting, and is then refused.
    const int fd = ::open(nativo(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    // With O_NOFOLLOW, a final link makes open fail, so the result is Fallo.
    if (fd < 0)
        return Resultado::Fallo;
    struct stat st {};
    const bool visto = ::fstat(fd, &st) == 0;
    if (!visto || !S_ISREG(st.st_mode)) {
        const int err = visto ? EINVAL : errno;
        ::close(fd);
        errno = err;
        return Resultado::Fallo;
    }
    // A lock file made by an older release under a loose umask.
    if (st.st_uid == ::geteuid() && (st.st_mode & 0777) != 0600)
        ::fchmod(fd, 0600);
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK, which is reported as
    // Ocupado.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return err == EWOULDBLOCK ? Resultado::Ocupado : Resultado::Fallo;
    }
    // The descriptor stays open because closing it releases the lock.
    fd_ = fd;
    return Resultado::Tomado;
}

void CerrojoExclusivo::soltar()
{
    if (fd_ < 0)
        return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    // Setting -1 makes tomado() false and makes a second soltar, including the destructor's, do
    // nothing.
    fd_ = -1;
}

}  // namespace torven
