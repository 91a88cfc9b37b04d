// The data folder at start-up: damaged files, a file missing beside the
// other, what the program leaves readable to others, older files beside
// current ones, and an upgrade that fails at any statement.

#include <QDirIterator>
#include <QElapsedTimer>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

#include "Discos.h"
#include "TextoDelUsuario.h"
#include "app/StartupFixture.h"
#include "maintenance/CopiaSeguridad.h"
#include "platform/Archivador.h"
#include "platform/Archivos.h"
#include "shell/DataFiles.h"
#include "shell/OlderFiles.h"

using namespace torven;
using torven::test::StartupTest;

namespace {

QByteArray leer(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void sobrescribir(const QString& path, qint64 desde, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(desde));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

int modo(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 0777);
}

class DataFolderTest : public StartupTest {
protected:
    QString archivo(const char* nombre) const { return QDir(data.path()).filePath(QString::fromLatin1(nombre)); }
    // Both files of the folder, as they are now.
    QString foto()
    {
        if (openDataFiles(data.path()) != AperturaDatos::Abiertos)
            return QStringLiteral("<no abiertos>");
        const QString s = test::snapshot(db());
        closeDataFiles();
        return s;
    }
    // A start while another program holds a data file: it waits its while,
    // tells only that another program is using the files, offers no
    // restore, and writes nothing (both files and the folder's names as
    // they were, the other program's journal included).
    void inicioRechazadoPorEstarEnUso()
    {
        const QByteArray principal = leer(archivo("kelmora.db"));
        const QByteArray publico = leer(archivo("publico.db"));
        const QStringList carpeta = QDir(data.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_EQ(start(), ResultadoInicio::Fallido);
        EXPECT_GE(reloj.elapsed(), Database::kEsperaOcupado - 100);
        ASSERT_EQ(MessageService::shown().size(), 1u) << MessageService::lastText().toStdString();
        EXPECT_EQ(MessageService::shown().front().text,
                  "ERROR: Otro programa está usando los archivos de datos de la carpeta " +
                      QDir::toNativeSeparators(data.path()) + ": ciérrelo y vuelva a intentar.\nEl sistema se cerrará.");
        EXPECT_EQ(MessageService::shown().front().buttons, MsgButtons::Ok);
        EXPECT_FALSE(db().isOpen());
        EXPECT_EQ(leer(archivo("kelmora.db")), principal);
        EXPECT_EQ(leer(archivo("publico.db")), publico);
        EXPECT_EQ(QDir(data.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), carpeta);
        MessageService::clear();
    }
    // A first start, a school and a voucher, and the end of the program.
    void primerInicioConDatos()
    {
        ASSERT_EQ(start(), ResultadoInicio::Listo);
        db().insert("INSERT INTO UnidadAportante (ds_Nombre) VALUES ('ESCUELA UNO')");
        db().exec("INSERT INTO Boleta (id, ds_Nombre) VALUES (1, 'ESCUELA UNO')");
        finalizarPrograma();
        MessageService::clear();
    }
};

TEST_F(DataFolderTest, ADamagedFileStopsTheStartNamingItAndNothingIsWritten)
{
    struct Caso {
        const char* nombre;
        const char* archivo;
        std::function<qint64(qint64 tamano)> donde;   // where the damage goes
    };
    const Caso casos[] = {
        {"page 1 of the main file", "kelmora.db", [](qint64) { return qint64(0); }},
        {"a page inside the main file", "kelmora.db", [](qint64 t) { return (t / 4096 / 2) * 4096; }},
        {"a page of the voucher file", "publico.db", [](qint64) { return qint64(2 * 4096); }},
        {"page 1 of the voucher file", "publico.db", [](qint64) { return qint64(0); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir fresh;
        data.swap(fresh);
        primerInicioConDatos();
        const QString danado = archivo(c.archivo);
        sobrescribir(danado, c.donde(QFileInfo(danado).size()), QByteArray(4096, '\x55'));
        const QByteArray principal = leer(archivo("kelmora.db"));
        const QByteArray publico = leer(archivo("publico.db"));

        std::optional<test::DetallesAnotados> detalles(std::in_place);
        EXPECT_EQ(start(), ResultadoInicio::Fallido);
        // The technical text went to the standard error output, each of its
        // lines marked, so that the output reads line by line.
        const QStringList salida = detalles->salida();
        detalles.reset();
        EXPECT_FALSE(test::DetallesAnotados::marcadas(salida).isEmpty());
        for (const QString& l : salida) {
            if (l.contains("***") || l.contains("Page ") || l.contains("PRAGMA")) {
                EXPECT_TRUE(l.startsWith("TORVEN: ")) << l.toStdString();
            }
        }
        ASSERT_EQ(MessageService::shown().size(), 1u);
        const QString texto = MessageService::lastText();
        EXPECT_TRUE(texto.startsWith(QStringLiteral("ERROR: El archivo de datos %1 está dañado").arg(c.archivo)))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains("copia de seguridad"));
        EXPECT_EQ(texto.count(QDir::toNativeSeparators(danado)), 1) << texto.toStdString();
        EXPECT_FALSE(db().isOpen());
        // Nothing written: both files as they were, nothing made beside them.
        EXPECT_EQ(leer(archivo("kelmora.db")), principal);
        EXPECT_EQ(leer(archivo("publico.db")), publico);
        EXPECT_EQ(QDir(data.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList({"kelmora.db", "publico.db", "torven.lock", "torven.revisado"}));
        EXPECT_TRUE(tomarInstancia(data.path()));
        liberarInstancia();
    }
}

// A data file another program holds (a database browser, a copying tool:
// it reads the file alone, or is writing it with its journal beside it) is
// not damaged: the start waits its while, then tells only that another
// program is using the files, offers no restore and writes nothing.  Once
// the other program lets go, the next start works as usual.  Whether the
// week's full check is due or not.
TEST_F(DataFolderTest, AFileInUseByAnotherProgramIsNeverCalledDamaged)
{
    const struct {
        const char* archivo;
        const char* modo;
        bool escribe;
        bool revisionDebida;
    } casos[] = {
        {"kelmora.db", "EXCLUSIVE", false, true},  {"kelmora.db", "EXCLUSIVE", false, false},
        {"publico.db", "EXCLUSIVE", false, true},  {"publico.db", "EXCLUSIVE", false, false},
        {"kelmora.db", "IMMEDIATE", true, true},   {"publico.db", "IMMEDIATE", true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.archivo) + " " + c.modo + (c.revisionDebida ? ", check due" : ""));
        QTemporaryDir fresh;
        data.swap(fresh);
        primerInicioConDatos();
        if (c.revisionDebida) {
            ASSERT_TRUE(QFile::remove(archivo("torven.revisado")));
        }
        test::OtroPrograma otro(archivo(c.archivo), c.modo, c.escribe);
        ASSERT_TRUE(otro.listo());
        EXPECT_EQ(QFileInfo::exists(archivo(c.archivo) + "-journal"), c.escribe);
        inicioRechazadoPorEstarEnUso();

        otro.soltar();
        ASSERT_EQ(start(), ResultadoInicio::Listo) << MessageService::lastText().toStdString();
        EXPECT_TRUE(MessageService::shown().empty());
        EXPECT_EQ(count("UnidadAportante WHERE ds_Nombre = 'ESCUELA UNO'"), 1);
        finalizarPrograma();
    }
}

// Another program in the middle of its commit of a data file has written
// the file's first page, with the new page count, but not yet the pages
// that grow the file: for that moment a sound file looks cut.  The start
// reads a file's size only while it holds the file's read lock, so it
// waits its while and tells only that the files are in use, whether the
// week's full check is due or not, and writes nothing; once the commit
// has ended, the start works with what the other program wrote.
TEST_F(DataFolderTest, AFileAnotherProgramIsCommittingIsNeverCalledDamaged)
{
    for (const char* nombre : {"kelmora.db", "publico.db"})
        for (const bool revisionDebida : {false, true}) {
            SCOPED_TRACE(std::string(nombre) + (revisionDebida ? ", check due" : ""));
            QTemporaryDir fresh;
            data.swap(fresh);
            primerInicioConDatos();
            // What the other program's commit leaves: the file grown by a table of its own.
            QTemporaryDir aparte;
            const QString despues = QDir(aparte.path()).filePath(QStringLiteral("despues.db"));
            ASSERT_TRUE(QFile::copy(archivo(nombre), despues));
            {
                sqlite3* h = nullptr;
                ASSERT_EQ(sqlite3_open(QFile::encodeName(despues).constData(), &h), SQLITE_OK);
                const int rc = sqlite3_exec(h,
                                            "CREATE TABLE otro_programa (x);"
                                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                                            "INSERT INTO otro_programa SELECT randomblob(4000) FROM n;",
                                            nullptr, nullptr, nullptr);
                sqlite3_close(h);
                ASSERT_EQ(rc, SQLITE_OK);
            }
            ASSERT_GT(QFileInfo(despues).size(), QFileInfo(archivo(nombre)).size());
            if (revisionDebida) {
                ASSERT_TRUE(QFile::remove(archivo("torven.revisado")));
            }
            test::CommitAMedias otro(archivo(nombre), leer(despues));
            ASSERT_TRUE(otro.listo());
            ASSERT_FALSE(faltaDeTamanoEn(archivo(nombre)).isEmpty());   // it looks cut now
            inicioRechazadoPorEstarEnUso();

            otro.terminar();
            ASSERT_EQ(start(), ResultadoInicio::Listo) << MessageService::lastText().toStdString();
            EXPECT_TRUE(MessageService::shown().empty());
            EXPECT_EQ(count("UnidadAportante WHERE ds_Nombre = 'ESCUELA UNO'"), 1);
            EXPECT_EQ(count(QStringLiteral("%1.otro_programa").arg(nombre == std::string("kelmora.db") ? "main" : "pub")), 40);
            finalizarPrograma();
        }
}

// A file whose size is not a whole number of pages (cut, or grown, by a
// byte): SQLite's check of the pages it has may pass (a short last page
// reads as zeros), yet what the cut bytes held is lost.  A file cut by a
// whole page has fewer pages than its header counts.  Either way the start
// says why the file is incomplete, and changes nothing.
TEST_F(DataFolderTest, AFileCutShortIsTakenAsDamaged)
{
    struct Caso {
        const char* archivo;
        qint64 corte;           // bytes cut from the end (added when negative; 0: all but the first page)
        const char* porque;     // part of the reason given
    };
    const Caso casos[] = {{"kelmora.db", 0, "tiene 1 página y su encabezado dice"},   // all but its first page
                          {"kelmora.db", 1, "no es un número entero de páginas de 4096 bytes"},
                          {"publico.db", 1, "no es un número entero de páginas de 4096 bytes"},
                          {"kelmora.db", -1, "no es un número entero de páginas de 4096 bytes"},
                          {"kelmora.db", 4096, "su encabezado dice"},
                          {"publico.db", 4096, "su encabezado dice"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.archivo) + " less " + std::to_string(c.corte));
        QTemporaryDir fresh;
        data.swap(fresh);
        primerInicioConDatos();
        const QString cortado = archivo(c.archivo);
        ASSERT_TRUE(QFile::resize(cortado, c.corte == 0 ? 4096 : QFileInfo(cortado).size() - c.corte));
        const QByteArray principal = leer(archivo("kelmora.db"));
        const QByteArray publico = leer(archivo("publico.db"));

        EXPECT_EQ(start(), ResultadoInicio::Fallido);
        ASSERT_EQ(MessageService::shown().size(), 1u);
        const ShownMessage& m = MessageService::shown().front();
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("ERROR: El archivo de datos %1 está dañado").arg(c.archivo)))
            << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QString::fromUtf8(c.porque)) && m.text.contains("el archivo está incompleto"))
            << m.text.toStdString();
        // The file's full path, once.
        EXPECT_EQ(m.text.count(QDir::toNativeSeparators(cortado)), 1) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains("¿Desea restaurar ahora una copia de seguridad?"));
        EXPECT_EQ(m.buttons, MsgButtons::YesNo);
        EXPECT_FALSE(db().isOpen());
        EXPECT_EQ(leer(archivo("kelmora.db")), principal);
        EXPECT_EQ(leer(archivo("publico.db")), publico);
    }
}

// Pages beyond the header's count, as a compaction ended before it
// shortened the file leaves them: SQLite reads the file by its header, so
// the file is sound and the program starts with its data as they were.
TEST_F(DataFolderTest, AFileLongerByWholePagesStartsWithItsData)
{
    for (const char* f : {"kelmora.db", "publico.db"}) {
        SCOPED_TRACE(f);
        QTemporaryDir fresh;
        data.swap(fresh);
        primerInicioConDatos();
        const QString antes = foto();
        // Six pages more: what the file's own first pages held (a page of
        // the compaction's leftovers looks like any other page).
        const QByteArray bytes = leer(archivo(f));
        sobrescribir(archivo(f), bytes.size(), bytes.left(6 * 4096));

        ASSERT_EQ(start(), ResultadoInicio::Listo) << MessageService::lastText().toStdString();
        EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
        finalizarPrograma();
        EXPECT_EQ(foto(), antes);
    }
}

// Everything a backup, or the writing of the clean-end stamp, cut short
// leaves in the folders: gone at the next start; what is the user's stays.
TEST_F(DataFolderTest, WhatABackupOrACleanEndCutShortLeftIsGoneAtTheNextStart)
{
    primerInicioConDatos();
    const QDir dir(data.path());
    ASSERT_TRUE(crearCarpetaCopias(data.path()));
    const QDir copias(carpetaCopias(data.path()));
    const std::vector<ArchivoAComprimir> datos{{archivo("kelmora.db"), "kelmora.db"}, {archivo("publico.db"), "publico.db"}};
    ASSERT_EQ(escribirZip(copias.filePath("guardada.zip"), datos), "");
    // An earlier release's backup passing folder holding SQLite's copies of both files.
    ASSERT_TRUE(crearCarpetaPrivada(dir.filePath(kCarpetaCopiando)));
    for (const char* f : {"kelmora.db", "publico.db"})
        ASSERT_TRUE(QFile::copy(archivo(f), dir.filePath(kCarpetaCopiando + "/" + f)));
    // Complete archives not yet renamed: in the backup folder, and in the
    // data folder (where a backup goes when that folder cannot be made).
    ASSERT_EQ(escribirZip(copias.filePath("cortada.zip"), datos), "");
    ASSERT_TRUE(QFile::rename(copias.filePath("cortada.zip"), copias.filePath(".cortada.zip.a1B2c3")));
    ASSERT_EQ(escribirZip(archivo("otra.zip"), datos), "");
    ASSERT_TRUE(QFile::rename(archivo("otra.zip"), archivo(".otra.zip.Zz9Yy8")));
    // The stamp's passing file.
    ASSERT_TRUE(QFile::copy(archivo("torven.revisado"), archivo("torven.revisado.qT3xZ9")));
    // The user's own files that only look alike.
    for (const QString& propio : {copias.filePath(".notas.zip"), copias.filePath(".cortada.zip.a1B2"), archivo("torven.revisado.viejo")}) {
        QFile f(propio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    ASSERT_EQ(start(), ResultadoInicio::Listo);
    EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
    const auto nombres = [](const QDir& d) { return d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name); };
    EXPECT_EQ(nombres(dir), QStringList({"Backup", "kelmora.db", "publico.db", "torven.lock", "torven.revisado",
                                         "torven.revisado.viejo"}));
    EXPECT_EQ(nombres(copias), QStringList({".cortada.zip.a1B2", ".notas.zip", "guardada.zip"}));
    EXPECT_EQ(count("UnidadAportante"), 1);
}

TEST_F(DataFolderTest, AFileMissingBesideTheOtherIsNamedAndMadeOnlyOnYes)
{
    struct Caso {
        const char* falta;
        const char* queda;
        bool si;
    };
    const Caso casos[] = {
        {"publico.db", "kelmora.db", false},
        {"kelmora.db", "publico.db", false},
        {"publico.db", "kelmora.db", true},
        {"kelmora.db", "publico.db", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.falta) + (c.si ? " yes" : " no"));
        QTemporaryDir fresh;
        data.swap(fresh);
        primerInicioConDatos();
        ASSERT_TRUE(QFile::remove(archivo(c.falta)));
        const QByteArray otro = leer(archivo(c.queda));
        if (c.si)
            MessageService::queueAnswer(MsgAnswer::Yes);   // without an answer the default is taken

        const ResultadoInicio r = start();
        ASSERT_EQ(MessageService::shown().size(), 1u);
        const ShownMessage& m = MessageService::shown().front();
        EXPECT_EQ(m.buttons, MsgButtons::YesNo);
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("ATENCION: No se encuentra el archivo de datos %1").arg(c.falta)))
            << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QString::fromLatin1(c.queda)));
        EXPECT_TRUE(m.text.contains(QStringLiteral("¿Desea iniciar el sistema con un archivo %1 nuevo y vacío?").arg(c.falta)));
        if (!c.si) {
            EXPECT_EQ(r, ResultadoInicio::Cancelado);
            EXPECT_FALSE(db().isOpen());
            EXPECT_FALSE(QFile::exists(archivo(c.falta)));
            EXPECT_EQ(leer(archivo(c.queda)), otro);
            EXPECT_TRUE(tomarInstancia(data.path()));   // the lock was let go
            liberarInstancia();
            continue;
        }
        ASSERT_EQ(r, ResultadoInicio::Listo);
        EXPECT_EQ(count("Version"), 1);
        EXPECT_EQ(count("mes"), 22);
        // What the kept file holds is still there; the new one is empty.
        const bool principalQueda = QLatin1String(c.queda) == QLatin1String("kelmora.db");
        EXPECT_EQ(count("UnidadAportante"), principalQueda ? 1 : 0);
        EXPECT_EQ(count("Boleta"), principalQueda ? 0 : 1);
        EXPECT_FALSE(QFileInfo::exists(QDir(data.path()).filePath(kCarpetaCreando)));
        EXPECT_FALSE(QFileInfo::exists(QDir(data.path()).filePath(kCarpetaCreado)));
        finalizarPrograma();
        MessageService::clear();
    }
}

TEST_F(DataFolderTest, LeftoversOfAnInterruptedCreationAreFinishedOrRedone)
{
    const QDir dir(data.path());
    // A build that never completed: thrown away, both files made anew.
    ASSERT_TRUE(dir.mkdir(kCarpetaCreando));
    {
        QFile f(dir.filePath(kCarpetaCreando + "/kelmora.db"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SQLite format 3");
    }
    // The leftover of an earlier release: files with a header and no table.
    {
        Database vacio;
        ASSERT_TRUE(crearArchivoPrivado(dir.filePath("kelmora.db")));
        ASSERT_TRUE(crearArchivoPrivado(dir.filePath("publico.db")));
        vacio.open(dir.path());
        vacio.exec("PRAGMA main.user_version = 1");   // a header on disk, no table
        vacio.close();
    }
    ASSERT_EQ(start(), ResultadoInicio::Listo);
    EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
    EXPECT_EQ(count("mes"), 22);
    EXPECT_FALSE(dir.exists(kCarpetaCreando));
    finalizarPrograma();
    ASSERT_TRUE(QFile::copy(dir.filePath("kelmora.db"), dir.filePath("sin-escuelas.db")));
    ASSERT_EQ(start(), ResultadoInicio::Listo);
    db().insert("INSERT INTO UnidadAportante (ds_Nombre) VALUES ('PRIMERA')");
    finalizarPrograma();

    // Complete files waiting to be moved in: the missing one is moved, the
    // file in place is never replaced.
    ASSERT_TRUE(dir.mkdir(kCarpetaCreado));
    ASSERT_TRUE(QFile::rename(dir.filePath("publico.db"), dir.filePath(kCarpetaCreado + "/publico.db")));
    ASSERT_TRUE(QFile::rename(dir.filePath("sin-escuelas.db"), dir.filePath(kCarpetaCreado + "/kelmora.db")));
    MessageService::clear();
    ASSERT_EQ(start(), ResultadoInicio::Listo);
    EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
    EXPECT_EQ(count("UnidadAportante"), 1);
    EXPECT_EQ(count("Version"), 1);
    EXPECT_FALSE(dir.exists(kCarpetaCreado));
}

TEST_F(DataFolderTest, EveryFileTheProgramWritesIsOwnerOnlyWhateverTheUmask)
{
    const mode_t antes = ::umask(0);
    const QString carpeta = QDir(data.path()).filePath("nueva/datos");
    const ResultadoInicio r = iniciarPrograma(carpeta, prog.path());
    ::umask(antes);
    ASSERT_EQ(r, ResultadoInicio::Listo);
    EXPECT_EQ(modo(carpeta), 0700);
    for (const char* f : {"kelmora.db", "publico.db", "torven.lock"})
        EXPECT_EQ(modo(QDir(carpeta).filePath(f)), 0600) << f;
    // The journals of a write to both files, while it is under way.
    ::umask(0);
    db().begin();
    db().insert("INSERT INTO DDJJ (nu_unidad) VALUES (1)");
    db().exec("INSERT INTO Boleta (id) VALUES (1)");
    const int journalPrincipal = modo(QDir(carpeta).filePath("kelmora.db-journal"));
    const int journalPublico = modo(QDir(carpeta).filePath("publico.db-journal"));
    db().commit();
    ::umask(antes);
    EXPECT_EQ(journalPrincipal, 0600);
    EXPECT_EQ(journalPublico, 0600);
}

TEST_F(DataFolderTest, AnOlderMainFileBesideACurrentVoucherFileGetsWhatItLacks)
{
    primerInicioConDatos();
    // The version record is current; the main file is of an older release.
    openDataFiles(data.path());
    db().exec("DROP TABLE TA_PlanClase");
    test::dropColumn(db(), "main", "TA_Plan", "cd_clase");
    test::dropColumn(db(), "main", "Plan", "dt_adhesion");
    closeDataFiles();

    ASSERT_EQ(start(), ResultadoInicio::Listo);
    EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
    EXPECT_EQ(count("TA_PlanClase"), 4);
    EXPECT_TRUE(ExisteCampo(dbPrincipal(), "Plan", "dt_adhesion"));
    EXPECT_EQ(db().scalar("SELECT cd_clase FROM TA_Plan WHERE cd_plan = 16")->toInt(), 2);
    EXPECT_EQ(count("UnidadAportante"), 1);
}

TEST_F(DataFolderTest, AnUpgradeThatFailsAtAnyStatementLeavesBothFilesAsTheyWere)
{
    openDataFiles(data.path());
    test::makeOlder(db());
    closeDataFiles();
    writeVersion("7\n1.10.0\n15/01/2027\n");   // a migration is due as well
    const QString antes = foto();

    int fallos = 0;
    for (int n = 0;; ++n) {
        SCOPED_TRACE(n);
        MessageService::clear();
        db().failAfter(n);
        const ResultadoInicio r = start();
        db().failAfter(-1);
        if (r == ResultadoInicio::Listo)
            break;
        ASSERT_EQ(r, ResultadoInicio::Fallido);
        ++fallos;
        ASSERT_EQ(MessageService::shown().size(), 1u);
        EXPECT_TRUE(MessageService::lastText().startsWith("ERROR: "));
        ASSERT_EQ(foto(), antes);
        ASSERT_LT(n, 2000);
    }
    EXPECT_GT(fallos, 50);   // the upgrade and the migration were each cut at every statement
    // The start that went through applied all of it.
    EXPECT_TRUE(dbPrincipal().hasColumnExact("TasaAdmin", "CD_BARRA2"));
    EXPECT_EQ(count("TA_PlanClase"), 4);
    EXPECT_EQ(db().scalar("SELECT ver_codext FROM Version")->toString(), "1.10.0");
    EXPECT_TRUE(ExisteTabla(dbPrincipal(), Database::kTablaControl));
    EXPECT_TRUE(ExisteTabla(dbPublico(), Database::kTablaControlPub));
}

}  // namespace
