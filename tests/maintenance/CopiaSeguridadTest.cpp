// Backups made and put back: a restore brings back what the backup held and
// runs the start-up upgrade on it; a corrupt, foreign or hostile archive is
// refused with the data files untouched; a failure at any step of a
// restore, or a program that dies at any step, leaves the files of before.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "Discos.h"
#include "maintenance/CopiaFixture.h"
#include "platform/Archivos.h"
#include "shell/CambioDeArchivos.h"
#include "shell/DataFiles.h"

using namespace torven;
using namespace torven::test;

namespace {

using Estado = ResultadoRestauracion::Estado;

quint32 leNumero(const QByteArray& b, qsizetype en, int bytes)
{
    quint32 n = 0;
    for (int i = bytes - 1; i >= 0; --i)
        n = (n << 8) | static_cast<uchar>(b.at(en + i));
    return n;
}

// A zip archive written by libarchive at `destino`, its entries stored
// (`guardadas`) or deflated; then the check (CRC-32) recorded for the entry
// `danada` has one bit changed wherever the archive records it (its local
// header or the descriptor after its data, and the central directory), as
// a worn disk changes the bytes it keeps.
void zipConCheckCambiado(const QString& destino, const std::vector<ArchivoAComprimir>& entradas, bool guardadas,
                         const QString& danada)
{
    ::archive* a = ::archive_write_new();
    ASSERT_EQ(::archive_write_set_format_zip(a), ARCHIVE_OK);
    ASSERT_EQ(guardadas ? ::archive_write_zip_set_compression_store(a) : ::archive_write_zip_set_compression_deflate(a),
              ARCHIVE_OK);
    ASSERT_EQ(::archive_write_open_filename(a, QFile::encodeName(destino).constData()), ARCHIVE_OK);
    for (const ArchivoAComprimir& e : entradas) {
        QFile f(e.ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray datos = f.readAll();
        ::archive_entry* en = ::archive_entry_new();
        ::archive_entry_set_pathname(en, e.nombre.toUtf8().constData());
        ::archive_entry_set_filetype(en, AE_IFREG);
        ::archive_entry_set_perm(en, 0600);
        ::archive_entry_set_size(en, datos.size());
        ASSERT_EQ(::archive_write_header(a, en), ARCHIVE_OK);
        ::archive_entry_free(en);
        ASSERT_EQ(::archive_write_data(a, datos.constData(), static_cast<size_t>(datos.size())), datos.size());
    }
    ASSERT_EQ(::archive_write_close(a), ARCHIVE_OK);
    ::archive_write_free(a);

    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray z = f.readAll();
    const qsizetype fin = z.lastIndexOf(QByteArray("PK\x05\x06", 4));
    ASSERT_GE(fin, 0);
    int cambiados = 0;
    qsizetype c = leNumero(z, fin + 16, 4);
    for (quint32 i = 0, n = leNumero(z, fin + 10, 2); i < n; ++i) {
        ASSERT_EQ(z.mid(c, 4), QByteArray("PK\x01\x02", 4));
        const qsizetype largoNombre = leNumero(z, c + 28, 2);
        const qsizetype siguiente = c + 46 + largoNombre + leNumero(z, c + 30, 2) + leNumero(z, c + 32, 2);
        if (z.mid(c + 46, largoNombre) == danada.toUtf8()) {
            z[c + 16] = static_cast<char>(z.at(c + 16) ^ 0x01);
            const qsizetype local = leNumero(z, c + 42, 4);
            ASSERT_EQ(z.mid(local, 4), QByteArray("PK\x03\x04", 4));
            const qsizetype datos = local + 30 + leNumero(z, local + 26, 2) + leNumero(z, local + 28, 2);
            if (leNumero(z, local + 6, 2) & 0x08) {
                // The check comes after the data, in its descriptor.
                const qint64 comprimido = leNumero(z, c + 20, 4);
                ASSERT_NE(comprimido, 0xFFFFFFFF);
                qsizetype descriptor = datos + comprimido;
                if (z.mid(descriptor, 4) == QByteArray("PK\x07\x08", 4))
                    descriptor += 4;
                z[descriptor] = static_cast<char>(z.at(descriptor) ^ 0x01);
            } else {
                z[local + 14] = static_cast<char>(z.at(local + 14) ^ 0x01);
            }
            ++cambiados;
        }
        c = siguiente;
    }
    ASSERT_EQ(cambiados, 1);
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(z), z.size());
}

// A backup's proposed name and the name of the copy a restore keeps order
// the moment alike.
TEST(NombresDeCopia, TheProposedNameAndTheRestoresCopyCarryTheMomentOnTheTwelveHourClock)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    QTemporaryDir carpeta;
    const struct {
        QDateTime momento;
        const char* nombre;
    } casos[] = {
        {QDateTime(QDate(2023, 3, 5), QTime(9, 7)), "05-03-2023-09-07am"},
        {QDateTime(QDate(2023, 3, 5), QTime(0, 5)), "05-03-2023-12-05am"},
        {QDateTime(QDate(2023, 3, 5), QTime(12, 0)), "05-03-2023-12-00pm"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59)), "31-12-2024-11-59pm"},
        {QDateTime(QDate(2026, 12, 15), QTime(1, 28)), "15-12-2026-01-28am"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(nombrePropuesto(c.momento), QStringLiteral("kelmora-%1.zip").arg(QString::fromLatin1(c.nombre)));
        EXPECT_EQ(nombreCopiaAnterior(carpeta.path(), c.momento),
                  QStringLiteral("antes-de-restaurar-%1.zip").arg(QString::fromLatin1(c.nombre)));
    }
    QLocale::setDefault(antes);
}

TEST(NombresDeCopia, ATypedNameIsCheckedAndGetsItsExtension)
{
    const struct {
        const char* escrito;
        const char* nombre;   // nullptr: refused
        const char* error;    // the start of the message of a refused name
    } casos[] = {
        {"copia", "copia.zip", ""},
        {"  copia del lunes  ", "copia del lunes.zip", ""},
        {"copia.del.lunes", "copia.del.lunes.zip", ""},
        {"Copia.ZIP", "Copia.ZIP", ""},
        {"", nullptr, "Atención: Escriba el nombre"},
        {"   ", nullptr, "Atención: Escriba el nombre"},
        {"otra/copia.zip", nullptr, "Atención: El nombre del fichero destino no puede contener"},
        {"..\\copia.zip", nullptr, "Atención: El nombre del fichero destino no puede contener"},
        {"copia..zip", nullptr, "Atención: El nombre del fichero destino no puede contener"},
        {"copia.rar", nullptr, "Atención: Las copias se generan en formato .zip"},
        {"copia.RAR", nullptr, "Atención: Las copias se generan en formato .zip"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito);
        QString error;
        const QString n = nombreDeCopia(QString::fromUtf8(c.escrito), &error);
        EXPECT_EQ(n, c.nombre ? QString::fromUtf8(c.nombre) : QString());
        EXPECT_EQ(error.isEmpty(), c.nombre != nullptr);
        if (!c.nombre) {
            EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
        }
    }
}

TEST_F(CopiaTest, ARestoreBringsBackWhatTheBackupHeldAndUpgradesIt)
{
    const QStringList antes = contenido();
    const QString copia = copiaHecha();
    // The backup holds the two data files at its root, nothing else, and
    // the system's unzip finds it sound.
    QString lista;
    EXPECT_EQ(correr("unzip", {"-Z1", copia}, &lista), 0);
    EXPECT_EQ(lista.split('\n', Qt::SkipEmptyParts), QStringList({"kelmora.db", "publico.db"}));
    EXPECT_EQ(correr("unzip", {"-tq", copia}), 0);
    EXPECT_EQ(carpetaDatos(), QStringList({"Backup", "kelmora.db", "publico.db", "torven.lock"}));

    // Changed after the backup, and the program moved on to a newer version.
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    db().exec("DELETE FROM Boleta");
    writeVersion("2\n1.1.0\n02/12/2026\n");
    ASSERT_NE(contenido(), antes);

    QStringList pasos;
    const ResultadoRestauracion r =
        restaurarCopia(copia, data.path(), [&](const QString& paso, qint64, qint64) { pasos << paso; });
    ASSERT_EQ(r.estado, Estado::Restaurada) << r.detalle.toStdString();
    EXPECT_TRUE(db().isOpen());
    QStringList esperado = antes;
    esperado.last() = "1.1.0";   // the start-up upgrade ran on the restored files
    EXPECT_EQ(contenido(), esperado);
    EXPECT_TRUE(pasos.contains("Extrayendo kelmora.db"));
    EXPECT_TRUE(pasos.contains("Actualizando los archivos de datos"));
    // Nothing passing is left.
    EXPECT_EQ(carpetaDatos(), QStringList({"Backup", "kelmora.db", "publico.db", "torven.lock"}));
}

TEST_F(CopiaTest, AnArchiveOfTheZipToolRestores)
{
    const QStringList antes = contenido();
    const QString principal = copiaDe("main");
    const QString publico = copiaDe("pub");
    const QString hecha = QDir(otra.path()).filePath("hecha.zip");
    ASSERT_EQ(correr("zip", {"-q", "-j", hecha, principal, publico}), 0);
    // The zip tool keeps the names of the copies: give them the data files' names.
    ASSERT_EQ(correr("zip", {"-q", "-d", hecha, "*"}), 0);
    QFile::rename(principal, QDir(otra.path()).filePath("kelmora.db"));
    QFile::rename(publico, QDir(otra.path()).filePath("publico.db"));
    ASSERT_EQ(correr("zip", {"-q", "-j", hecha, QDir(otra.path()).filePath("kelmora.db"),
                             QDir(otra.path()).filePath("publico.db")}),
              0);
    db().exec("DELETE FROM UnidadAportante");

    const ResultadoRestauracion r = restaurarCopia(hecha, data.path());
    ASSERT_EQ(r.estado, Estado::Restaurada) << r.detalle.toStdString();
    EXPECT_EQ(contenido(), antes);
}

TEST_F(CopiaTest, OtherEntriesStayInTheArchive)
{
    const QByteArray cerrojo = leer(enDatos("torven.lock"));
    const QString principal = copiaDe("main");
    const QString publico = copiaDe("pub");
    const QString copia = zip("con-otros.zip", {{archivoCon("leame", "hola"), "readme.txt"},
                                                {archivoCon("cerrojo", "ajeno"), "torven.lock"},
                                                {publico, "sub/kelmora.db"},
                                                {principal, "KELMORA.DB"},
                                                {publico, "publico.db"}});
    const QStringList antes = contenido();
    db().exec("DELETE FROM UnidadAportante");

    const ResultadoRestauracion r = restaurarCopia(copia, data.path());
    ASSERT_EQ(r.estado, Estado::Restaurada) << r.detalle.toStdString();
    EXPECT_EQ(contenido(), antes);
    EXPECT_EQ(leer(enDatos("torven.lock")), cerrojo);
    // The backup folder holds the copy of the files replaced.
    EXPECT_EQ(carpetaDatos(), QStringList({"Backup", "kelmora.db", "publico.db", "torven.lock"}));
    EXPECT_EQ(QDir(copias()).entryList(QDir::Files).size(), 1);
}

TEST_F(CopiaTest, ACorruptForeignOrHostileArchiveIsRefusedWithTheDataUntouched)
{
    const QString principal = copiaDe("main");
    const QString publico = copiaDe("pub");
    // A data file damaged in its pages.
    QByteArray roto = leer(principal);
    roto.replace(roto.size() - 8192, 4096, QByteArray(4096, '\x55'));
    const QString danado = archivoCon("danado.db", roto);
    const QString texto = archivoCon("texto.db", QByteArray(5000, 'x'));
    // A data file cut short by one byte: its pages all pass SQLite's checks.
    const QString corto = archivoCon("corto.db", leer(publico).chopped(1));
    QByteArray cortado = leer(zip("entera.zip", {{principal, "kelmora.db"}, {publico, "publico.db"}}));
    cortado.truncate(cortado.size() / 2);
    // A data file whose header gives a page size no data file can have.
    QByteArray paginaRara = leer(principal);
    paginaRara[16] = 0x03;
    paginaRara[17] = 0x00;
    const QString rara = archivoCon("rara.db", paginaRara);
    // Entries whose recorded check no longer matches their bytes: one read
    // to its last byte in whole blocks of the restore (a file of pages of
    // 64 KiB, stored), and one followed by pages beyond its header's count,
    // stored and deflated.
    const QString bloques = copiaDe("main");
    {
        const QString conexion = QStringLiteral("paginas-grandes");
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
            d.setDatabaseName(bloques);
            ASSERT_TRUE(d.open());
            QSqlQuery q(d);
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA page_size=65536")));
            ASSERT_TRUE(q.exec(QStringLiteral("VACUUM")));
            d.close();
        }
        QSqlDatabase::removeDatabase(conexion);
    }
    ASSERT_EQ(QFileInfo(bloques).size() % 65536, 0);
    ASSERT_EQ(leer(bloques).mid(16, 2), QByteArray("\x00\x01", 2));
    const QString conPaginas = archivoCon("con-paginas.db", leer(principal) + QByteArray(64 * 4096, '\0'));
    const struct {
        const char* nombre;
        QString kelmora;
        bool guardadas;
    } conCheckCambiado[] = {{"bloques.zip", bloques, true}, {"guardada.zip", conPaginas, true},
                            {"comprimida.zip", conPaginas, false}};
    for (const auto& z : conCheckCambiado)
        ASSERT_NO_FATAL_FAILURE(zipConCheckCambiado(QDir(otra.path()).filePath(z.nombre),
                                                    {{z.kelmora, "kelmora.db"}, {publico, "publico.db"}}, z.guardadas,
                                                    "kelmora.db"));
    const auto enOtra = [this](const char* nombre) { return QDir(otra.path()).filePath(nombre); };

    const struct {
        const char* caso;
        QString archivo;
        const char* detalle;   // part of the reason given
    } casos[] = {
        {"not an archive", archivoCon("no.zip", "esto no es un zip"), "El archivo no.zip no es un archivo .zip ni .rar, o está dañado."},
        {"cut short", archivoCon("cortado.zip", cortado), "cortado.zip"},
        {"no data files", zip("vacia.zip", {{archivoCon("l", "x"), "readme.txt"}}),
         "La copia vacia.zip no contiene el archivo de datos kelmora.db."},
        {"one data file only", zip("una.zip", {{principal, "kelmora.db"}}),
         "La copia una.zip no contiene el archivo de datos publico.db."},
        {"a path above the folder", zip("sube.zip", {{principal, "kelmora.db"}, {publico, "publico.db"}, {publico, "../x.db"}}),
         "fuera de su carpeta"},
        {"a data file above the folder", zip("sube2.zip", {{principal, "../kelmora.db"}, {publico, "publico.db"}}),
         "fuera de su carpeta"},
        {"an absolute path", zip("abs.zip", {{publico, "/tmp/publico.db"}, {principal, "kelmora.db"}, {publico, "publico.db"}}),
         "fuera de su carpeta"},
        {"a drive path", zip("drive.zip", {{principal, "kelmora.db"}, {publico, "C:\\publico.db"}}), "fuera de su carpeta"},
        {"twice the same file", zip("doble.zip", {{principal, "kelmora.db"}, {principal, "kelmora.db"}, {publico, "publico.db"}}),
         "dos veces"},
        {"foreign files under the names", zip("ajena.zip", {{texto, "kelmora.db"}, {texto, "publico.db"}}), "no se pudo extraer"},
        {"the files swapped", zip("cruzada.zip", {{publico, "kelmora.db"}, {principal, "publico.db"}}), "no tiene las tablas"},
        {"a damaged data file", zip("danada.zip", {{danado, "kelmora.db"}, {publico, "publico.db"}}), "no se puede usar"},
        {"a data file cut short", zip("corta.zip", {{principal, "kelmora.db"}, {corto, "publico.db"}}),
         "La entrada publico.db de la copia corta.zip no se puede usar: su tamaño"},
        {"a page size no data file has", zip("rara.zip", {{rara, "kelmora.db"}, {publico, "publico.db"}}),
         "la entrada kelmora.db de la copia rara.zip: su encabezado da páginas de 768 bytes"},
        {"a wrong check, stored, in whole blocks", enOtra("bloques.zip"),
         "La entrada kelmora.db del archivo bloques.zip no coincide con su control (CRC-32 y largo): sus datos están dañados."},
        {"a wrong check, stored, pages beyond the count", enOtra("guardada.zip"),
         "La entrada kelmora.db del archivo guardada.zip no coincide con su control (CRC-32 y largo): sus datos están dañados."},
        {"a wrong check, deflated, pages beyond the count", enOtra("comprimida.zip"),
         "La entrada kelmora.db del archivo comprimida.zip no coincide con su control (CRC-32 y largo): sus datos están dañados."},
    };
    const QStringList antes = contenido();
    const QList<QByteArray> archivos = bytes();
    const QStringList carpeta = carpetaDatos();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const ResultadoRestauracion r = restaurarCopia(c.archivo, data.path());
        EXPECT_EQ(r.estado, Estado::Rechazada);
        EXPECT_TRUE(r.detalle.contains(QString::fromUtf8(c.detalle), Qt::CaseInsensitive)) << r.detalle.toStdString();
        // The archive (and its entry) are named, never the program's own
        // passing files, in a sentence ended by one period.
        EXPECT_TRUE(r.detalle.contains(QFileInfo(c.archivo).fileName())) << r.detalle.toStdString();
        EXPECT_FALSE(r.detalle.contains(kCarpetaRestauracion)) << r.detalle.toStdString();
        EXPECT_TRUE(r.detalle.endsWith('.') && !r.detalle.endsWith("..")) << r.detalle.toStdString();
        ASSERT_TRUE(db().isOpen());
        EXPECT_EQ(contenido(), antes);
        EXPECT_EQ(bytes(), archivos);
        EXPECT_EQ(carpetaDatos(), carpeta);
        EXPECT_FALSE(QFile::exists(QDir(otra.path()).filePath("x.db")));
    }
}

// Pages beyond a file's header count are no part of it: a file that a
// compaction ended before it shortened the file left longer starts, its
// copy kept by a restore brings the data back, and the pages beyond are
// left in the archive however many they are.
TEST_F(CopiaTest, PagesBeyondTheHeadersCountAreLeftInTheArchive)
{
    const QString otraCopia = copiaHecha();
    insertarEscuela({{"ds_Nombre", "ESCUELA POSTERIOR"}});
    finalizarPrograma();
    const qint64 tamano = QFileInfo(enDatos("kelmora.db")).size();
    escribir(enDatos("kelmora.db"), leer(enDatos("kelmora.db")) + leer(enDatos("kelmora.db")).left(6 * 4096));
    ASSERT_EQ(start(), ResultadoInicio::Listo) << MessageService::lastText().toStdString();
    const QStringList antes = contenido();

    // The restore keeps the files it replaces, the longer one as it is.
    const QString deshacer = QDir(copias()).filePath("deshacer.zip");
    ResultadoRestauracion r = restaurarCopia(otraCopia, data.path(), {}, deshacer);
    ASSERT_EQ(r.estado, Estado::Restaurada) << r.detalle.toStdString();
    ASSERT_NE(contenido(), antes);
    r = restaurarCopia(deshacer, data.path());
    ASSERT_EQ(r.estado, Estado::Restaurada) << r.detalle.toStdString();
    EXPECT_EQ(contenido(), antes);
    EXPECT_EQ(QFileInfo(enDatos("kelmora.db")).size(), tamano);

    // A file followed by far more than its header counts.
    const QString principal = copiaDe("main");
    const QString inflado = archivoCon("inflado.db", leer(principal) + QByteArray(48 << 20, '\0'));
    db().exec("DELETE FROM UnidadAportante");
    r = restaurarCopia(zip("enorme.zip", {{inflado, "kelmora.db"}, {copiaDe("pub"), "publico.db"}}), data.path());
    ASSERT_EQ(r.estado, Estado::Restaurada) << r.detalle.toStdString();
    EXPECT_EQ(contenido(), antes);
    EXPECT_EQ(QFileInfo(enDatos("kelmora.db")).size(), QFileInfo(principal).size());
}

// A disk that fails at each step of a restore (every file made, moved or
// removed and every statement that writes) puts the files of before back
// in place and leaves nothing behind; the failure is told in the system's
// words, naming the folder, never the restore's own passing names.  A step
// after the restore was complete (removing what it kept meanwhile) may
// fail without undoing it: what it left goes at the next start.
TEST_F(CopiaTest, AFailureAtEachStepLeavesTheFilesAsTheyWere)
{
    const QString copia = copiaHecha();
    // An older backup: the restore's upgrade writes too.
    QStringList restaurado = contenido();
    restaurado.last() = "1.1.0";
    db().exec("DELETE FROM Boleta");
    writeVersion("2\n1.1.0\n02/12/2026\n");
    const QStringList antes = contenido();
    const QList<QByteArray> archivos = bytes();
    const QStringList carpeta = carpetaDatos();
    const QString fallaDatos = "Falló el disco de la carpeta " + QDir::toNativeSeparators(data.path()) + ":";
    const QString fallaCopias = "Falló el disco de la carpeta " + QDir::toNativeSeparators(copias()) + ":";

    std::vector<std::string> pasos;   // the steps of one run, in order
    int fallidas = 0;
    for (int falla = 1;; ++falla) {
        SCOPED_TRACE(falla);
        pasos.clear();
        setPuntoDeCorte([&](const char* que) {
            pasos.emplace_back(que);
            return std::ssize(pasos) == falla;
        });
        const ResultadoRestauracion r = restaurarCopia(copia, data.path());
        setPuntoDeCorte({});
        if (std::ssize(pasos) < falla) {
            // Every step passed: this is the restore itself.
            EXPECT_EQ(r.estado, Estado::Restaurada) << r.detalle.toStdString();
            break;
        }
        ASSERT_TRUE(db().isOpen());
        if (r.estado == Estado::Restaurada) {
            // Only the removal of what the restore kept meanwhile, once
            // every file was in place, may fail so.
            const auto fallado = pasos.begin() + (falla - 1);
            EXPECT_EQ(*fallado, "remove");
            EXPECT_EQ(std::find(fallado, pasos.end(), "rename"), pasos.end());
            EXPECT_EQ(std::count(pasos.begin(), fallado, "rename"), 4);   // the copy of before, the note, the two files
            // Only what the restore kept meanwhile is left, and the next start removes it.
            EXPECT_EQ(contenido(), restaurado);
            finalizarPrograma();
            ASSERT_EQ(start(), ResultadoInicio::Listo);
            EXPECT_EQ(MessageService::shown().size(), 0u) << MessageService::lastText().toStdString();
            EXPECT_FALSE(QFileInfo::exists(carpetaRestauracion(data.path())));
            break;
        }
        ++fallidas;
        EXPECT_TRUE(r.estado == Estado::Rechazada || r.estado == Estado::Fallida) << r.detalle.toStdString();
        EXPECT_TRUE(r.detalle.contains(fallaDatos) || r.detalle.contains(fallaCopias)) << r.detalle.toStdString();
        for (const char* propio : {"restauracion.tmp", "pedido", "nuevos", "anteriores", "en-curso", "error"})
            EXPECT_FALSE(r.detalle.contains(QString::fromLatin1(propio))) << r.detalle.toStdString();
        EXPECT_EQ(contenido(), antes);
        EXPECT_EQ(bytes(), archivos);
        EXPECT_EQ(carpetaDatos(), carpeta);
        // The files were not replaced: no copy of them is kept.
        EXPECT_EQ(QDir(copias()).entryList(QDir::Files), QStringList({"copia.zip"}));
    }
    // Every step up to the files put in place was made to fail, and told.
    EXPECT_GT(fallidas, 10);
}

// A program that dies at any step of a restore: the next start finds either
// the files of before or the backup's, whole.
TEST_F(CopiaTest, AProgramThatDiesMidRestoreStartsWithWholeFiles)
{
    struct Muerte {};
    const QString copia = copiaHecha();
    const QStringList respaldo = contenido();
    // Both files change after the backup: a half-swapped pair shows.
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    db().exec("DELETE FROM Boleta");
    const QStringList antes = contenido();
    int paso = 0;
    int muertes = 0;
    for (int muerte = 1;; ++muerte) {
        SCOPED_TRACE(muerte);
        paso = 0;
        setPuntoDeCorte([&](const char*) {
            if (++paso == muerte)
                throw Muerte{};
            return false;
        });
        bool murio = false;
        try {
            restaurarCopia(copia, data.path());
        } catch (const Muerte&) {
            murio = true;
        }
        setPuntoDeCorte({});
        if (!murio)
            break;
        ++muertes;
        // The program is gone: its connection and its lock with it.
        Database::instance().close();
        liberarInstancia();
        ASSERT_EQ(start(), ResultadoInicio::Listo);
        const QStringList ahora = contenido();
        EXPECT_TRUE(ahora == antes || ahora == respaldo) << ahora.join(", ").toStdString();
        EXPECT_FALSE(QFileInfo::exists(carpetaRestauracion(data.path())));
        // Back to the files of before for the next round.
        if (ahora == respaldo) {
            insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
            db().exec("DELETE FROM Boleta");
        }
        ASSERT_EQ(contenido(), antes);
    }
    // Past the last step: the restore itself.
    EXPECT_EQ(contenido(), respaldo);
    EXPECT_GT(muertes, 10);
}

// A program that died in the middle of a write leaves its journal beside
// kelmora.db.  A restore over the open files plays it back as it takes
// them, as any reader does: the copy of before holds the files as they
// were before that write (no question whether to restore without it), and
// nothing of that journal is left beside the backup's files.
TEST_F(CopiaTest, AJournalLeftByAProgramThatDiedIsPlayedBackBeforeTheCopyOfBefore)
{
    const QString copia = copiaHecha();
    const QStringList respaldo = contenido();
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    const QStringList actual = contenido();
    ASSERT_TRUE(escritorQueMurio(enDatos("kelmora.db"), "UnidadAportante", "ds_Nombre"));
    int preguntas = 0;
    const ResultadoRestauracion r = restaurarCopia(copia, data.path(), {}, {}, [&](const QString& porque) {
        ++preguntas;
        ADD_FAILURE() << porque.toStdString();
        return false;
    });
    ASSERT_EQ(r.estado, Estado::Restaurada) << r.detalle.toStdString();
    EXPECT_EQ(preguntas, 0);
    EXPECT_EQ(contenido(), respaldo);
    EXPECT_EQ(carpetaDatos(), QStringList({"Backup", "kelmora.db", "publico.db", "torven.lock"}));
    finalizarPrograma();
    ASSERT_EQ(start(), ResultadoInicio::Listo);
    EXPECT_EQ(MessageService::shown().size(), 0u) << MessageService::lastText().toStdString();
    EXPECT_EQ(contenido(), respaldo);
    // The copy of before: the files without the write of the program that died.
    ASSERT_EQ(restaurarCopia(r.copiaAnterior, data.path()).estado, Estado::Restaurada);
    EXPECT_EQ(contenido(), actual);
    EXPECT_FALSE(db().exists("SELECT 1 FROM sqlite_master WHERE name = 'muerto'"));
}

// The same journal beside files the program could not open (a restore from
// the start): it goes with the files it belongs to, never beside the
// backup's.  Ended at any step, the next start finds the files of before
// whole, with that write undone, or the backup's.
TEST_F(CopiaTest, AJournalBesideFilesNotOpenStaysWithThemAtEveryStepOfARestore)
{
    struct Muerte {};
    const QString copia = copiaHecha();
    const QStringList respaldo = contenido();
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    const QStringList antes = contenido();
    int muertes = 0;
    for (int muerte = 1;; ++muerte) {
        SCOPED_TRACE(muerte);
        Database::instance().close();
        ASSERT_TRUE(escritorQueMurio(enDatos("kelmora.db"), "UnidadAportante", "ds_Nombre"));
        int paso = 0;
        setPuntoDeCorte([&](const char*) {
            if (++paso == muerte)
                throw Muerte{};
            return false;
        });
        bool murio = false;
        ResultadoRestauracion r;
        try {
            r = restaurarCopia(copia, data.path());
        } catch (const Muerte&) {
            murio = true;
        }
        setPuntoDeCorte({});
        Database::instance().close();
        liberarInstancia();
        if (!murio) {
            EXPECT_EQ(r.estado, Estado::Restaurada) << r.detalle.toStdString();
        }
        MessageService::clear();
        ASSERT_EQ(start(), ResultadoInicio::Listo) << MessageService::lastText().toStdString();
        const QStringList ahora = contenido();
        EXPECT_TRUE(ahora == antes || ahora == respaldo) << ahora.join(", ").toStdString();
        EXPECT_FALSE(db().exists("SELECT 1 FROM sqlite_master WHERE name = 'muerto'"));
        EXPECT_FALSE(QFileInfo::exists(enDatos("kelmora.db-journal")));
        if (!murio)
            break;
        ++muertes;
        if (ahora == respaldo)
            insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
        ASSERT_EQ(contenido(), antes);
    }
    EXPECT_GT(muertes, 10);
}

// A restore keeps the files it replaces, byte for byte, as a backup of
// their own named by the clock; restoring that one undoes the restore.
TEST_F(CopiaTest, ARestoreKeepsTheFilesItReplacesAndCanBeUndone)
{
    Clock::set(QDateTime(QDate(2026, 12, 14), QTime(15, 30)));
    const QString copia = copiaHecha();
    const QStringList respaldo = contenido();
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    db().exec("DELETE FROM Boleta");
    const QStringList actual = contenido();
    const QList<QByteArray> archivos = bytes();

    const ResultadoRestauracion r = restaurarCopia(copia, data.path());
    ASSERT_EQ(r.estado, Estado::Restaurada) << r.detalle.toStdString();
    EXPECT_EQ(contenido(), respaldo);
    EXPECT_EQ(r.copiaAnterior, QDir(copias()).filePath("antes-de-restaurar-14-12-2026-03-30pm.zip"));
    QString lista;
    EXPECT_EQ(correr("unzip", {"-Z1", r.copiaAnterior}, &lista), 0);
    EXPECT_EQ(lista.split('\n', Qt::SkipEmptyParts), QStringList({"kelmora.db", "publico.db"}));
    QString guardado;
    for (int i = 0; i < 2; ++i) {
        QProcess p;
        p.start("unzip", {"-p", r.copiaAnterior, i == 0 ? "kelmora.db" : "publico.db"});
        ASSERT_TRUE(p.waitForFinished(-1));
        EXPECT_TRUE(p.readAllStandardOutput() == archivos[i]) << i;
    }

    // Undone: the kept copy restored (which keeps a copy of its own).
    const ResultadoRestauracion deshecha = restaurarCopia(r.copiaAnterior, data.path());
    ASSERT_EQ(deshecha.estado, Estado::Restaurada) << deshecha.detalle.toStdString();
    EXPECT_EQ(contenido(), actual);
    EXPECT_EQ(deshecha.copiaAnterior, QDir(copias()).filePath("antes-de-restaurar-14-12-2026-03-30pm-2.zip"));
    EXPECT_EQ(QDir(copias()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"antes-de-restaurar-14-12-2026-03-30pm-2.zip", "antes-de-restaurar-14-12-2026-03-30pm.zip",
                           "copia.zip"}));

    // Without a backup folder to keep them in, nothing is replaced.
    const QString fuera = QDir(otra.path()).filePath("copia.zip");
    ASSERT_TRUE(QFile::copy(copia, fuera));
    ASSERT_TRUE(QDir(copias()).removeRecursively());
    escribir(copias(), "no es una carpeta");
    const QList<QByteArray> ahora = bytes();
    const ResultadoRestauracion rechazada = restaurarCopia(fuera, data.path());
    EXPECT_EQ(rechazada.estado, Estado::Rechazada);
    EXPECT_TRUE(rechazada.detalle.startsWith("No se pudo guardar antes la copia antes-de-restaurar-14-12-2026-03-30pm.zip "
                                             "de los archivos de datos actuales: No se puede crear la carpeta"))
        << rechazada.detalle.toStdString();
    EXPECT_EQ(bytes(), ahora);
    EXPECT_EQ(contenido(), actual);
    EXPECT_EQ(carpetaDatos(), QStringList({"Backup", "kelmora.db", "publico.db", "torven.lock"}));
}

// The values of the other program's rows in the open data files (its
// table "otro_programa", in either file).
QList<int> filasDelOtro(Database& db)
{
    QList<int> out;
    for (const char* esquema : {"main", "pub"})
        if (db.exists(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE name = 'otro_programa'").arg(esquema)))
            for (const Row& r : db.select(QStringLiteral("SELECT x FROM %1.otro_programa").arg(esquema)))
                out << static_cast<int>(r.integer("x"));
    std::sort(out.begin(), out.end());
    return out;
}

// From the copy of the files it replaces until the backup's files are in
// place, the restore holds both with its write lock, also while the user is
// asked whether to go on without that copy: another program that writes
// meanwhile is refused at once, never told its write is done and then
// loses it.  One that kept a file of before open and writes after the
// restore is refused too (that file is no longer in place).  A write once
// the backup's files are in place lands in them.
TEST_F(CopiaTest, AnotherProgramsWriteDuringTheRestoreIsRefusedOrKept)
{
    const QString copia = copiaHecha();
    const QStringList respaldo = contenido();
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    OtroEscritor otro;
    ASSERT_TRUE(otro.listo());
    // Where the copy of before cannot be made: a file in place of its folder.
    escribir(QDir(otra.path()).filePath("no-es-carpeta"), "un archivo");
    int valor = 0;
    for (const bool sinCopia : {false, true}) {
        SCOPED_TRACE(sinCopia ? "restored without the copy of before" : "with the copy of before");
        OtroEscritor conArchivoAnterior;
        ASSERT_TRUE(conArchivoAnterior.listo());
        struct Intento {
            std::string cuando;
            int valor;
            QString resultado;
        };
        std::vector<Intento> intentos;
        // Tried at each step from the copy of before to the opening of the
        // backup's files: a write of a row into each file, without waiting.
        bool probar = false;
        const auto intentar = [&](const QString& cuando) {
            if (!probar)
                return;
            // The backup's main file has left the passing folder: it is in place.
            const bool enLugar = !QFileInfo::exists(QDir(carpetaNuevos(data.path())).filePath("kelmora.db"));
            for (const char* f : {"kelmora.db", "publico.db"}) {
                ++valor;
                intentos.push_back({cuando.toStdString() + (enLugar ? " (in place)" : ""), valor,
                                    otro.grabar(enDatos(f), valor)});
            }
        };
        setPuntoDeCorte([&](const char* que) {
            intentar(QString::fromLatin1(que));
            return false;
        });
        int preguntas = 0;
        const ResultadoRestauracion r = restaurarCopia(
            copia, data.path(),
            [&](const QString& paso, qint64, qint64) {
                if (paso == "Guardando los archivos de datos actuales" && !probar) {
                    probar = true;
                    ASSERT_TRUE(conArchivoAnterior.abrir(enDatos("kelmora.db")));
                }
                if (paso == "Actualizando los archivos de datos")
                    probar = false;
                intentar(paso);
            },
            sinCopia ? QDir(otra.path()).filePath("no-es-carpeta/x.zip") : QString(),
            [&](const QString&) {
                ++preguntas;
                intentar("the question");
                return true;
            });
        setPuntoDeCorte({});
        ASSERT_EQ(r.estado, Estado::Restaurada) << r.detalle.toStdString();
        EXPECT_EQ(preguntas, sinCopia ? 1 : 0);
        EXPECT_EQ(r.copiaAnterior.isEmpty(), sinCopia);
        EXPECT_EQ(contenido(), respaldo);
        // Every write told done is in the backup's files; every one before
        // they were in place was refused.
        QList<int> grabados;
        int rechazados = 0;
        for (const Intento& i : intentos) {
            SCOPED_TRACE(i.cuando);
            if (i.resultado == "grabado") {
                EXPECT_NE(i.cuando.find("(in place)"), std::string::npos);
                grabados << i.valor;
            } else {
                EXPECT_EQ(i.resultado, "rechazado: database is locked");
                ++rechazados;
            }
        }
        EXPECT_GT(rechazados, 10);
        EXPECT_EQ(filasDelOtro(db()), grabados);
        // The file of before, still open in the other program, takes no write.
        EXPECT_EQ(conArchivoAnterior.grabar("-", ++valor), "rechazado: attempt to write a readonly database");
        EXPECT_EQ(filasDelOtro(db()), grabados);
        EXPECT_EQ(carpetaDatos(), QStringList({"Backup", "kelmora.db", "publico.db", "torven.lock"}));
        finalizarPrograma();
        ASSERT_EQ(start(), ResultadoInicio::Listo);
        EXPECT_EQ(contenido(), respaldo);
    }
}

// A restore checks the files of the backup whole before it puts them in
// place, and notes them as checked: the opening that follows takes the
// note instead of checking them again.  Here the note stands for a check
// that a damaged page would fail.
TEST_F(CopiaTest, FilesNotedAsCheckedOpenWithoutASecondCheck)
{
    finalizarPrograma();
    {
        QFile f(enDatos("kelmora.db"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2 / 4096 * 4096);
        f.write(QByteArray(4096, '\x55'));
    }
    EXPECT_THROW(openDataFiles(data.path()), ArchivoDanado);
    anotarArchivosRevisados(data.path());
    EXPECT_EQ(openDataFiles(data.path()), AperturaDatos::Abiertos);
    Database::instance().close();
}

// The archive is made from the data files themselves, both held for
// reading until it is complete: another program's write tried at any
// moment of it is refused, and the archive holds the files as they were
// when the backup began.
TEST_F(CopiaTest, NothingIsWrittenWhileTheBackupCompressesTheFiles)
{
    const QStringList antes = contenido();
    crearCarpetaCopias(data.path());
    OtroEscritor otro;
    ASSERT_TRUE(otro.listo());
    int intentos = 0;
    QStringList resultados;
    const QString copia = QDir(copias()).filePath("copia.zip");
    const QString falla = hacerCopia(copia, [&](const QString& paso, qint64 hecho, qint64 total) {
        if (paso != "Comprimiendo")
            return;
        for (const char* f : {"kelmora.db", "publico.db"})
            resultados << QStringLiteral("%1 at %2 of %3: %4").arg(f).arg(hecho).arg(total).arg(otro.grabar(enDatos(f), ++intentos));
    });
    ASSERT_TRUE(falla.isEmpty()) << falla.toStdString();
    // Tried from the first block of the first file to the last of the second.
    EXPECT_GT(intentos, 6);
    for (const QString& r : resultados)
        EXPECT_TRUE(r.endsWith(": rechazado: database is locked")) << r.toStdString();
    EXPECT_EQ(filasDelOtro(db()), QList<int>());
    EXPECT_EQ(contenido(), antes);
    // Nothing passing beside the data files.
    EXPECT_EQ(carpetaDatos(), QStringList({"Backup", "kelmora.db", "publico.db", "torven.lock"}));
    insertarEscuela({{"ds_Nombre", "ESCUELA DESPUES"}});
    ASSERT_EQ(restaurarCopia(copia, data.path()).estado, Estado::Restaurada);
    EXPECT_EQ(contenido(), antes);
}

// An archive that fails is removed; where even that fails (a folder that
// lets files be made but not removed), the message names what was left.
TEST_F(CopiaTest, AnIncompleteArchiveThatCannotBeRemovedIsNamed)
{
    QDir carpeta(QDir(otra.path()).filePath("sin-borrar"));
    ASSERT_TRUE(carpeta.mkpath("."));
    const int fd = ::open(QFile::encodeName(carpeta.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    int marcas = 0;
    const bool soloAgregar = ::ioctl(fd, FS_IOC_GETFLAGS, &marcas) == 0 &&
                             (marcas |= FS_APPEND_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &marcas) == 0);
    if (!soloAgregar) {
        ::close(fd);
        GTEST_SKIP() << "the file system keeps no append-only folders";
    }
    const QString falla = escribirZip(carpeta.filePath("copia.zip"), {{enDatos("kelmora.db"), "kelmora.db"},
                                                                      {enDatos("no-esta.db"), "publico.db"}});
    marcas &= ~FS_APPEND_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &marcas);
    ::close(fd);
    const QStringList quedan = carpeta.entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(quedan.size(), 1);
    EXPECT_TRUE(quedan.first().startsWith(".copia.zip.")) << quedan.first().toStdString();
    EXPECT_TRUE(falla.startsWith("No se puede leer")) << falla.toStdString();
    EXPECT_TRUE(falla.endsWith("\nNo se pudo borrar el archivo incompleto " + carpeta.filePath(quedan.first()) +
                               ": bórrelo."))
        << falla.toStdString();
}

TEST_F(CopiaTest, ABackupLeavesNothingWhenItFails)
{
    crearCarpetaCopias(data.path());
    const QStringList antes = contenido();
    // A destination folder that is not there.
    const QString falla = hacerCopia(QDir(copias()).filePath("no-hay/copia.zip"));
    EXPECT_FALSE(falla.isEmpty());
    EXPECT_EQ(QDir(copias()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(carpetaDatos(), QStringList({"Backup", "kelmora.db", "publico.db", "torven.lock"}));
    // An existing archive is never replaced.
    const QString copia = copiaHecha();
    const QByteArray hecha = leer(copia);
    EXPECT_FALSE(hacerCopia(copia).isEmpty());
    EXPECT_EQ(leer(copia), hecha);
    // Not inside a transaction: compaction cannot run there.
    {
        Transaction tx(db());
        EXPECT_FALSE(hacerCopia(QDir(copias()).filePath("otra.zip")).isEmpty());
    }
    EXPECT_FALSE(QFile::exists(QDir(copias()).filePath("otra.zip")));
    EXPECT_EQ(contenido(), antes);
}

}  // namespace
