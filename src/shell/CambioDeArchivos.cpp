#include "shell/CambioDeArchivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

#include "platform/Archivos.h"
#include "platform/Database.h"

namespace torven {

namespace {

const QString kArchivosDeDatos[2] = {QString::fromLatin1(Database::kMainFile), QString::fromLatin1(Database::kPublicFile)};
const QString kPedido = QStringLiteral("pedido");
const QString kEnCurso = QStringLiteral("en-curso");

QByteArray nativo(const QString& path) { return QFile::encodeName(path); }

[[noreturn]] void fallar(const QString& que, const QString& ruta)
{
    throw DbError(QStringLiteral("%1 %2").arg(que, QDir::toNativeSeparators(ruta)));
}

void sincronizar(const QString& carpeta)
{
    if (!sincronizarCarpeta(carpeta))
        fallar(QStringLiteral("No se puede asegurar en el disco la carpeta"), carpeta);
}

// Renames `desde` over `hasta` in one step (an existing `hasta` is replaced).
void reemplazar(const QString& desde, const QString& hasta)
{
    puntoDeCorte("rename");
    if (::rename(nativo(desde).constData(), nativo(hasta).constData()) != 0)
        fallar(QStringLiteral("No se puede poner en su lugar el archivo"), hasta);
}

void quitar(const QString& ruta)
{
    if (!QFileInfo::exists(ruta))
        return;
    puntoDeCorte("remove");
    if (!QFile::remove(ruta))
        fallar(QStringLiteral("No se puede borrar"), ruta);
}

// A second name for a current file; a copy where links cannot be made.
void guardar(const QString& desde, const QString& hasta)
{
    puntoDeCorte("create");
    if (::link(nativo(desde).constData(), nativo(hasta).constData()) == 0)
        return;
    if (errno == EEXIST || !crearArchivoPrivado(hasta))
        fallar(QStringLiteral("No se puede guardar una copia de"), desde);
    QFile origen(desde);
    QFile copia(hasta);
    bool ok = origen.open(QIODevice::ReadOnly) && copia.open(QIODevice::WriteOnly);
    while (ok && !origen.atEnd()) {
        const QByteArray b = origen.read(1 << 20);
        ok = !b.isEmpty() && copia.write(b) == b.size();
    }
    ok = ok && copia.flush() && ::fsync(copia.handle()) == 0;
    if (!ok) {
        copia.close();
        QFile::remove(hasta);
        fallar(QStringLiteral("No se puede guardar una copia de"), desde);
    }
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
    volverArchivosAnteriores(dataDir);
    if (!crearCarpetaPrivada(carpetaRestauracion(dataDir)) || !crearCarpetaPrivada(carpetaNuevos(dataDir)))
        fallar(QStringLiteral("No se puede crear la carpeta"), carpetaNuevos(dataDir));
    // The note of what this change puts in place, on the disk before anything else is done.
    const QString pedido = QDir(carpetaRestauracion(dataDir)).filePath(kPedido);
    puntoDeCorte("create");
    if (!crearArchivoPrivado(pedido))
        fallar(QStringLiteral("No se puede crear"), pedido);
    QFile nota(pedido);
    const QByteArray texto = que.toUtf8();
    if (!nota.open(QIODevice::WriteOnly) || nota.write(texto) != texto.size() || !nota.flush() ||
        ::fsync(nota.handle()) != 0)
        fallar(QStringLiteral("No se puede escribir"), pedido);
    nota.close();
    sincronizar(carpetaRestauracion(dataDir));
}

void ponerArchivosNuevos(const QString& dataDir)
{
    const QDir datos(dataDir);
    const QDir nuevos(carpetaNuevos(dataDir));
    const QDir anteriores(carpetaAnteriores(dataDir));
    for (const QString& f : kArchivosDeDatos)
        if (!QFileInfo(nuevos.filePath(f)).isFile())
            fallar(QStringLiteral("Falta el archivo"), nuevos.filePath(f));
    if (!crearCarpetaPrivada(anteriores.path()))
        fallar(QStringLiteral("No se puede crear la carpeta"), anteriores.path());
    for (const QString& f : kArchivosDeDatos)
        guardar(datos.filePath(f), anteriores.filePath(f));
    sincronizar(anteriores.path());
    // From here on a failure, or the next start after a program that died,
    // puts the kept files back: the note becomes en-curso in one step.
    const QDir carpeta(carpetaRestauracion(dataDir));
    if (!QFileInfo(carpeta.filePath(kPedido)).isFile())
        fallar(QStringLiteral("Falta el archivo"), carpeta.filePath(kPedido));
    reemplazar(carpeta.filePath(kPedido), carpeta.filePath(kEnCurso));
    sincronizar(carpeta.path());
    for (const QString& f : kArchivosDeDatos)
        reemplazar(nuevos.filePath(f), datos.filePath(f));
    sincronizar(dataDir);
}

std::optional<QString> volverArchivosAnteriores(const QString& dataDir)
{
    const QDir datos(dataDir);
    const QDir carpeta(carpetaRestauracion(dataDir));
    if (!carpeta.exists())
        return std::nullopt;
    // What a change that did not end was to put in place.
    std::optional<QString> sinTerminar;
    for (const QString& nota : {kEnCurso, kPedido})
        if (QFile f(carpeta.filePath(nota)); f.exists()) {
            sinTerminar = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
            break;
        }
    if (QFileInfo::exists(carpeta.filePath(kEnCurso))) {
        // The journals beside the data files are those of the new files:
        // played over the kept ones they would damage them.
        for (const QString& f : kArchivosDeDatos)
            quitar(datos.filePath(f + QStringLiteral("-journal")));
        for (const QString& mj : datos.entryList({kArchivosDeDatos[0] + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden))
            quitar(datos.filePath(mj));
        const QDir anteriores(carpetaAnteriores(dataDir));
        for (const QString& f : kArchivosDeDatos)
            if (QFileInfo::exists(anteriores.filePath(f)))
                reemplazar(anteriores.filePath(f), datos.filePath(f));
        sincronizar(dataDir);
        quitar(carpeta.filePath(kEnCurso));
        sincronizar(carpeta.path());
    }
    puntoDeCorte("remove");
    if (!QDir(carpeta.path()).removeRecursively())
        fallar(QStringLiteral("No se puede borrar la carpeta"), carpeta.path());
    return sinTerminar;
}

void terminarCambioDeArchivos(const QString& dataDir)
{
    const QDir carpeta(carpetaRestauracion(dataDir));
    quitar(carpeta.filePath(kEnCurso));
    sincronizarCarpeta(carpeta.path());
    QDir(carpeta.path()).removeRecursively();
}

}  // namespace torven
