/*
 * Turns the failures of the disk, SQLite, the archiver and the workbook check into one Spanish
 * sentence each, naming the folder, file or entry involved. textoFallaDeDisco is the common end
 * for error numbers. errnoDeSqlite recovers an error number from a SQLite result code, asking the
 * folder itself through razonDeCarpeta when SQLite's own number is missing or is ENOENT.
 * textoFallaSqlite, textoFallaDeRevision and textoFallaArchivo pick a sentence from codes or
 * library text and fall back to textoFallaDeDisco. anotarDetalle sends the technical text to
 * standard error.
 */
#include "platform/Fallas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <sqlite3.h>

namespace torven {

// Every trailing period is stripped before one is added, so "Falla.. " becomes "Falla.". Text that
// trims to nothing stays empty, with no lone period.
QString frase(const QString& texto)
{
    QString t = texto.trimmed();
    while (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.isEmpty() ? t : t + QLatin1Char('.');
}

// An empty detail writes nothing. The flush makes each note reach standard error at once, before
// any later message box.
void anotarDetalle(const QString& detalle)
{
    if (detalle.isEmpty())
        return;
    for (const QString& linea : detalle.split(QLatin1Char('\n')))
        std::fprintf(stderr, "TORVEN: %s\n", linea.toLocal8Bit().constData());
    std::fflush(stderr);
}

namespace {
// The disk (or the user's share of it) has no room left, for data or for a new name.
bool sinLugarEnDisco(int err) { return err == ENOSPC || err == EDQUOT; }

// The path is shown with the platform's separators, as the user sees them.
QString nativo(const QString& ruta) { return QDir::toNativeSeparators(ruta); }
}  // namespace

// The checks run in a fixed order: no room, read-only disk, no permission, the caller's own text,
// then a failed disk. An error number matching none of these, including 0, therefore still yields
// a sentence.
QString textoFallaDeDisco(int err, const QString& carpeta, const QString& otraFalla, Acceso acceso)
{
    const QString c = nativo(carpeta);
    const bool lectura = acceso == Acceso::Lectura;
    if (sinLugarEnDisco(err))
        return QStringLiteral("No hay lugar en el disco de la carpeta %1.").arg(c);
    if (err == EROFS)
        return QStringLiteral("El disco de la carpeta %1 es de solo lectura: no se puede escribir en él.").arg(c);
    if (err == EACCES || err == EPERM)
        return (lectura ? QStringLiteral("No hay permiso para leer en la carpeta %1.")
                        : QStringLiteral("No hay permiso para escribir en la carpeta %1."))
            .arg(c);
    // EIO, ENXIO and ENODEV are always told as a failed disk, even when the caller gave its own
    // text.
    if (!otraFalla.isEmpty() && err != EIO && err != ENXIO && err != ENODEV)
        return otraFalla;
    return (lectura ? QStringLiteral("Falló el disco de la carpeta %1: no se pudo leer de él.")
                    : QStringLiteral("Falló el disco de la carpeta %1: no se pudo leer o escribir en él."))
        .arg(c);
}

namespace {
// AT_EACCESS checks with the effective ids, which are the rights the program's own opens and
// writes get. Only EROFS, EACCES and EPERM count as a reason. A missing path (ENOENT) or an empty
// path gives 0.
int razonDeEscritura(const QString& ruta, int modo)
{
    if (ruta.isEmpty())
        return 0;
    // The effective rights, as the program's own calls have them.
    if (::faccessat(AT_FDCWD, QFile::encodeName(ruta).constData(), modo, AT_EACCESS) == 0)
        return 0;
    // errno is taken at once, before any other call can overwrite it.
    const int err = errno;
    return err == EROFS || err == EACCES || err == EPERM ? err : 0;
}
}  // namespace

// Making a new entry in a directory needs both write and search permission on it.
int razonDeCarpeta(const QString& carpeta) { return razonDeEscritura(carpeta, W_OK | X_OK); }

int razonDeArchivo(const QString& archivo) { return razonDeEscritura(archivo, W_OK); }

int errnoDeSqlite(int codigo, int err, const QString& carpeta)
{
    // An extended result code keeps its primary code in the low byte, so both kinds of code are
    // handled alike.
    const int primario = codigo & 0xff;
    if (primario == SQLITE_FULL)
        return ENOSPC;
    if (primario != SQLITE_IOERR && primario != SQLITE_CANTOPEN && primario != SQLITE_READONLY)
        return 0;
    // The number of the step that failed, unless it is that of SQLite's
    // second try (a file it then looked for read-only and did not find).
    if (err > 0 && err != ENOENT)
        return err;
    // Here SQLite gave no number, or ENOENT from its read-only retry. The folder's own answer is
    // preferred when it has one.
    if (const int razon = razonDeCarpeta(carpeta))
        return razon;
    if (codigo == SQLITE_READONLY_DIRECTORY)
        return EACCES;
    // An I/O error with no other reason is still a disk failure: EIO when SQLite kept no number.
    if (primario == SQLITE_IOERR)
        return err > 0 ? err : EIO;
    // A CANTOPEN that gets this far keeps SQLite's number, such as ENOENT, or 0 when it had none.
    // A READONLY that gets this far gives 0.
    return primario == SQLITE_CANTOPEN ? std::max(err, 0) : 0;
}

QString textoFallaSqlite(int codigo, int razon, const QString& carpeta, const QString& archivo, const QString& detalle)
{
    const QString c = nativo(carpeta);
    const QString cual = archivo.isEmpty() ? QString() : nativo(archivo);
    // Only the two read extended codes make an I/O error read as a failed read. Every other I/O
    // error is worded as a write.
    const bool lectura = codigo == SQLITE_IOERR_READ || codigo == SQLITE_IOERR_SHORT_READ;
    switch (codigo & 0xff) {
    // errnoDeSqlite gives ENOSPC for SQLITE_FULL, which textoFallaDeDisco words as no room.
    case SQLITE_FULL: return textoFallaDeDisco(razon, carpeta);
    case SQLITE_IOERR:
        return textoFallaDeDisco(razon, carpeta, {}, lectura ? Acceso::Lectura : Acceso::Escritura);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: {
        // The static pattern is compiled once. The first "page N" in the detail becomes the page
        // named in the sentence.
        static const QRegularExpression pagina(QStringLiteral("\\bpage (\\d+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = pagina.match(detalle);
        const QString donde = m.hasMatch() ? QStringLiteral(" (en su página %1)").arg(m.captured(1)) : QString();
        return cual.isEmpty()
                   ? QStringLiteral("Un archivo de datos de la carpeta %1 está dañado%2.").arg(c, donde)
                   : QStringLiteral("El archivo de datos %1 está dañado%2.").arg(cual, donde);
    }
    case SQLITE_CANTOPEN: {
        // SQLite names the file it could not attach.
        static const QRegularExpression nombrado(QStringLiteral("unable to open database: (.+)$"));
        const QRegularExpressionMatch m = nombrado.match(detalle.trimmed());
        // A file SQLite names in its text is used only when the caller did not give one.
        const QString elArchivo = archivo.isEmpty() && m.hasMatch() ? nativo(m.captured(1)) : cual;
        const QString noSeAbre = elArchivo.isEmpty()
                                     ? QStringLiteral("No se pueden abrir los archivos de datos de la carpeta %1.").arg(c)
                                     : QStringLiteral("No se puede abrir el archivo de datos %1.").arg(elArchivo);
        // With no reason, or just ENOENT, the plain "cannot open" sentence stands. Otherwise a
        // disk reason wins, and noSeAbre is used only for a reason the disk sentences do not
        // cover.
        return razon > 0 && razon != ENOENT ? textoFallaDeDisco(razon, carpeta, noSeAbre) : noSeAbre;
    }
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return textoEnUso(carpeta);
    case SQLITE_READONLY:
        return razon > 0 ? textoFallaDeDisco(razon, carpeta)
                         : QStringLiteral("Los archivos de datos de la carpeta %1 sólo se pueden leer: no se puede "
                                        "grabar en ellos.")
                             .arg(c);
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("No hay permiso para usar los archivos de datos de la carpeta %1.").arg(c);
    case SQLITE_NOMEM: return QStringLiteral("No hay memoria suficiente para usar los archivos de datos.");
    default:
        // Any other code is shown by number, as the full code that was passed in.
        return QStringLiteral("No se pudieron usar los archivos de datos de la carpeta %1 (error %2 del motor de "
                              "datos).")
            .arg(c)
            .arg(codigo);
    }
}

QString textoEnUso(const QString& carpeta)
{
    return QStringLiteral("Otro programa está usando los archivos de datos de la carpeta %1: ciérrelo y vuelva a "
                          "intentar.")
        .arg(nativo(carpeta));
}

QString textoFallaDeRevision(const QString& ruta, const QStringList& problemas, const QString& carpeta,
                             const QString& archivo)
{
    // The technical note goes on one line, its problems joined by " / ".
    anotarDetalle(QStringLiteral("%1: %2").arg(ruta, problemas.join(QStringLiteral(" / "))));
    // The problems are joined by newlines for the page pattern, so the first damaged page in the
    // check's order is the one named.
    return textoFallaSqlite(SQLITE_CORRUPT, 0, carpeta, archivo, problemas.join(QLatin1Char('\n')));
}

QString textoFallaArchivo(int err, const QString& razon, const QString& archivo, const QString& entrada)
{
    const QString nombre = QFileInfo(archivo).fileName();
    const QString enEntrada = entrada.isEmpty() ? QString() : QStringLiteral(" en la entrada %1").arg(entrada);
    const QString laEntrada = entrada.isEmpty() ? QStringLiteral("Una entrada") : QStringLiteral("La entrada %1").arg(entrada);
    // The archiver's text is searched for fixed phrases, case ignored. The groups are tried in
    // order, and the first group that matches decides the sentence.
    const auto dice = [&](const char* texto) { return razon.contains(QLatin1String(texto), Qt::CaseInsensitive); };
    // The archiver's own words say what it found wrong in the archive.
    if (dice("Unrecognized archive format") || dice("Invalid central directory") || dice("Damaged")
        || dice("Invalid empty") || dice("not a zip") || dice("Bad RAR") || dice("Invalid header"))
        return QStringLiteral("El archivo %1 no es un archivo .zip ni .rar, o está dañado.").arg(nombre);
    // zlib's -5: the compressed data ended before the entry did.
    if (dice("Truncated") || dice("decompression failed (-5)") || dice("Premature end") || dice("unexpected end") || dice("EOF"))
        return QStringLiteral("El archivo %1 está cortado%2: le falta una parte.").arg(nombre, enEntrada);
    if (dice("CRC") || dice("wrong size") || dice("checksum"))
        return QStringLiteral("%1 del archivo %2 no coincide con su control (CRC-32 y largo): sus datos están "
                              "dañados.")
            .arg(laEntrada, nombre);
    if (dice("decompress") || dice("compression") || dice("Invalid") || dice("Encrypted") || dice("Huffman")
        || dice("inflate") || dice("Corrupt"))
        return QStringLiteral("%1 del archivo %2 no se puede descomprimir: sus datos están dañados o usan un método "
                              "que el sistema no lee.")
            .arg(laEntrada, nombre);
    if (err == ENOENT)
        return QStringLiteral("No se encuentra el archivo %1 en la carpeta %2.")
            .arg(nombre, nativo(QFileInfo(archivo).absolutePath()));
    // A positive number is a system error and is worded as a failed read on the archive's folder.
    // A number of 0 or below is shown as the archiver's own code.
    if (err > 0)
        return textoFallaDeDisco(err, QFileInfo(archivo).absolutePath(),
                                 QStringLiteral("No se puede leer el archivo %1.").arg(nombre), Acceso::Lectura);
    return QStringLiteral("No se puede leer el archivo %1%2 (error %3 del lector de archivos comprimidos).")
        .arg(nombre, enEntrada)
        .arg(err);
}

}  // namespace torven
