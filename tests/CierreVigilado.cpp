// Every test watches for a descriptor of a data file closed while this
// process holds a record lock on that file.
//
// The system lets go of every record lock a process holds on a file when
// any of its descriptors of that file is closed, whichever descriptor the
// lock was taken through.  SQLite's locks are such locks: a data file read
// or copied through a descriptor of its own while a connection holds its
// lock, and closed, leaves the file open to another program's write while
// the program still believes it holds it.  SQLite itself never does this
// (it keeps such a descriptor until the lock is given up), so only the
// program's own code can.
//
// `close` is taken over here for the whole test program: the toolkit, the
// archiver and SQLite all close through it.  A descriptor of a regular
// file named as a data file (kelmora.db, publico.db, wherever it lies) is
// looked up, before it is closed, in the system's table of record locks
// (/proc/locks); a lock of this process on the same file fails the test
// that is running.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/Database.h"

namespace {

const pid_t kEsteProceso = ::getpid();

// The name the descriptor `fd` was opened under; empty when unknown.
std::string nombreDe(int fd)
{
    char enlace[64];
    std::snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", fd);
    char ruta[4096];
    const ssize_t n = ::readlink(enlace, ruta, sizeof ruta - 1);
    return n > 0 ? std::string(ruta, static_cast<size_t>(n)) : std::string();
}

bool esArchivoDeDatos(const std::string& ruta)
{
    const auto termina = [&](const char* nombre) {
        const std::string n = std::string("/") + nombre;
        return ruta.size() >= n.size() && ruta.compare(ruta.size() - n.size(), n.size(), n) == 0;
    };
    return termina(torven::Database::kMainFile) || termina(torven::Database::kPublicFile);
}

// Whether this process holds a record lock on the file of `st`, as the
// system's lock table says (device as "major:minor" in hex, then inode).
bool hayCerrojoPropio(const struct stat& st)
{
    FILE* tabla = std::fopen("/proc/locks", "re");
    if (!tabla)
        return false;
    bool hallado = false;
    char linea[512];
    while (!hallado && std::fgets(linea, sizeof linea, tabla)) {
        // "1: POSIX  ADVISORY  WRITE 1234 08:01:5678 1073741824 1073741824"
        char clase[16], modo[16], tipo[16];
        long pid = 0;
        unsigned mayor = 0, menor = 0;
        unsigned long inodo = 0;
        if (std::sscanf(linea, "%*d: %15s %15s %15s %ld %x:%x:%lu", clase, modo, tipo, &pid, &mayor, &menor, &inodo) != 7)
            continue;
        hallado = pid == kEsteProceso && inodo == st.st_ino && mayor == ::major(st.st_dev) &&
                  menor == ::minor(st.st_dev);
    }
    std::fclose(tabla);
    return hallado;
}

}  // namespace

extern "C" int close(int fd)
{
    // Only in this process (not in a child between fork and exec), and
    // only for a regular file.
    struct stat st {};
    if (::getpid() == kEsteProceso && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const int antes = errno;
        const std::string ruta = nombreDe(fd);
        if (esArchivoDeDatos(ruta) && hayCerrojoPropio(st))
            ADD_FAILURE() << "A descriptor of the data file " << ruta
                          << " was closed while this process held a lock on it: the system let go of the lock, "
                             "and another program may now write the file";
        errno = antes;
    }
    return static_cast<int>(::syscall(SYS_close, fd));
}
