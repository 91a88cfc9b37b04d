#pragma once
// Files of the data folder: made readable by their owner only, moved into
// place whole, and the lock that keeps a second program off the folder.

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Fallas.h"

namespace torven {

// Each of these answers false on failure with errno saying why (what the
// system answered), so that the failure can be told in the system's words
// (textoFallaDeDisco).

// Creates `folder` with its parents; the folder itself, when this call
// makes it, is readable by its owner only (0700) whatever the umask.  An
// existing folder is left as it is.  False when it cannot be made.
bool crearCarpetaPrivada(const QString& folder);

// Creates an empty file readable and writable by its owner only (0600),
// whatever the umask; false when it exists already or cannot be made.
bool crearArchivoPrivado(const QString& path);

// Makes the names of `folder` (new, renamed and removed entries) reach the
// disk.  False when the folder cannot be synced.
bool sincronizarCarpeta(const QString& folder);

// Renames `from` to `to` in one step (same file system); never replaces an
// existing `to`.  False when it cannot.
bool moverSinReemplazar(const QString& from, const QString& to);

// Removes the file `path`.  False when it cannot.
bool borrarArchivo(const QString& path);

// Writes all `n` bytes of `datos` to the open file `fd`, again after an
// interruption.  False, with errno, when the disk refuses them.
bool escribirTodo(int fd, const char* datos, qint64 n);

// The lock of one program on its data folder: an advisory lock on a lock
// file, held while the object lives.  The operating system lets go of it
// when the program ends in any way, so no file left behind ever locks a
// user out.
class CerrojoExclusivo {
public:
    enum class Resultado { Tomado, Ocupado, Fallo };
    CerrojoExclusivo() = default;
    ~CerrojoExclusivo();
    CerrojoExclusivo(const CerrojoExclusivo&) = delete;
    CerrojoExclusivo& operator=(const CerrojoExclusivo&) = delete;

    // Opens (creating it owner-only when missing) and locks `path` without
    // waiting.  Only a file of its own is taken: a link is not followed
    // (nor its target made), and anything else under the name (a folder, a
    // socket, a FIFO, a device) is refused.  Ocupado: another holder has
    // it.  Fallo: errno says why (EINVAL for an entry that is no file).
    Resultado tomar(const QString& path);
    void soltar();
    bool tomado() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// What lies under a name, a final link not followed: nothing, a file, a
// folder, a link (to a folder, to anything else, or to nothing), a socket,
// a FIFO, a device; Desconocido when the system does not tell (no
// permission to look, a failing disk).
enum class TipoDeEntrada {
    Nada, Archivo, Carpeta, EnlaceACarpeta, EnlaceAArchivo, EnlaceRoto, Socket, Tuberia, Dispositivo, Desconocido
};
TipoDeEntrada tipoDeEntrada(const QString& ruta);

// The first folder of the path `carpeta`, from the top, under whose name
// lies something other than a folder (a file, a link to nothing): no
// folder can be made below it.  Empty when every part there is a folder.
QString primeraQueNoEsCarpeta(const QString& carpeta);

// The user who owns the file `ruta` when it is not the user this program
// runs as (its effective one): the user's name, or the number when the
// system has no name for it.  Empty when it is this user's own or cannot
// be told.
QString otroDuenoDe(const QString& ruta);

// Whether another program holds a lock of SQLite's on the data file
// `path` (it reads or writes it now): its journal is then its own, not
// one a program that died left.  False when nothing can be told.
// The file is opened and closed here, and the system lets go of every
// record lock a process holds on a file when any of its descriptors of
// that file closes: call it only while this program's connection holds no
// lock on the file (no transaction open), or the connection loses its own.
bool enUsoPorOtroPrograma(const QString& path);

// Waits up to `ms` milliseconds until no other program holds a lock of
// SQLite's on any of the files `paths` (enUsoPorOtroPrograma, with the same
// care); a missing file holds none.  False when one still does.
bool esperarSinOtroPrograma(const QStringList& paths, int ms);

// A file read through whoever holds it open: its size (-1 when it cannot
// be told), and `leer`, which reads up to `n` bytes from `desde` into `buf`
// and answers how many it read (0 at the end), or -1 with errno.
struct LecturaDeArchivo {
    qint64 tamano = -1;
    std::function<qint64(qint64 desde, char* buf, qint64 n)> leer;
};

// Crash tests: a hook run before each step that changes the data files
// (every statement that may write, every file moved, made or removed).
// It may end the program there, or answer true: the step then fails as
// on a failing disk (errno EIO), and the caller goes the way of that
// failure.  Normally unset: every step goes on.
using PuntoDeCorte = std::function<bool(const char* que)>;
void setPuntoDeCorte(PuntoDeCorte hook);
bool puntoDeCorte(const char* que);

}  // namespace torven
