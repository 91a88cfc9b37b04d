/*
 * Drives iniciarPrograma on the fixture's temporary data and program folders and checks what each
 * start leaves behind. A first start creates both data files and the version record, and older
 * files are upgraded and migrated. A second start leaves both files byte for byte, and the
 * single-instance lock refuses a second holder. Each broken step fails with a named message, and
 * each way the data folder can fail gives its exact sentence with the disk unchanged. Smaller
 * tests cover the background picture by screen size, Spanish standard buttons, the delivered
 * version file against the delivered record, and the Esperar wait.
 */
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSysInfo>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include "Discos.h"
#include "Entradas.h"
#include "platform/Archivos.h"
#include "shell/DataFiles.h"
#include "shell/Esperar.h"
#include "shell/OlderFiles.h"
#include "app/StartupFixture.h"

using namespace torven;
using torven::test::StartupTest;

namespace {

TEST_F(StartupTest, FirstStartOnAnEmptyDataFolder)
{
    ASSERT_EQ(start(), ResultadoInicio::Listo);
    EXPECT_TRUE(MessageService::shown().empty());
    EXPECT_TRUE(QFile::exists(QDir(data.path()).filePath("kelmora.db")));
    EXPECT_TRUE(QFile::exists(QDir(data.path()).filePath("publico.db")));
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(state().rutaManual, QDir(prog.path()).filePath("MTORVEN.pdf"));
    EXPECT_EQ(programFolder(), prog.path());
    // These come from the version.txt written in SetUp, 1 / 1.0.0 / 01/12/2026, the date read day
    // first into 2026-12-01.
    EXPECT_EQ(state().codigoVersion, 1);
    EXPECT_EQ(state().textoVersion, "1.0.0");
    EXPECT_EQ(state().fechaVersion, QDate(2026, 12, 1));
    // The same three values are stored in the first Version row.
    const auto v = db().first("SELECT * FROM Version");
    EXPECT_EQ(v->integer("ver_cod"), 1);
    EXPECT_EQ(v->text("ver_codext"), "1.0.0");
    EXPECT_EQ(v->date("ver_fechaUltAct"), QDate(2026, 12, 1));
    // Regional settings start with a day/month/year short date and a comma as decimal mark.
    EXPECT_EQ(ConfigReg::valor(ItemRegional::FechaCorta), "dd/MM/yyyy");
    EXPECT_EQ(ConfigReg::valor(ItemRegional::Decimal), ",");
}

TEST_F(StartupTest, OlderFilesAreUpgradedAndMigratedAndASecondStartChangesNothing)
{
    // Current files are made, rewritten into an older shape by makeOlder and closed, so the start
    // opens and upgrades them itself.
    openDataFiles(data.path());
    test::makeOlder(db());
    db().close();
    writeVersion("7\n1.10.0\n15/01/2027\n");   // newer than the delivered 1.0.0 of 01/12/2026

    ASSERT_EQ(start(), ResultadoInicio::Listo);
    EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
    // Checks cover a schema column added, a column retyped, then migrated data: four plan classes
    // and plan 16 moved into class 2.
    EXPECT_TRUE(dbPrincipal().hasColumnExact("TasaAdmin", "CD_BARRA2"));
    EXPECT_EQ(dbPrincipal().columnType("UnidadAportante", "nu_Prov_Vem"), "VARCHAR(5)");
    EXPECT_EQ(count("TA_PlanClase"), 4);
    EXPECT_TRUE(ExisteCampo(dbPrincipal(), "Plan", "dt_adhesion"));
    EXPECT_EQ(db().scalar("SELECT cd_clase FROM TA_Plan WHERE cd_plan = 16")->toInt(), 2);
    // The version record takes the newer text from version.txt.
    EXPECT_EQ(db().scalar("SELECT ver_codext FROM Version")->toString(), "1.10.0");
    // Ended before the snapshot so the lock and both files are free.
    finalizarPrograma();

    openDataFiles(data.path());
    const QString after = test::snapshot(db());
    db().close();
    // A start that finds nothing to change leaves both files as they lie
    // on disk (no write, no journal, no sync).
    auto bytes = [&](const char* name) {
        QFile f(QDir(data.path()).filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray principal = bytes(Database::kMainFile);
    const QByteArray publico = bytes(Database::kPublicFile);
    ASSERT_FALSE(principal.isEmpty());
    // The second start must change neither the logical snapshot nor a single byte of either file.
    ASSERT_EQ(start(), ResultadoInicio::Listo);
    EXPECT_EQ(test::snapshot(db()), after);
    EXPECT_TRUE(bytes(Database::kMainFile) == principal);
    EXPECT_TRUE(bytes(Database::kPublicFile) == publico);
}

TEST_F(StartupTest, ASecondInstanceIsToldAndOpensNothing)
{
    // Another running program holds the data folder.
    CerrojoExclusivo other;
    // A separate lock object in this process takes torven.lock first, as another running program
    // would.
    ASSERT_EQ(other.tomar(QDir(data.path()).filePath("torven.lock")), CerrojoExclusivo::Resultado::Tomado);

    // The refusal shows exactly one Ok information message and opens nothing, so kelmora.db is not
    // even created.
    EXPECT_EQ(start(), ResultadoInicio::YaAbierto);
    ASSERT_EQ(MessageService::shown().size(), 1u);
    const ShownMessage& m = MessageService::shown().front();
    EXPECT_EQ(m.text, "EL PROGRAMA YA ESTA ABIERTO, IR A LA BARRA DE INICIO Y UTILIZAR ESA INSTANCIA.");
    EXPECT_EQ(m.title, "MENSAJE");
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
    EXPECT_FALSE(db().isOpen());
    EXPECT_FALSE(QFile::exists(QDir(data.path()).filePath("kelmora.db")));

    // Once that program has ended, the next start goes on.
    other.soltar();
    MessageService::clear();
    EXPECT_EQ(start(), ResultadoInicio::Listo);
}

TEST_F(StartupTest, TheRunningInstanceIsUnaffectedByASecondStart)
{
    ASSERT_EQ(start(), ResultadoInicio::Listo);
    CerrojoExclusivo second;
    // While a started program holds the lock, a further take reports Ocupado; the open database
    // stays usable, 22 rows still read from mes.
    EXPECT_EQ(second.tomar(QDir(data.path()).filePath("torven.lock")), CerrojoExclusivo::Resultado::Ocupado);
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(count("mes"), 22);
}

TEST_F(StartupTest, ALockFileLeftBehindNeverLocksTheUserOut)
{
    // Whatever a program that died left in the lock file: nothing holds it.
    const QByteArray leftovers[] = {
        "",                                     // killed between creating and writing it
        "\x01\xff garbled \n\n\n\n",
        "2147483000\ntorven\n" + QSysInfo::machineHostName().toLocal8Bit() + "\n",   // an older release's form
        "1\ntorven\n" + QSysInfo::machineHostName().toLocal8Bit() + "\n",            // a live process id
    };
    // Each leftover overwrites the lock file and a start must still succeed, even the last naming
    // a live process id, so what the file says never decides who holds it.
    for (const QByteArray& text : leftovers) {
        SCOPED_TRACE(text.toStdString());
        QFile f(QDir(data.path()).filePath("torven.lock"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        MessageService::clear();
        EXPECT_EQ(start(), ResultadoInicio::Listo) << MessageService::lastText().toStdString();
        // Ended after each so the next text is written over a released lock.
        finalizarPrograma();
    }
}

TEST_F(StartupTest, AFailingStepIsNamedAndTheStartEndsCleanly)
{
    // Each case names the step, breaks it in the fresh data folder or in version.txt, and gives a
    // piece the error message must contain.
    struct Case {
        const char* name;
        std::function<void(StartupTest&)> arrange;
        const char* expectInMessage;
    };
    const std::vector<Case> cases = {
        {"version file missing", [](StartupTest& t) { QFile::remove(QDir(t.prog.path()).filePath("version.txt")); },
         "version.txt"},
        {"version code out of range", [](StartupTest& t) { t.writeVersion("256\n1.0.0\n01/12/2026\n"); }, "línea 1"},
        {"date not day/month/year", [](StartupTest& t) { t.writeVersion("1\n1.0.0\n2026-12-01\n"); }, "línea 3"},
        {"main file not a database",
         [](StartupTest& t) {
             QFile f(QDir(t.data.path()).filePath("kelmora.db"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // 4096 bytes of x make a file that is not a database.
             f.write(QByteArray(4096, 'x'));
         },
         "kelmora.db"},
        {"schema upgrade fails",
         [](StartupTest& t) {
             openDataFiles(t.data.path());
             // Dropping TA_Tasa makes the next start's schema upgrade fail.
             t.db().exec("DROP TABLE TA_Tasa");
             t.db().close();
         },
         "esquema"},
        {"version record without its row",
         [](StartupTest& t) {
             openDataFiles(t.data.path());
             // The Version table stays but loses its row.
             t.db().exec("DELETE FROM Version");
             t.db().close();
         },
         "Version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir fresh;
        // Swapping gives each case an empty data folder; the previous one moves into fresh and is
        // removed when fresh leaves scope at the iteration's end.
        data.swap(fresh);
        // Rewritten because earlier cases remove or alter version.txt in the unchanged program
        // folder.
        writeVersion("1\n1.0.0\n01/12/2026\n");
        MessageService::clear();
        c.arrange(*this);
        // Every failure shows exactly one message, prefixed ERROR: and naming the broken piece,
        // and leaves no database open.
        EXPECT_EQ(start(), ResultadoInicio::Fallido);
        ASSERT_EQ(MessageService::shown().size(), 1u);
        EXPECT_TRUE(MessageService::lastText().startsWith("ERROR: "));
        EXPECT_TRUE(MessageService::lastText().contains(QString::fromUtf8(c.expectInMessage)))
            << MessageService::lastText().toStdString();
        EXPECT_FALSE(db().isOpen());
        // The lock was released: another start may take it.
        EXPECT_TRUE(tomarInstancia(data.path()));
        // Released again so the next case's start can take the lock.
        liberarInstancia();
    }
}

// Everything under `carpeta`, each entry with its kind, rights and owner,
// a file with its bytes and a link with what it points to.
QStringList huella(const QString& carpeta)
{
    QStringList h;
    test::cadaEntrada(carpeta, [&](const QString& ruta, const QString& relativa, const struct stat& st) {
        // Mode in octal and owner id, so a change of rights or owner between two fingerprints
        // shows.
        QString linea = relativa + QStringLiteral(" %1 %2").arg(st.st_mode, 0, 8).arg(st.st_uid);
        if (S_ISLNK(st.st_mode))
            linea += " -> " + QFileInfo(ruta).symLinkTarget();
        QFile f(ruta);
        // Only regular files are opened and hashed with SHA-256; a FIFO or device is listed by
        // mode and owner alone.
        if (S_ISREG(st.st_mode) && f.open(QIODevice::ReadOnly))
            linea += " " + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
        h << linea;
    });
    // Sorted so the walking order of cadaEntrada does not matter.
    h.sort();
    return h;
}

// The data folder or its lock file that cannot be made or used, data files
// that cannot be written, and a first creation on a disk too small: the
// start says why, in a sentence naming the data folder (or the folder or
// file in the way), ends cleanly and changes nothing on the disk.
TEST_F(StartupTest, AStartStepOnTheDataFolderThatFailsSaysWhy)
{
    // Every case lives under arriba, later mounted as a small disk; carpeta is the data folder
    // inside it and otra a sibling for the link cases.
    QTemporaryDir arriba;
    const QString carpeta = QDir(arriba.path()).filePath("datos");
    const QString bloqueo = QDir(carpeta).filePath("torven.lock");
    const QString otra = QDir(arriba.path()).filePath("otra");
    // Expected messages show paths with native separators.
    const QString c = QDir::toNativeSeparators(carpeta);
    const QString a = QDir::toNativeSeparators(arriba.path());
    const QString sinBloqueo = "ERROR: No se puede crear el archivo de bloqueo en la carpeta de datos.\n";
    const QString bloqueoSinAbrir = "ERROR: No se puede abrir el archivo de bloqueo de la carpeta de datos.\n";
    const QString sinCarpeta = "ERROR: No se puede crear la carpeta de datos " + c + ".\n";
    const QString sinGrabar = "ERROR: El sistema no puede grabar en la carpeta de datos.\n";
    // Builds the sentence for something other than the lock in its place, e.g. otraCosa("una
    // carpeta") for a directory named torven.lock.
    const auto otraCosa = [&](const QString& que) {
        return "En la carpeta " + c + ", torven.lock es " + que +
               ", y no el archivo de bloqueo del sistema: quítelo y vuelva a iniciar el sistema.";
    };
    // Data files and the lock file as a start leaves them, the data files
    // copied into the data folder with the rights a row gives them.
    QTemporaryDir hechos;
    // Data files made by a normal opening, closed so they can be copied.
    ASSERT_EQ(openDataFiles(hechos.path()), AperturaDatos::Abiertos);
    db().close();
    // Makes carpeta with an owner-only read/write lock file and copies both data files in, each
    // read-only or read/write by its flag, so the lock is usable but the files may not be.
    const auto archivosDeDatos = [&](bool principalSoloLectura, bool publicoSoloLectura) {
        ASSERT_TRUE(QDir().mkpath(carpeta));
        ASSERT_TRUE(QFile(bloqueo).open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile::setPermissions(bloqueo, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        for (const auto& [f, soloLectura] : {std::pair{"kelmora.db", principalSoloLectura}, {"publico.db", publicoSoloLectura}}) {
            const QString destino = QDir(carpeta).filePath(f);
            ASSERT_TRUE(QFile::copy(QDir(hechos.path()).filePath(f), destino));
            ASSERT_TRUE(QFile::setPermissions(destino, soloLectura ? QFileDevice::ReadOwner
                                                                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
    };
    // Without a small mounted disk the remount and read-only cases cannot run, so the whole test
    // is skipped.
    if (!test::discoChico(arriba.path(), 1024))
        GTEST_SKIP() << "this system does not let a test mount a small disk";
    // The guard unmounts arriba on every way out of the test, failed assertions included.
    const auto desmontar = qScopeGuard([&] { test::desmontar(arriba.path()); });
    // soloLectura asks the loop to make the disk read-only after preparing; datos, when set, is
    // started on instead of carpeta.
    const struct {
        const char* caso;
        std::function<void()> preparar;
        QString texto;
        bool soloLectura = false;
        QString datos = {};   // the data folder started on, when not `carpeta`
    } casos[] = {
        {"the disk read-only", [] {},
         sinCarpeta + "El disco de la carpeta " + a + " es de solo lectura: no se puede escribir en él.", true},
        {"no permission for the folder above", [&] { ASSERT_TRUE(QFile::setPermissions(arriba.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner)); },
         sinCarpeta + "No hay permiso para escribir en la carpeta " + a + "."},
        {"a file in place of the data folder", [&] { ASSERT_TRUE(QFile(carpeta).open(QIODevice::WriteOnly)); },
         sinCarpeta + "En lugar de la carpeta " + c + " hay un archivo con ese nombre."},
        {"a file in place of the folder above the data folder", [&] { ASSERT_TRUE(QFile(carpeta).open(QIODevice::WriteOnly)); },
         "ERROR: No se puede crear la carpeta de datos " + QDir::toNativeSeparators(QDir(carpeta).filePath("datos")) +
             ".\nEn lugar de la carpeta " + c + " hay un archivo con ese nombre.",
         false, QDir(carpeta).filePath("datos")},
        {"a link to nothing in place of the data folder", [&] { ASSERT_TRUE(QFile::link("/no-hay/datos", carpeta)); },
         sinCarpeta + "La carpeta " + c + " es un enlace a una carpeta que no existe."},
        {"the data folder read-only",
         [&] {
             ASSERT_TRUE(QDir().mkpath(carpeta));
             ASSERT_TRUE(QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
         },
         sinBloqueo + "No hay permiso para escribir en la carpeta " + c + "."},
        {"a folder in place of the lock file", [&] { ASSERT_TRUE(QDir().mkpath(bloqueo)); },
         sinBloqueo + otraCosa("una carpeta")},
        {"a link to nothing in place of the lock file",
         [&] {
             ASSERT_TRUE(QDir().mkpath(carpeta));
             ASSERT_TRUE(QFile::link("/no-hay/torven.lock", bloqueo));
         },
         sinBloqueo + otraCosa("un enlace a un archivo que no existe")},
        // Following the link would make its file in the other folder.
        {"a link to a file not yet made in another folder in place of the lock file",
         [&] {
             ASSERT_TRUE(QDir().mkpath(carpeta));
             ASSERT_TRUE(QDir().mkpath(otra));
             ASSERT_TRUE(QFile::link(QDir(otra).filePath("torven.lock"), bloqueo));
         },
         sinBloqueo + otraCosa("un enlace a un archivo que no existe")},
        {"a link to a file of another folder in place of the lock file",
         [&] {
             ASSERT_TRUE(QDir().mkpath(carpeta));
             ASSERT_TRUE(QDir().mkpath(otra));
             QFile f(QDir(otra).filePath("torven.lock"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("otro");
             f.close();
             ASSERT_TRUE(QFile::link(f.fileName(), bloqueo));
         },
         sinBloqueo + otraCosa("un enlace a otro archivo")},
        {"a socket in place of the lock file",
         [&] {
             ASSERT_TRUE(QDir().mkpath(carpeta));
             // A zeroed address keeps the path terminated; its length is checked against sun_path
             // before the copy so it stays inside.
             sockaddr_un donde{};
             donde.sun_family = AF_UNIX;
             const QByteArray ruta = QFile::encodeName(bloqueo);
             ASSERT_LT(ruta.size(), qsizetype(sizeof donde.sun_path));
             std::memcpy(donde.sun_path, ruta.constData(), ruta.size());
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(s, 0);
             // Binding leaves a socket file at the lock path, which stays after the descriptor is
             // closed.
             EXPECT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&donde), sizeof donde), 0);
             ::close(s);
         },
         sinBloqueo + otraCosa("un socket (un punto de conexión entre programas)")},
        {"a FIFO in place of the lock file",
         [&] {
             ASSERT_TRUE(QDir().mkpath(carpeta));
             // A named pipe with owner read/write at the lock path.
             ASSERT_EQ(::mkfifo(QFile::encodeName(bloqueo).constData(), 0600), 0);
         },
         sinBloqueo + otraCosa("una tubería con nombre (FIFO)")},
        {"a device in place of the lock file",
         [&] {
             ASSERT_TRUE(QDir().mkpath(carpeta));
             // A character device node at the lock path.
             ASSERT_EQ(::mknod(QFile::encodeName(bloqueo).constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
         },
         sinBloqueo + otraCosa("un archivo especial de dispositivo")},
        // Left by a start as another user (with sudo, say).
        {"a lock file of another user",
         [&] {
             ASSERT_TRUE(QDir().mkpath(carpeta));
             ASSERT_TRUE(QFile(bloqueo).open(QIODevice::WriteOnly));
             ASSERT_TRUE(QFile::setPermissions(bloqueo, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
             // Hands the lock file to another user and group id, so the start finds a lock it does
             // not own.
             ASSERT_EQ(::chown(QFile::encodeName(bloqueo).constData(), 65534, 65534), 0);
         },
         bloqueoSinAbrir + "El archivo de bloqueo torven.lock de la carpeta " + c +
             " pertenece a otro usuario (nobody): quítelo y vuelva a iniciar el sistema, o inicie el sistema como "
             "ese usuario."},
        {"a lock file the user may not write",
         [&] {
             ASSERT_TRUE(QDir().mkpath(carpeta));
             ASSERT_TRUE(QFile(bloqueo).open(QIODevice::WriteOnly));
             // The owner may read but not write the lock file.
             ASSERT_TRUE(QFile::setPermissions(bloqueo, QFileDevice::ReadOwner));
         },
         bloqueoSinAbrir + "No hay permiso para escribir en el archivo de bloqueo torven.lock de la carpeta " + c +
             ": quítelo y vuelva a iniciar el sistema."},
        {"no free file entry for the lock file",
         [&] {
             ASSERT_TRUE(QDir().mkpath(carpeta));
             // Remounts with so few file entries that no new file fits; two is tried first, three
             // if the disk refuses it.
             ASSERT_TRUE(::mount("tmpfs", QFile::encodeName(arriba.path()).constData(), "tmpfs", MS_REMOUNT,
                                 "nr_inodes=2") == 0 ||
                         ::mount("tmpfs", QFile::encodeName(arriba.path()).constData(), "tmpfs", MS_REMOUNT,
                                 "nr_inodes=3") == 0);
         },
         sinBloqueo + "No hay lugar en el disco de la carpeta " + c + "."},
        // The folder takes new files: without this every later write
        // would fail.
        {"kelmora.db the user may not write", [&] { archivosDeDatos(true, false); },
         sinGrabar + "No hay permiso para escribir en el archivo de datos kelmora.db de la carpeta " + c + "."},
        {"both data files the user may not write", [&] { archivosDeDatos(true, true); },
         sinGrabar + "No hay permiso para escribir en los archivos de datos kelmora.db y publico.db de la carpeta " + c +
             "."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Each row restores full owner rights and a roomy entry count, then empties arriba, so no
        // row sees another's leftovers.
        ASSERT_TRUE(QFile::setPermissions(arriba.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(arriba.path()).constData(), "tmpfs", MS_REMOUNT, "nr_inodes=1000"), 0);
        for (const QFileInfo& e : QDir(arriba.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            ASSERT_TRUE(e.isDir() && !e.isSymLink() ? QDir(e.filePath()).removeRecursively() : QFile::remove(e.filePath()));
        caso.preparar();
        // Held in an optional so the read-only state is scoped to this row.
        std::optional<test::SoloLectura> soloLectura;
        if (caso.soloLectura) {
            soloLectura.emplace(arriba.path());
            ASSERT_TRUE(soloLectura->hecho());
        }
        // Fingerprint taken after preparing and before starting; equality afterwards proves the
        // start changed nothing on the disk.
        const QStringList antes = huella(arriba.path());
        MessageService::clear();
        ResultadoInicio resultado;
        {
            test::ComoUsuario usuario;
            // The start runs inside the ComoUsuario scope, which ends before the checks.
            resultado = iniciarPrograma(caso.datos.isEmpty() ? carpeta : caso.datos, prog.path());
        }
        EXPECT_EQ(resultado, ResultadoInicio::Fallido);
        // A start that went on is ended, so that the next row starts afresh.
        if (resultado != ResultadoInicio::Fallido)
            finalizarPrograma();
        // Every message ends with the sentence that the program will close, after the row's own
        // text.
        EXPECT_EQ(MessageService::lastText(), caso.texto + "\nEl sistema se cerrará.");
        EXPECT_FALSE(db().isOpen());
        EXPECT_EQ(huella(arriba.path()), antes);
    }

    // The first creation on a disk too small names the data folder, not
    // the work folder the files are built in.
    ASSERT_TRUE(QFile::setPermissions(arriba.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // The data folder is removed so the next start creates everything anew.
    ASSERT_TRUE(QDir(carpeta).removeRecursively());
    // A 64k size holds the lock file but, as the checks below expect, not the data files being
    // built.
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(arriba.path()).constData(), "tmpfs", MS_REMOUNT, "size=64k,nr_inodes=1000"), 0);
    MessageService::clear();
    EXPECT_EQ(iniciarPrograma(carpeta, prog.path()), ResultadoInicio::Fallido);
    EXPECT_TRUE(MessageService::lastText().endsWith("\nNo hay lugar en el disco de la carpeta " + c +
                                                    ".\nEl sistema se cerrará."))
        << MessageService::lastText().toStdString();
    // Nothing half made in place (the next start throws the build away).
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList({"torven.lock"}));
}

TEST_F(StartupTest, PictureByScreenSize)
{
    const struct {
        int w, h;
        const char* picture;
    } cases[] = {
        {1280, 720, "Logos/FBlue-1280x720.jpg"},   {1281, 720, "Logos/FBlue-1366x768.jpg"},
        {1280, 721, "Logos/FBlue-1366x768.jpg"},   {1366, 768, "Logos/FBlue-1366x768.jpg"},
        {1367, 768, "Logos/FBlue-1920x1080.jpg"},  {1366, 769, "Logos/FBlue-1920x1080.jpg"},
        {1920, 1080, "Logos/FBlue-1920x1080.jpg"}, {1921, 1080, "Logos/Blue-1920x1080.jpg"},
        {1920, 1081, "Logos/Blue-1920x1080.jpg"},  {2560, 1440, "Logos/Blue-1920x1080.jpg"},
        {1024, 768, "Logos/FBlue-1366x768.jpg"},   {1280, 800, "Logos/FBlue-1920x1080.jpg"},
        {800, 600, "Logos/FBlue-1280x720.jpg"},
    };
    // Cases sit on each edge: one pixel past 1280x720 in either side takes 1366x768, one past
    // 1366x768 takes FBlue 1920x1080, one past 1920x1080 takes Blue; 1024x768 fits 1366x768, while
    // 800 rows of 1280x800 exceed 768.
    for (const auto& c : cases)
        EXPECT_EQ(fondoPorPantalla(c.w, c.h), QString::fromLatin1(c.picture)) << c.w << "x" << c.h;
    // Every picture the choice can name is delivered.
    for (const char* p : {"Logos/FBlue-1280x720.jpg", "Logos/FBlue-1366x768.jpg", "Logos/FBlue-1920x1080.jpg",
                          "Logos/Blue-1920x1080.jpg", "Logos/Blue-1280x720.jpg"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(TORVEN_SOURCE_DIR "/program/") + p)) << p;
}

TEST_F(StartupTest, StandardButtonsReadInSpanish)
{
    // The toolkit's Spanish translations must load; the ampersand is dropped because a button text
    // may carry a mnemonic marker.
    ASSERT_TRUE(instalarTraduccionesQt());
    QMessageBox box(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), QString::fromUtf8("Sí"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "No");
}

TEST_F(StartupTest, DeliveredVersionFileMatchesTheDeliveredRecord)
{
    // The version.txt in the source tree and the Version row of a newly made data file must agree
    // on code, text and date.
    const VersionFile v = leerVersionTxt(QStringLiteral(TORVEN_SOURCE_DIR "/program/version.txt"));
    QTemporaryDir d;
    openDataFiles(d.path());
    const auto row = db().first("SELECT * FROM Version");
    EXPECT_EQ(v.codigo, row->integer("ver_cod"));
    EXPECT_EQ(v.texto, row->text("ver_codext"));
    EXPECT_EQ(v.fecha, row->date("ver_fechaUltAct"));
    db().close();
}

}  // namespace

namespace {

TEST(EsperarTest, WaitsWhileTheWindowsKeepWorking)
{
    bool fired = false;
    // A 50 ms single-shot fires only if events are processed, so fired proves Esperar keeps the
    // event loop running through its 0.2 s wait; 195 ms allows 5 ms under 200.
    QTimer::singleShot(50, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    Esperar(0.2f);
    EXPECT_GE(t.elapsed(), 195);
    EXPECT_TRUE(fired);
}

}  // namespace
