// The archive layer: a zip it writes is whole (the system's unzip tests it)
// or absent, an archive made by the zip tool reads back, entry names that
// leave their folder are told apart, and an entry over its limit is cut
// off with nothing left on disk.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

#include "platform/Archivador.h"

using namespace torven;

namespace {

// If the file cannot be opened, this returns an empty array, so an absent output compares as empty
// contents and does not fail here.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing ASSERT in this void helper returns from the helper only; the calling test goes on.
void escribir(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// Waits with no time limit. It returns -1 when the program did not finish normally, including when
// it never started; otherwise it returns the program's exit code.
int correr(const QString& programa, const QStringList& args, const QString& carpeta = {})
{
    QProcess p;
    if (!carpeta.isEmpty())
        p.setWorkingDirectory(carpeta);
    p.start(programa, args);
    if (!p.waitForFinished(-1))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Every entry of an archive: name and contents.
QList<QPair<QString, QByteArray>> entradas(const QString& archivo, const QString& carpeta)
{
    QList<QPair<QString, QByteArray>> out;
    // Copies each entry in turn to e1, e2, … in carpeta with a 1 GiB room (1 << 30), then reads
    // each copy back. Once siguiente returns false, the error must be empty, which tells a clean
    // end apart from a failed read.
    LectorArchivo l(archivo);
    EXPECT_TRUE(l.abierto()) << l.error().toStdString();
    int n = 0;
    while (l.siguiente()) {
        const QString destino = QDir(carpeta).filePath(QStringLiteral("e%1").arg(++n));
        EXPECT_TRUE(l.esArchivo());
        EXPECT_TRUE(l.copiarA(destino, 1 << 30)) << l.error().toStdString();
        out.append({l.nombre(), leer(destino)});
    }
    EXPECT_TRUE(l.error().isEmpty()) << l.error().toStdString();
    return out;
}

class ArchivadorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // 3 << 20 = 3,145,728 bytes of zeros, with every seventh byte set to its index mod 251, so
        // the contents are not uniform and a misplaced block changes them.
        grande = QByteArray(3 << 20, '\0');
        for (int i = 0; i < grande.size(); i += 7)
            grande[i] = char(i % 251);
        escribir(ruta("kelmora.db"), grande);
        // The second file is 12 bytes long, which is why the total in the progress checks is
        // grande.size() + 12.
        escribir(ruta("publico.db"), "voucher file");
    }
    QString ruta(const QString& n) const { return QDir(dir.path()).filePath(n); }
    // Hidden files and folders are listed too, so any leftover temporary file or folder beside the
    // archive makes a comparison fail.
    QStringList nombres() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot); }

    QTemporaryDir dir;
    QByteArray grande;
};

TEST_F(ArchivadorTest, AZipWrittenIsWholeAndReadsBack)
{
    QList<qint64> avance;
    const QString zip = ruta("copia.zip");
    ASSERT_EQ(escribirZip(zip, {{ruta("kelmora.db"), "kelmora.db"}, {ruta("publico.db"), "publico.db"}},
                          [&](qint64 hecho, qint64 total) {
                              // The total is the sum of the input sizes, 3,145,728 + 12 =
                              // 3,145,740. The last report must reach it, and the reports must
                              // never go down.
                              EXPECT_EQ(total, grande.size() + 12);
                              avance << hecho;
                          }),
              QString());
    ASSERT_FALSE(avance.isEmpty());
    EXPECT_EQ(avance.last(), grande.size() + 12);
    EXPECT_TRUE(std::is_sorted(avance.begin(), avance.end()));
    // Readable by its owner only.
    EXPECT_FALSE(QFile::permissions(zip) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                            QFileDevice::WriteOther));
    // No passing file is left beside it.
    EXPECT_EQ(nombres(), QStringList({"copia.zip", "kelmora.db", "publico.db"}));

    // The system's unzip finds it sound (scripts/setup.sh installs it).
    EXPECT_EQ(correr("unzip", {"-tq", zip}), 0);
    QTemporaryDir fuera;
    const auto e = entradas(zip, fuera.path());
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0].first, "kelmora.db");
    EXPECT_EQ(e[0].second, grande);
    EXPECT_EQ(e[1].first, "publico.db");
    EXPECT_EQ(e[1].second, "voucher file");

    // Never over an existing file.
    const QByteArray antes = leer(zip);
    // Writing to a path that already exists must return an error text and leave the bytes as they
    // were.
    EXPECT_FALSE(escribirZip(zip, {{ruta("publico.db"), "publico.db"}}).isEmpty());
    EXPECT_EQ(leer(zip), antes);
}

TEST_F(ArchivadorTest, AFailedWriteLeavesNoArchive)
{
    // Both failures happen after writing has begun or been attempted: the second input is missing,
    // or the target folder does not exist. Either way the folder listing must be exactly the two
    // inputs.
    const struct {
        const char* caso;
        QString destino;
        std::vector<ArchivoAComprimir> archivos;
    } casos[] = {
        {"a file that cannot be read", ruta("a.zip"), {{ruta("kelmora.db"), "kelmora.db"}, {ruta("falta.db"), "falta.db"}}},
        {"a folder that does not exist", ruta("no/hay/a.zip"), {{ruta("kelmora.db"), "kelmora.db"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_FALSE(escribirZip(c.destino, c.archivos).isEmpty());
        EXPECT_EQ(nombres(), QStringList({"kelmora.db", "publico.db"}));
    }
}

TEST_F(ArchivadorTest, AnArchiveOfTheZipToolReads)
{
    // -j stores the entries without their folder, so their names come back as plain file names.
    ASSERT_EQ(correr("zip", {"-q", "-j", ruta("hecha.zip"), ruta("kelmora.db"), ruta("publico.db")}), 0);
    QTemporaryDir fuera;
    const auto e = entradas(ruta("hecha.zip"), fuera.path());
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0], qMakePair(QStringLiteral("kelmora.db"), grande));
    EXPECT_EQ(e[1], qMakePair(QStringLiteral("publico.db"), QByteArray("voucher file")));
}

TEST_F(ArchivadorTest, WhatIsNoArchiveIsRefused)
{
    // The text starts with the zip signature letters but is no archive. Together with an empty
    // file and a missing one, either opening or the first siguiente must fail, and the error must
    // be set.
    escribir(ruta("texto.zip"), "PK not really an archive");
    escribir(ruta("vacio.zip"), "");
    for (const QString& n : {ruta("texto.zip"), ruta("vacio.zip"), ruta("no-existe.zip")}) {
        SCOPED_TRACE(n.toStdString());
        LectorArchivo l(n);
        EXPECT_FALSE(l.abierto() && l.siguiente());
        EXPECT_FALSE(l.error().isEmpty());
    }
    // A zip cut short.
    ASSERT_EQ(escribirZip(ruta("c.zip"), {{ruta("kelmora.db"), "kelmora.db"}}), QString());
    // Only the first 4000 bytes of an archive holding 3 MiB are kept, so the entry's data runs
    // out. The copy must fail or report an error, and no salida file may remain.
    escribir(ruta("corta.zip"), leer(ruta("c.zip")).left(4000));
    LectorArchivo l(ruta("corta.zip"));
    bool copiado = true;
    if (l.abierto() && l.siguiente())
        copiado = l.copiarA(ruta("salida"), 1 << 30);
    EXPECT_FALSE(copiado && l.error().isEmpty());
    EXPECT_FALSE(QFile::exists(ruta("salida")));
}

// An entry whose bytes kept do not fit in the room given is refused as a
// disk without room; one that its first bytes cut gives the bytes before
// the cut, whatever follows them, and only those count against the room.
TEST_F(ArchivadorTest, AnEntryWithoutRoomLeavesNothingAndACutOneGivesWhatPrecedesTheCut)
{
    ASSERT_EQ(escribirZip(ruta("c.zip"), {{ruta("kelmora.db"), "kelmora.db"}}), QString());
    // cortar(en) builds a check that expects the entry's first 100 bytes and sets tomar to en, the
    // number of bytes to keep.
    const auto cortar = [](qint64 en) {
        return [en](const QByteArray& c, qint64& tomar) {
            EXPECT_EQ(c.size(), 100);
            tomar = en;
            return QString();
        };
    };
    const struct {
        const char* caso;
        qint64 lugar;
        LectorArchivo::RevisarComienzo primeros;
        bool ok;
        bool sinLugar;
        qint64 tomado;   // the file's size when ok
    } casos[] = {
        {"within", grande.size(), {}, true, false, grande.size()},
        {"one byte short", grande.size() - 1, {}, false, true, 0},
        {"cut by its first bytes", 1 << 30, cortar(1000), true, false, 1000},
        {"cut, room for what is kept only", 1000, cortar(1000), true, false, 1000},
        {"cut in its last block", grande.size(), cortar(grande.size() - 1), true, false, grande.size() - 1},
        {"cut beyond its length", grande.size(), cortar(grande.size() + 4096), true, false, grande.size()},
        {"cut beyond the room", 500, cortar(1000), false, true, 0},
        {"refused by its first bytes", 1 << 30, [](const QByteArray&, qint64&) { return QStringLiteral("no es esto"); },
         false, false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        LectorArchivo l(ruta("c.zip"));
        ASSERT_TRUE(l.siguiente());
        // The size comes from the entry before any copying and must equal the stored file's size.
        ASSERT_EQ(l.tamano().value_or(-1), grande.size());
        EXPECT_EQ(l.copiarA(ruta("salida"), c.lugar, c.primeros), c.ok);
        // ENOSPC is expected only where the bytes kept exceed the room: 3,145,728 bytes in
        // 3,145,727 of room, or 1000 kept in 500. A cut past the length (size + 4096) keeps the
        // whole file.
        EXPECT_EQ(l.errnoDisco() == ENOSPC, c.sinLugar);
        EXPECT_EQ(QFile::exists(ruta("salida")), c.ok);
        if (c.ok) {
            EXPECT_EQ(leer(ruta("salida")), grande.left(c.tomado));
        }
        // Removed between cases, so the exists check of the next case cannot see an earlier
        // output.
        QFile::remove(ruta("salida"));
    }
}

TEST(NombreDentroDeCarpeta, PathsThatLeaveTheFolderAreToldApart)
{
    const struct {
        const char* nombre;
        bool dentro;
    } casos[] = {
        {"kelmora.db", true},     {"sub/kelmora.db", true}, {"a..b.db", true},     {"./kelmora.db", true},
        {"../kelmora.db", false}, {"/etc/passwd", false},   {"..", false},         {"sub/../../x", false},
        {"..\\x.db", false},      {"\\x.db", false},        {"C:\\x.db", false},   {"c:x.db", false},
        {"", false},
    };
    // The cases are plain ASCII, so fromLatin1 turns them into the same text.
    for (const auto& c : casos)
        EXPECT_EQ(nombreDentroDeCarpeta(QString::fromLatin1(c.nombre)), c.dentro) << c.nombre;
}

}  // namespace
