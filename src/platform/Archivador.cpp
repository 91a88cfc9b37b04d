#include "platform/Archivador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Archivos.h"
#include "platform/Fallas.h"

namespace torven {

namespace {

constexpr qint64 kBloque = 1 << 16;

QByteArray nativo(const QString& path) { return QFile::encodeName(QDir::toNativeSeparators(path)); }

// The archiver's own text of its last failure (for the standard error output).
QString razonDe(::archive* a)
{
    const char* e = a ? ::archive_error_string(a) : nullptr;
    return e ? QString::fromLocal8Bit(e) : QString();
}

// A failed write of the archive in `carpeta`: a failure of the system's
// (the error number libarchive kept) in the system's words, naming the
// folder; anything else as `siNada`.
QString textoDeEscritura(::archive* a, const QString& siNada, const QString& carpeta)
{
    anotarDetalle(razonDe(a));
    const int err = ::archive_errno(a);
    return textoFallaDeDisco(err, carpeta,
                             err > 0 ? QStringLiteral("No se pudo escribir en la carpeta %1.").arg(QDir::toNativeSeparators(carpeta))
                                     : frase(siNada));
}

// A file to archive that could not be read, just now (errno says why).
QString textoDeLectura(const QString& ruta)
{
    const int err = errno;
    return textoFallaDeDisco(err, QFileInfo(ruta).absolutePath(),
                             QStringLiteral("No se puede leer el archivo %1.").arg(QDir::toNativeSeparators(ruta)),
                             Acceso::Lectura);
}

// Writes every file into the open archive, which lies in `carpeta`; the
// empty text when all went in.
QString escribirEntradas(::archive* a, const std::vector<ArchivoAComprimir>& archivos, const AvanceArchivo& avance,
                         const QString& carpeta)
{
    qint64 total = 0;
    for (const auto& f : archivos)
        total += f.lectura ? f.lectura->tamano : QFileInfo(f.ruta).size();
    qint64 hecho = 0;
    std::vector<char> buf(kBloque);
    for (const auto& f : archivos) {
        // A file of its own is read through a descriptor of this writer's,
        // one with `lectura` through whoever holds it.
        QFile propio(f.ruta);
        if (!f.lectura && !propio.open(QIODevice::ReadOnly))
            return textoDeLectura(f.ruta);
        const qint64 tamano = f.lectura ? f.lectura->tamano : propio.size();
        ::archive_entry* e = ::archive_entry_new();
        ::archive_entry_set_pathname_utf8(e, f.nombre.toUtf8().constData());
        ::archive_entry_set_filetype(e, AE_IFREG);
        ::archive_entry_set_perm(e, 0600);
        ::archive_entry_set_size(e, tamano);
        ::archive_entry_set_mtime(e, QFileInfo(f.ruta).lastModified().toSecsSinceEpoch(), 0);
        const int rc = ::archive_write_header(a, e);
        ::archive_entry_free(e);
        if (rc != ARCHIVE_OK)
            return textoDeEscritura(a, QStringLiteral("No se puede escribir la entrada %1").arg(f.nombre), carpeta);
        for (qint64 desde = 0;;) {
            const qint64 leido = f.lectura ? f.lectura->leer(desde, buf.data(), std::min(kBloque, tamano - desde))
                                           : propio.read(buf.data(), kBloque);
            if (leido < 0)
                return textoDeLectura(f.ruta);
            if (leido == 0)
                break;
            if (::archive_write_data(a, buf.data(), static_cast<size_t>(leido)) != static_cast<la_ssize_t>(leido))
                return textoDeEscritura(a, QStringLiteral("No se puede escribir %1").arg(f.nombre), carpeta);
            desde += leido;
            hecho += leido;
            if (avance)
                avance(hecho, total);
        }
        if (::archive_write_finish_entry(a) != ARCHIVE_OK)
            return textoDeEscritura(a, QStringLiteral("No se puede completar la entrada %1").arg(f.nombre), carpeta);
    }
    return {};
}

}  // namespace

namespace {
// What mkstemp replaces in the passing name's template.
const QString kMarcaParcial = QStringLiteral("XXXXXX");
}  // namespace

bool esArchivoParcial(const QString& nombre)
{
    const qsizetype n = kMarcaParcial.size();
    if (nombre.size() < n + 3 || !nombre.startsWith(QLatin1Char('.')) || nombre.at(nombre.size() - n - 1) != u'.')
        return false;
    for (qsizetype i = nombre.size() - n; i < nombre.size(); ++i) {
        const char16_t c = nombre.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return nombre.mid(1, nombre.size() - n - 2).endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive);
}

void quitarArchivosParciales(const QString& carpeta)
{
    const QDir dir(carpeta);
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (esArchivoParcial(f) && !puntoDeCorte("remove"))
            QFile::remove(dir.filePath(f));
}

QString escribirZip(const QString& destino, const std::vector<ArchivoAComprimir>& archivos, const AvanceArchivo& avance)
{
    const QFileInfo info(destino);
    if (info.exists())
        return QStringLiteral("Ya existe %1").arg(QDir::toNativeSeparators(destino));
    // The archive is written under a passing hidden name in the same folder.
    QByteArray plantilla =
        nativo(info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QLatin1Char('.') + kMarcaParcial));
    const QString carpeta = info.absolutePath();
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) {
        const int err = errno;
        return textoFallaDeDisco(err, carpeta,
                                 QStringLiteral("No se puede crear un archivo en la carpeta %1.").arg(QDir::toNativeSeparators(carpeta)));
    }
    const QString parcial = QFile::decodeName(plantilla);

    ::archive* a = ::archive_write_new();
    QString error;
    // Deflate's fastest level: on a school's data files it takes a third of
    // the default level's time for an archive about a sixth larger.
    if (::archive_write_set_format_zip(a) != ARCHIVE_OK || ::archive_write_zip_set_compression_deflate(a) != ARCHIVE_OK ||
        ::archive_write_set_format_option(a, "zip", "compression-level", "1") != ARCHIVE_OK ||
        ::archive_write_open_fd(a, fd) != ARCHIVE_OK)
        error = textoDeEscritura(a, QStringLiteral("No se puede preparar el archivo comprimido"), carpeta);
    if (error.isEmpty())
        error = escribirEntradas(a, archivos, avance, carpeta);
    // Closing writes the archive's directory: it may fail too.
    if (::archive_write_close(a) != ARCHIVE_OK && error.isEmpty())
        error = textoDeEscritura(a, QStringLiteral("No se puede completar el archivo comprimido"), carpeta);
    ::archive_write_free(a);
    if (error.isEmpty() && ::fsync(fd) != 0) {
        const int err = errno;
        error = textoFallaDeDisco(err, carpeta, QStringLiteral("No se puede guardar el archivo comprimido."));
    }
    ::close(fd);
    if (error.isEmpty() && !moverSinReemplazar(parcial, destino)) {
        const int err = errno;
        error = textoFallaDeDisco(
            err, carpeta,
            QStringLiteral("No se puede dar el nombre %1 al archivo comprimido.").arg(QDir::toNativeSeparators(destino)));
    }
    if (!error.isEmpty()) {
        if (!QFile::remove(parcial) && QFileInfo::exists(parcial))
            error += QStringLiteral("\nNo se pudo borrar el archivo incompleto %1: bórrelo.").arg(QDir::toNativeSeparators(parcial));
        return error;
    }
    sincronizarCarpeta(carpeta);
    return {};
}

bool nombreDentroDeCarpeta(const QString& nombre)
{
    QString n = nombre;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || (n.size() >= 2 && n.at(1) == QLatin1Char(':')))
        return false;
    const QStringList partes = n.split(QLatin1Char('/'));
    return !partes.contains(QStringLiteral(".."));
}

LectorArchivo::LectorArchivo(const QString& ruta) : ruta_(ruta)
{
    a_ = ::archive_read_new();
    ::archive_read_support_format_zip(a_);
    ::archive_read_support_format_rar(a_);
    ::archive_read_support_format_rar5(a_);
    if (::archive_read_open_filename(a_, nativo(ruta).constData(), kBloque) != ARCHIVE_OK) {
        error_ = textoDeLaLectura();
        return;
    }
    abierto_ = true;
}

QString LectorArchivo::textoDeLaLectura(const QString& entrada) const
{
    const QString razon = razonDe(a_);
    anotarDetalle(QStringLiteral("%1: %2").arg(ruta_, razon));
    return textoFallaArchivo(::archive_errno(a_), razon, ruta_, entrada);
}

LectorArchivo::~LectorArchivo()
{
    if (a_)
        ::archive_read_free(a_);
}

bool LectorArchivo::siguiente()
{
    entrada_ = nullptr;
    if (!abierto_)
        return false;
    ::archive_entry* e = nullptr;
    const int rc = ::archive_read_next_header(a_, &e);
    if (rc == ARCHIVE_EOF)
        return false;
    if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN) {
        error_ = textoDeLaLectura();
        return false;
    }
    entrada_ = e;
    return true;
}

QString LectorArchivo::nombre() const
{
    if (!entrada_)
        return {};
    if (const char* u = ::archive_entry_pathname_utf8(entrada_))
        return QString::fromUtf8(u);
    const char* n = ::archive_entry_pathname(entrada_);
    return n ? QString::fromLocal8Bit(n) : QString();
}

bool LectorArchivo::esArchivo() const { return entrada_ && ::archive_entry_filetype(entrada_) == AE_IFREG; }

std::optional<qint64> LectorArchivo::tamano() const
{
    if (!entrada_ || !::archive_entry_size_is_set(entrada_))
        return std::nullopt;
    return static_cast<qint64>(::archive_entry_size(entrada_));
}

qint64 LectorArchivo::leidoDelArchivo() const { return a_ ? static_cast<qint64>(::archive_filter_bytes(a_, -1)) : 0; }

bool LectorArchivo::copiarA(const QString& destino, qint64 lugar, const RevisarComienzo& primeros,
                            const std::function<void(qint64)>& avance)
{
    errnoDisco_ = 0;
    if (!entrada_) {
        error_ = QStringLiteral("No hay entrada para extraer.");
        return false;
    }
    const int fd = ::open(nativo(destino).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        errnoDisco_ = errno;
        error_ = QStringLiteral("No se puede crear el archivo.");
        return false;
    }
    const auto fallar = [&](const QString& e) {
        error_ = e;
        ::close(fd);
        QFile::remove(destino);
        return false;
    };
    // A failure of the disk of the file made: its error number tells what it was.
    const auto fallaDeDisco = [&](int err) {
        errnoDisco_ = err;
        return fallar(QStringLiteral("No se puede escribir el archivo."));
    };
    std::vector<char> buf(kBloque);
    QByteArray comienzo;
    bool revisado = !primeros;
    qint64 leido = 0;
    qint64 escrito = 0;
    qint64 tomar = std::numeric_limits<qint64>::max();
    // The first bytes say what to take.  What was written before they were
    // all seen is fewer bytes than they are, and so within what they take:
    // a file is at least one page of 512 bytes.  What is taken, or the
    // entry's announced size when smaller, must fit in the room given.
    const auto revisar = [&] {
        revisado = true;
        const QString rechazo = primeros(comienzo, tomar);
        if (!rechazo.isEmpty())
            return fallar(rechazo);
        if (std::min(tomar, tamano().value_or(tomar)) > lugar)
            return fallaDeDisco(ENOSPC);
        return true;
    };
    // The entry is read to its end, also past the bytes taken: only there
    // does the archive check what it read against the entry's own check
    // (its CRC-32 and its length), and a failed check is an error here.
    for (;;) {
        la_ssize_t n = ::archive_read_data(a_, buf.data(), buf.size());
        if (n < 0)
            return fallar(textoDeLaLectura(nombre()));
        if (n == 0)
            break;
        leido += n;
        if (!revisado) {
            comienzo += QByteArray(buf.data(), static_cast<qsizetype>(std::min<la_ssize_t>(n, 100 - comienzo.size())));
            if (comienzo.size() >= 100 && !revisar())
                return false;
        }
        n = static_cast<la_ssize_t>(std::clamp<qint64>(tomar - escrito, 0, n));
        // Only the bytes kept count against the room: those beyond what is
        // taken are read and dropped.
        if (escrito + n > lugar)
            return fallaDeDisco(ENOSPC);
        if (!escribirTodo(fd, buf.data(), n))
            return fallaDeDisco(errno);
        escrito += n;
        if (avance)
            avance(leido);
    }
    if (!revisado && !revisar())
        return false;
    if (::fsync(fd) != 0)
        return fallaDeDisco(errno);
    ::close(fd);
    return true;
}

}  // namespace torven
