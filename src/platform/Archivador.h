#pragma once
// Archives of files: zip archives written, zip and rar archives read.
//
// An archive is written under a passing name beside its destination and
// takes its name only when complete and on disk, so a failure or a program
// that dies never leaves a partial archive under the name the user chose.
// Reading goes entry by entry; the caller decides which entries to take and
// where, and how many bytes an entry may bring at most.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Archivos.h"

struct archive;
struct archive_entry;

namespace torven {

// One file to put in an archive: the file on disk, and its name inside.
// With `lectura`, it is read through it, never through a descriptor of the
// file's own (a data file whose lock a connection of this program holds:
// closing one would let go of that lock).
struct ArchivoAComprimir {
    QString ruta;
    QString nombre;
    std::optional<LecturaDeArchivo> lectura = {};
};

// Told the bytes written so far of all the files together, and their total.
using AvanceArchivo = std::function<void(qint64 hecho, qint64 total)>;

// Writes a zip archive at `destino` holding `archivos` (deflated at the
// fastest level, owner-only permissions).  Never replaces an existing file.
// Returns the empty text when the archive is complete and on disk, else
// what went wrong; then nothing is left at `destino`, nor beside it unless
// the text says which incomplete file could not be removed.
QString escribirZip(const QString& destino, const std::vector<ArchivoAComprimir>& archivos,
                    const AvanceArchivo& avance = {});

// Whether `nombre` (a name without its folder) is the passing name an
// archive is written under until it is complete (".<name>.zip.XXXXXX").
bool esArchivoParcial(const QString& nombre);

// Removes from `carpeta` the partial archives a writer that died left
// there.  What cannot be removed stays (it is never shown as a backup).
void quitarArchivosParciales(const QString& carpeta);

// Whether an entry name stays inside the folder it is extracted into: not
// absolute, no drive, no ".." part ("/" and "\" both count as separators).
bool nombreDentroDeCarpeta(const QString& nombre);

// Reads a zip or rar archive entry by entry.
class LectorArchivo {
public:
    explicit LectorArchivo(const QString& ruta);
    ~LectorArchivo();
    LectorArchivo(const LectorArchivo&) = delete;
    LectorArchivo& operator=(const LectorArchivo&) = delete;

    // False when the archive could not be opened; see error().
    bool abierto() const { return abierto_; }
    // Moves to the next entry: false at the end, or on an error (error()
    // then says what).
    bool siguiente();
    // The current entry's name as stored, its kind and its announced size.
    QString nombre() const;
    bool esArchivo() const;
    std::optional<qint64> tamano() const;

    // Copies the current entry into a new owner-only file `destino` (never
    // an existing one).  The entry is always read to its end, so that the
    // archive's own check of it (its CRC-32 and its length) runs: a failed
    // check fails the copy.  `primeros` sees the first bytes read (up to
    // 100) and may refuse them, giving why, or set `tomar`: the bytes of
    // the entry that make the file, those after them being read and
    // dropped.  The bytes kept must fit in `lugar`, the room on the disk
    // for them: more is a disk without room (errnoDisco() ENOSPC).  False
    // on any failure, with the partial file removed; see error() and
    // errnoDisco().
    using RevisarComienzo = std::function<QString(const QByteArray& comienzo, qint64& tomar)>;
    bool copiarA(const QString& destino, qint64 lugar, const RevisarComienzo& primeros = {},
                 const std::function<void(qint64)>& avance = {});

    // Bytes of the archive file read so far (for progress over its size).
    qint64 leidoDelArchivo() const;
    QString error() const { return error_; }
    // The system's error number when the last copy failed on the disk of
    // the file made (a disk without room: ENOSPC); 0 otherwise.
    int errnoDisco() const { return errnoDisco_; }

private:
    // The archiver's last reading failure in the user's words, inside `entrada` when given.
    QString textoDeLaLectura(const QString& entrada = {}) const;
    QString ruta_;
    ::archive* a_ = nullptr;
    ::archive_entry* entrada_ = nullptr;
    bool abierto_ = false;
    int errnoDisco_ = 0;
    QString error_;
};

}  // namespace torven
