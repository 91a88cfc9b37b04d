// The backup, restore and removal windows driven as a user would, the road
// through all three from the main menu, and the restore offered when
// start-up finds a damaged data file.  With TORVEN_PICTURES set the windows
// are also saved as pictures.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include "Discos.h"
#include "TextoDelUsuario.h"
#include "Ventanas.h"
#include "app/MenuPrincipal.h"
#include "app/Wiring.h"
#include "maintenance/CopiaFixture.h"
#include "maintenance/FotoVentana.h"
#include "maintenance/VentanasCopia.h"
#include "platform/DiscoConFallas.h"
#include "shell/WindowRegistry.h"

using namespace torven;
using namespace torven::test;

namespace {

class VentanasCopiaTest : public CopiaTest {
protected:
    static ShownMessage ultimo() { return MessageService::shown().empty() ? ShownMessage{} : MessageService::shown().back(); }
    static QStringList items(const QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Clicks the entry of that name, as a user picks an archive.
    static void elegir(QListWidget* l, const QString& nombre)
    {
        const QList<QListWidgetItem*> it = l->findItems(nombre, Qt::MatchExactly);
        ASSERT_EQ(it.size(), 1) << nombre.toStdString();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(it.first()).center());
        ASSERT_TRUE(it.first()->isSelected());
    }
    static void escribirEn(QLineEdit* caja, const QString& texto)
    {
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Delete);
        QTest::keyClicks(caja, texto);
    }
    // The program ended, its files moved onto a disk of their own mounted
    // over the data folder (64 MiB), and started again on them; false
    // where the system does not let a test mount one.
    bool datosEnDiscoPropio()
    {
        finalizarPrograma();
        if (!moverADiscoChico(data.path(), 64 << 10))
            return false;
        EXPECT_EQ(start(), ResultadoInicio::Listo) << MessageService::lastText().toStdString();
        return true;
    }
    // Restores the archive `nombre` of `carpeta` through the window,
    // answering Yes to each question.
    void restaurarDesde(const QString& carpeta, const QString& nombre)
    {
        Restore w;
        activar(&w);
        elegirCarpeta(carpeta);
        clic(&w, "CambiarDir1");
        elegir(w.File1, nombre);
        MessageService::queueAnswer(MsgAnswer::Yes);
        MessageService::queueAnswer(MsgAnswer::Yes);
        clic(&w, "Aceptar");
    }
    // The next folder dialog chooses `carpeta`.
    static void elegirCarpeta(const QString& carpeta)
    {
        MessageService::queueWindow([carpeta](QDialog* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            EXPECT_NE(fd, nullptr);
            if (!fd)
                return int(QDialog::Rejected);
            EXPECT_EQ(d->objectName(), "ElegirCarpeta");
            fd->setDirectory(carpeta);
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(VentanasCopiaTest, TheBackupWindowChecksTheNameAndMakesTheArchive)
{
    Clock::set(QDateTime(QDate(2023, 3, 5), QTime(9, 7)));
    QDir(copias()).removeRecursively();
    Backup w;
    activar(&w);
    EXPECT_EQ(w.windowTitle(), "Backup de la Base de Datos");
    EXPECT_TRUE(QFileInfo(copias()).isDir());   // made when the window opens
    EXPECT_EQ(w.txtFilenameDest->text(), "kelmora-05-03-2023-09-07am.zip");
    EXPECT_EQ(QDir::fromNativeSeparators(w.Dir1->text()), data.path());
    EXPECT_EQ(QDir::fromNativeSeparators(w.Dir2->text()), copias());
    EXPECT_EQ(items(w.File1), QStringList({"kelmora.db", "publico.db"}));
    EXPECT_TRUE(w.Aceptar->isEnabled());

    const struct {
        const char* nombre;
        const char* mensaje;
    } malos[] = {
        {"", "Atención: Escriba el nombre del fichero destino."},
        {"../fuera", "Atención: El nombre del fichero destino no puede contener \"/\", \"\\\" ni \"..\"."},
        {"copia.rar", "Atención: Las copias se generan en formato .zip"},
    };
    for (const auto& m : malos) {
        SCOPED_TRACE(m.nombre);
        escribirEn(w.txtFilenameDest, QString::fromLatin1(m.nombre));
        clic(&w, "Aceptar");
        EXPECT_TRUE(ultimo().text.startsWith(QString::fromUtf8(m.mensaje))) << ultimo().text.toStdString();
        EXPECT_EQ(ultimo().title, "Torven");
        EXPECT_EQ(w.txtFilenameDest->text(), QString::fromLatin1(m.nombre));   // left as typed
        EXPECT_EQ(QDir(copias()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    escribirEn(w.txtFilenameDest, "lunes");
    clic(&w, "Aceptar");
    EXPECT_EQ(ultimo().text, textoCopiaGenerada());
    EXPECT_EQ(ultimo().title, "Torven");
    EXPECT_EQ(ultimo().icon, MsgIcon::Exclamation);
    EXPECT_EQ(QDir(copias()).entryList(QDir::Files | QDir::Hidden), QStringList({"lunes.zip"}));
    EXPECT_EQ(correr("unzip", {"-tq", QDir(copias()).filePath("lunes.zip")}), 0);
    EXPECT_TRUE(w.Aceptar->isEnabled());
    EXPECT_TRUE(w.Salir->isEnabled());
    EXPECT_TRUE(w.isVisible());   // the window stays for another backup

    clic(&w, "Aceptar");
    EXPECT_EQ(ultimo().text, "Atención: El archivo ya había sido generado");

    // Another destination chosen through the folder dialog.
    elegirCarpeta(otra.path());
    clic(&w, "CambiarDir2");
    EXPECT_EQ(QDir::fromNativeSeparators(w.Dir2->text()), otra.path());
    clic(&w, "Aceptar");
    EXPECT_EQ(ultimo().text, textoCopiaGenerada());
    EXPECT_TRUE(QFile::exists(QDir(otra.path()).filePath("lunes.zip")));
}

TEST_F(VentanasCopiaTest, TheRestoreWindowPutsTheChosenBackupBack)
{
    copiaHecha("a.zip");
    const QStringList antes = contenido();
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    copiaHecha("b.zip");
    archivoCon("x", "");
    QFile::copy(QDir(otra.path()).filePath("x"), QDir(copias()).filePath("notas.txt"));

    Restore w;
    activar(&w);
    EXPECT_EQ(w.windowTitle(), "Restauracion de las Bases de Datos");
    EXPECT_EQ(QDir::fromNativeSeparators(w.Dir1->text()), copias());
    EXPECT_EQ(items(w.File1), QStringList({"a.zip", "b.zip"}));
    EXPECT_EQ(QDir::fromNativeSeparators(w.Dir2->text()), data.path());
    EXPECT_FALSE(w.Dir2->isEnabled());
    EXPECT_EQ(items(w.File2), QStringList({"kelmora.db", "publico.db"}));

    clic(&w, "Aceptar");
    EXPECT_EQ(ultimo().text, "Atención: El archivo de Back-up no esta disponible o no ha sido seleccionado");
    EXPECT_EQ(ultimo().title, "Torven");
    EXPECT_EQ(ultimo().icon, MsgIcon::Exclamation);

    elegir(w.File1, "a.zip");
    // While the restore runs (its progress window lets events through) the
    // buttons are off: neither a second run nor closing the window.
    bool durante = false;
    QTimer::singleShot(0, &w, [&] {
        durante = true;
        EXPECT_FALSE(w.Aceptar->isEnabled());
        EXPECT_FALSE(w.Salir->isEnabled());
        EXPECT_FALSE(w.CambiarDir1->isEnabled());
        const size_t vistos = MessageService::shown().size();
        w.Aceptar_Click();
        w.Salir->click();
        EXPECT_EQ(MessageService::shown().size(), vistos);
        EXPECT_TRUE(w.isVisible());
    });
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(&w, "Aceptar");
    EXPECT_TRUE(durante);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(ultimo().text.startsWith(textoCopiaRestaurada())) << ultimo().text.toStdString();
    EXPECT_EQ(ultimo().title, "Torven");
    EXPECT_EQ(contenido(), antes);
    EXPECT_TRUE(w.Aceptar->isEnabled());

    // An archive of another folder that is no backup: refused, nothing changed.
    archivoCon("ajena.zip", "no es una copia");
    elegirCarpeta(otra.path());
    clic(&w, "CambiarDir1");
    EXPECT_EQ(items(w.File1), QStringList({"ajena.zip"}));
    elegir(w.File1, "ajena.zip");
    const QList<QByteArray> archivos = bytes();
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(&w, "Aceptar");
    EXPECT_TRUE(ultimo().text.startsWith("ERROR: No se pudo restaurar la copia de seguridad ajena.zip.\r\n"))
        << ultimo().text.toStdString();
    EXPECT_TRUE(ultimo().text.endsWith("Los archivos de datos quedaron como estaban."));
    EXPECT_EQ(bytes(), archivos);
    EXPECT_EQ(contenido(), antes);
}

// A restore whose last step fails on the disk, the commit that updates the
// restored files: told naming the data folder, in the user's words (no
// statement, no library's English), the files as they were.
TEST_F(VentanasCopiaTest, ARestoreWhoseCommitFailsIsToldInTheUsersWords)
{
    copiaHecha("a.zip");
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    // A newer program: the restored files are updated to it, in one commit
    // over both files.
    writeVersion("2\n1.1.0\n02/12/2026\n");
    const QStringList antes = contenido();
    Restore w;
    activar(&w);
    elegir(w.File1, "a.zip");
    DiscoConFallas disco;
    disco.armar(FallaDisco::BorrarDiario);
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(&w, "Aceptar");
    ASSERT_TRUE(disco.fallo());
    disco.desarmar();
    const QString t = ultimo().text;
    EXPECT_EQ(t, "ERROR: No se pudo restaurar la copia de seguridad a.zip.\r\nFalló el disco de la carpeta " +
                     QDir::toNativeSeparators(data.path()) +
                     ": no se pudo leer o escribir en él.\r\nSe volvió a los archivos de datos que había antes; "
                     "quedaron como estaban.");
    EXPECT_TRUE(esTextoDelUsuario(t));
    EXPECT_EQ(contenido(), antes);
}

// The restore asks first, naming the backup and its date, with No as the
// answer Enter gives; a restore is undone by restoring the copy it kept.
TEST_F(VentanasCopiaTest, TheRestoreAsksFirstAndCanBeUndone)
{
    Clock::set(QDateTime(QDate(2026, 12, 14), QTime(15, 30)));
    const QString a = copiaHecha("a.zip");
    {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 1), QTime(9, 5)), QFileDevice::FileModificationTime));
    }
    const QStringList respaldo = contenido();
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    db().exec("DELETE FROM Boleta");
    const QStringList actual = contenido();
    const QList<QByteArray> archivos = bytes();

    Restore w;
    activar(&w);
    elegir(w.File1, "a.zip");
    MessageService::clear();
    clic(&w, "Aceptar");   // nothing queued: the box takes the answer Enter gives
    ASSERT_EQ(MessageService::shown().size(), 1u);   // the question, nothing after it
    EXPECT_EQ(ultimo().text,
              "Atención: Los archivos de datos del sistema serán reemplazados por los de la copia de seguridad "
              "\"a.zip\" del 01/12/2026 09:05.\r\nAntes se guardarán los archivos actuales en la copia "
              "\"antes-de-restaurar-14-12-2026-03-30pm.zip\" de la carpeta " +
                  QDir::toNativeSeparators(copias()) + ": restaurándola se deshace este cambio.\r\nDesea Continuar ?");
    EXPECT_EQ(ultimo().title, "Torven");
    EXPECT_EQ(ultimo().buttons, MsgButtons::YesNo);
    EXPECT_EQ(ultimo().answer, MsgAnswer::No);
    EXPECT_EQ(bytes(), archivos);
    EXPECT_EQ(contenido(), actual);
    EXPECT_EQ(items(w.File1), QStringList({"a.zip"}));

    const QString guardada =
        "\r\nLos archivos de datos que había antes quedaron guardados en la copia \"antes-de-restaurar-14-12-2026-03-30pm.zip\".";
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(&w, "Aceptar");
    EXPECT_EQ(ultimo().text, textoCopiaRestaurada() + guardada);
    EXPECT_EQ(contenido(), respaldo);
    EXPECT_EQ(items(w.File1), QStringList({"a.zip", "antes-de-restaurar-14-12-2026-03-30pm.zip"}));

    // Undone by restoring the kept copy.
    elegir(w.File1, "antes-de-restaurar-14-12-2026-03-30pm.zip");
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(&w, "Aceptar");
    EXPECT_TRUE(ultimo().text.startsWith(textoCopiaRestaurada())) << ultimo().text.toStdString();
    EXPECT_EQ(contenido(), actual);
    EXPECT_EQ(items(w.File1), QStringList({"a.zip", "antes-de-restaurar-14-12-2026-03-30pm-2.zip",
                                           "antes-de-restaurar-14-12-2026-03-30pm.zip"}));
}

// The copy of the files replaced cannot be made (here the backup folder
// cannot be made; a full disk or a file that cannot be read whole do the
// same): the restore says why and asks whether to go on without it, No
// (the answer Enter gives) changing nothing and Sí restoring.
TEST_F(VentanasCopiaTest, ARestoreWhoseCopyOfTheFilesCannotBeMadeAsksWhetherToGoOnWithoutIt)
{
    Clock::set(QDateTime(QDate(2026, 12, 15), QTime(1, 28)));
    const QString a = copiaHecha("a.zip");
    ASSERT_TRUE(QFile::rename(a, QDir(otra.path()).filePath("a.zip")));
    const QStringList respaldo = contenido();
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    db().exec("DELETE FROM Boleta");
    const QStringList actual = contenido();
    const QList<QByteArray> archivos = bytes();
    ASSERT_TRUE(QDir(copias()).removeRecursively());
    escribir(copias(), "no es una carpeta");

    Restore w;
    activar(&w);
    elegirCarpeta(otra.path());
    clic(&w, "CambiarDir1");
    elegir(w.File1, "a.zip");
    const QString porque = "Atención: No se pudo guardar antes la copia antes-de-restaurar-15-12-2026-01-28am.zip de "
                           "los archivos de datos actuales: No se puede crear la carpeta " +
                           QDir::toNativeSeparators(copias()) + ".";
    const QString pregunta = porque +
                             "\r\nSi restaura sin esa copia, los datos actuales se perderán y la restauración no se "
                             "podrá deshacer.\r\nDesea restaurar sin guardar antes los datos actuales ?";
    MessageService::clear();
    MessageService::queueAnswer(MsgAnswer::Yes);   // replace the files; then Enter on the second question
    clic(&w, "Aceptar");
    ASSERT_EQ(MessageService::shown().size(), 2u);   // the two questions, nothing after them
    EXPECT_EQ(ultimo().text, pregunta);
    EXPECT_EQ(ultimo().title, "Torven");
    EXPECT_EQ(ultimo().icon, MsgIcon::Exclamation);
    EXPECT_EQ(ultimo().buttons, MsgButtons::YesNo);
    EXPECT_EQ(ultimo().defaultAnswer, MsgAnswer::No);
    EXPECT_EQ(ultimo().answer, MsgAnswer::No);
    EXPECT_EQ(bytes(), archivos);
    EXPECT_EQ(contenido(), actual);
    EXPECT_EQ(carpetaDatos(), QStringList({"Backup", "kelmora.db", "publico.db", "torven.lock"}));
    EXPECT_TRUE(w.Aceptar->isEnabled());

    MessageService::clear();
    MessageService::queueAnswer(MsgAnswer::Yes);
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(&w, "Aceptar");
    ASSERT_EQ(MessageService::shown().size(), 3u);
    EXPECT_EQ(MessageService::shown().at(1).text, pregunta);
    EXPECT_EQ(ultimo().text, textoCopiaRestaurada() +
                                 "\r\nNo se guardó ninguna copia de los archivos de datos que había antes.");
    EXPECT_EQ(contenido(), respaldo);
    EXPECT_EQ(carpetaDatos(), QStringList({"Backup", "kelmora.db", "publico.db", "torven.lock"}));
    EXPECT_EQ(items(w.File1), QStringList({"a.zip"}));
}

// Another program holds a data file (a database browser writing it, its
// journal beside the file, or reading it alone): the restore and the backup
// wait their while, then tell that another program is using the files and
// touch neither file, nor the other program's journal; the restore offers
// no road around it.  A lock let go within that while is waited for.
TEST_F(VentanasCopiaTest, TheRestoreAndTheBackupTouchNoFileAnotherProgramHolds)
{
    Clock::set(QDateTime(QDate(2026, 12, 15), QTime(10, 5)));
    copiaHecha("a.zip");
    const QStringList respaldo = contenido();
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    const QStringList actual = contenido();
    const QString enUso = "Otro programa está usando los archivos de datos de la carpeta " +
                          QDir::toNativeSeparators(data.path()) + ": ciérrelo y vuelva a intentar.";
    const QString lunes = QDir(copias()).filePath("lunes.zip");
    const struct {
        const char* archivo;
        const char* modo;
        bool escribe;
    } casos[] = {{"kelmora.db", "IMMEDIATE", true}, {"kelmora.db", "EXCLUSIVE", false}, {"publico.db", "IMMEDIATE", true}};
    Restore restaurar;
    activar(&restaurar);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.archivo) + " " + c.modo);
        OtroPrograma otro(enDatos(c.archivo), c.modo, c.escribe);
        ASSERT_TRUE(otro.listo());
        const QList<QByteArray> archivos = bytes();
        const QStringList carpeta = carpetaDatos();
        const QStringList enCopias = QDir(copias()).entryList(QDir::Files);
        ASSERT_EQ(carpeta.contains(QString::fromLatin1(c.archivo) + "-journal"), c.escribe);

        elegir(restaurar.File1, "a.zip");
        MessageService::clear();
        MessageService::queueAnswer(MsgAnswer::Yes);
        QElapsedTimer reloj;
        reloj.start();
        clic(&restaurar, "Aceptar");
        EXPECT_GE(reloj.elapsed(), Database::kEsperaOcupado - 100);
        ASSERT_EQ(MessageService::shown().size(), 2u);   // the question, then why not: no offer to go on
        EXPECT_EQ(ultimo().text, "ERROR: No se pudo restaurar la copia de seguridad a.zip.\r\n" + enUso +
                                     "\r\nLos archivos de datos quedaron como estaban.");
        EXPECT_EQ(bytes(), archivos);
        EXPECT_EQ(carpetaDatos(), carpeta);
        EXPECT_EQ(QDir(copias()).entryList(QDir::Files), enCopias);

        {
            Backup w;
            activar(&w);
            escribirEn(w.txtFilenameDest, "lunes");
            clic(&w, "Aceptar");
            EXPECT_EQ(ultimo().text, "ERROR: No se pudo generar la copia de seguridad " + QDir::toNativeSeparators(lunes) +
                                         ".\r\n" + enUso +
                                         "\r\nNo se dejó ningún archivo de copia; los archivos de datos no cambiaron.");
        }
        EXPECT_EQ(bytes(), archivos);
        EXPECT_EQ(carpetaDatos(), carpeta);
        EXPECT_EQ(QDir(copias()).entryList(QDir::Files), enCopias);

        otro.soltar();
        EXPECT_EQ(contenido(), actual);
    }

    // A brief lock: the backup and the restore wait for it and are done.
    {
        OtroPrograma otro(enDatos("kelmora.db"), "IMMEDIATE", true);
        ASSERT_TRUE(otro.listo());
        Backup w;
        activar(&w);
        escribirEn(w.txtFilenameDest, "lunes");
        otro.soltarTras(600);
        clic(&w, "Aceptar");
        EXPECT_EQ(ultimo().text, textoCopiaGenerada());
        EXPECT_TRUE(QFileInfo::exists(lunes));
    }
    OtroPrograma otro(enDatos("publico.db"), "EXCLUSIVE");
    ASSERT_TRUE(otro.listo());
    elegir(restaurar.File1, "a.zip");
    MessageService::queueAnswer(MsgAnswer::Yes);
    otro.soltarTras(600);
    clic(&restaurar, "Aceptar");
    EXPECT_TRUE(ultimo().text.startsWith(textoCopiaRestaurada())) << ultimo().text.toStdString();
    EXPECT_EQ(contenido(), respaldo);
}

// A program that died in the middle of a write of kelmora.db left its
// journal beside it: the restore plays it back as it takes the files, keeps
// the files of before in their copy and asks nothing but whether to go on.
TEST_F(VentanasCopiaTest, AJournalOfAProgramThatDiedAsksNothingMore)
{
    Clock::set(QDateTime(QDate(2026, 12, 15), QTime(10, 5)));
    copiaHecha("a.zip");
    const QStringList respaldo = contenido();
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    const QStringList actual = contenido();
    ASSERT_TRUE(escritorQueMurio(enDatos("kelmora.db"), "UnidadAportante", "ds_Nombre"));
    Restore restaurar;
    activar(&restaurar);
    elegir(restaurar.File1, "a.zip");
    MessageService::clear();
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(&restaurar, "Aceptar");
    ASSERT_EQ(MessageService::shown().size(), 2u);   // whether to go on, then done
    EXPECT_EQ(ultimo().text, textoCopiaRestaurada() + "\r\nLos archivos de datos que había antes quedaron guardados en "
                                                      "la copia \"antes-de-restaurar-15-12-2026-10-05am.zip\".");
    EXPECT_EQ(contenido(), respaldo);
    EXPECT_EQ(carpetaDatos(), QStringList({"Backup", "kelmora.db", "publico.db", "torven.lock"}));
    // That copy holds the files of before without the write that did not end.
    elegir(restaurar.File1, "antes-de-restaurar-15-12-2026-10-05am.zip");
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(&restaurar, "Aceptar");
    EXPECT_TRUE(ultimo().text.startsWith(textoCopiaRestaurada())) << ultimo().text.toStdString();
    EXPECT_EQ(contenido(), actual);
}

// A disk without room for the archive is told as such, naming the folder,
// by a backup into it and by a restore whose copy of the files of before
// goes there.
TEST_F(VentanasCopiaTest, ADiskWithoutRoomIsToldNamingTheFolder)
{
    Clock::set(QDateTime(QDate(2026, 12, 15), QTime(1, 28)));
    const QString a = copiaHecha("a.zip");
    ASSERT_TRUE(QFile::rename(a, QDir(otra.path()).filePath("a.zip")));
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    if (!discoChico(copias(), 64))
        GTEST_SKIP() << "this system does not let a test mount a small disk";
    const auto desmontar = qScopeGuard([this] { ::umount2(QFile::encodeName(copias()).constData(), MNT_DETACH); });
    const QString sinLugar = "No hay lugar en el disco de la carpeta " + QDir::toNativeSeparators(copias()) + ".";

    {
        Backup w;
        activar(&w);
        escribirEn(w.txtFilenameDest, "lunes");
        clic(&w, "Aceptar");
        EXPECT_EQ(ultimo().text, "ERROR: No se pudo generar la copia de seguridad " +
                                     QDir::toNativeSeparators(QDir(copias()).filePath("lunes.zip")) + ".\r\n" + sinLugar +
                                     "\r\nNo se dejó ningún archivo de copia; los archivos de datos no cambiaron.");
        EXPECT_EQ(QDir(copias()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    {
        const QStringList actual = contenido();
        const QList<QByteArray> archivos = bytes();
        Restore w;
        activar(&w);
        elegirCarpeta(otra.path());
        clic(&w, "CambiarDir1");
        elegir(w.File1, "a.zip");
        MessageService::clear();
        MessageService::queueAnswer(MsgAnswer::Yes);   // replace the files; then Enter (No) on the second question
        clic(&w, "Aceptar");
        ASSERT_EQ(MessageService::shown().size(), 2u);
        EXPECT_TRUE(ultimo().text.startsWith("Atención: No se pudo guardar antes la copia "
                                             "antes-de-restaurar-15-12-2026-01-28am.zip de los archivos de datos "
                                             "actuales: " +
                                             sinLugar + "\r\n"))
            << ultimo().text.toStdString();
        EXPECT_EQ(bytes(), archivos);
        EXPECT_EQ(contenido(), actual);
        EXPECT_EQ(QDir(copias()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// Leaves `bytes` free (in whole pages) and `entradas` free file entries on
// the small disk mounted over `carpeta`, whatever it holds now.
bool dejarLibre(const QString& carpeta, qint64 bytes, qint64 entradas)
{
    struct statvfs d {};
    if (::statvfs(QFile::encodeName(carpeta).constData(), &d) != 0)
        return false;
    const qint64 usados = static_cast<qint64>(d.f_blocks - d.f_bfree) * static_cast<qint64>(d.f_frsize);
    const qint64 entradasUsadas = static_cast<qint64>(d.f_files - d.f_ffree);
    return ::mount("tmpfs", QFile::encodeName(carpeta).constData(), "tmpfs", MS_REMOUNT,
                   QStringLiteral("size=%1,nr_inodes=%2,mode=0700")
                       .arg(usados + bytes)
                       .arg(entradasUsadas + entradas)
                       .toLatin1()
                       .constData()) == 0;
}

// The data folder on a small disk that is full, or has no free file entry
// or only a few: a restore, and a backup whose compaction needs room,
// tell that the disk has no room, naming the data folder; the files are
// as they were and nothing is left behind.
TEST_F(VentanasCopiaTest, ADataDiskWithoutRoomIsToldAndNothingChanges)
{
    const QString a = copiaHecha("a.zip");
    ASSERT_TRUE(QFile::rename(a, QDir(otra.path()).filePath("a.zip")));
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    if (!datosEnDiscoPropio())
        GTEST_SKIP() << "this system does not let a test mount a small disk";
    const auto desmontar = qScopeGuard([this] { test::desmontar(data.path()); });
    ASSERT_TRUE(crearCarpetaCopias(data.path()));
    const QString sinLugar = "No hay lugar en el disco de la carpeta " + QDir::toNativeSeparators(data.path()) + ".";
    const qint64 reserva = 32 << 20;   // what a restore leaves free on the data disk
    const qint64 principal = QFileInfo(enDatos("kelmora.db")).size();

    const struct {
        const char* caso;
        bool restaurar;   // else a backup
        qint64 bytes, entradas;   // left free
    } casos[] = {
        {"a restore, the disk full", true, 0, 1000},
        {"a restore, no free file entry", true, 1 << 20, 0},
        {"a restore, one free file entry", true, 1 << 20, 1},
        {"a restore, two free file entries", true, 1 << 20, 2},
        {"a restore, three free file entries", true, 1 << 20, 3},
        {"a restore, a file that does not fit", true, reserva + 8192, 1000},
        {"a backup, no room to compact", false, principal / 2, 1000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QStringList actual = contenido();
        const QStringList carpeta = carpetaDatos();
        ASSERT_TRUE(dejarLibre(data.path(), c.bytes, c.entradas));
        MessageService::clear();
        if (c.restaurar) {
            Restore w;
            activar(&w);
            elegirCarpeta(otra.path());
            clic(&w, "CambiarDir1");
            elegir(w.File1, "a.zip");
            MessageService::queueAnswer(MsgAnswer::Yes);   // replace the files
            clic(&w, "Aceptar");
            EXPECT_TRUE(ultimo().text.startsWith("ERROR: No se pudo restaurar la copia de seguridad a.zip.\r\n"))
                << ultimo().text.toStdString();
            EXPECT_TRUE(ultimo().text.endsWith(sinLugar + "\r\nLos archivos de datos quedaron como estaban."))
                << ultimo().text.toStdString();
        } else {
            Backup w;
            activar(&w);
            escribirEn(w.txtFilenameDest, "lunes");
            clic(&w, "Aceptar");
            EXPECT_EQ(ultimo().text, "ERROR: No se pudo generar la copia de seguridad " +
                                         QDir::toNativeSeparators(QDir(copias()).filePath("lunes.zip")) + ".\r\n" +
                                         sinLugar +
                                         "\r\nNo se dejó ningún archivo de copia; los archivos de datos no cambiaron.");
        }
        ASSERT_TRUE(dejarLibre(data.path(), 64 << 20, 1000));
        EXPECT_EQ(contenido(), actual);
        EXPECT_EQ(carpetaDatos(), carpeta);
        EXPECT_EQ(QDir(copias()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// A data disk made read-only while the program runs, and a data folder
// the user may not write to (its files still writable): a write, the
// backup's compaction, a restore and the next start each say so, naming
// the data folder, and the files stay as they were.
TEST_F(VentanasCopiaTest, AReadOnlyDiskAndAFolderWithoutPermissionAreToldAsSuch)
{
    const QString a = copiaHecha("a.zip");
    ASSERT_TRUE(QFile::rename(a, QDir(otra.path()).filePath("a.zip")));
    if (!datosEnDiscoPropio())
        GTEST_SKIP() << "this system does not let a test mount a small disk";
    const auto desmontar = qScopeGuard([this] { test::desmontar(data.path()); });
    ASSERT_TRUE(crearCarpetaCopias(data.path()));
    const QString d = QDir::toNativeSeparators(data.path());
    const struct {
        const char* caso;
        bool soloLectura;   // else the folder without permission
        QString razon;
    } casos[] = {
        {"a read-only disk", true, "El disco de la carpeta " + d + " es de solo lectura: no se puede escribir en él."},
        {"a folder without permission", false, "No hay permiso para escribir en la carpeta " + d + "."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (!db().isOpen()) {
            ASSERT_EQ(start(), ResultadoInicio::Listo) << MessageService::lastText().toStdString();
        }
        const QList<QByteArray> archivos = bytes();
        MessageService::clear();
        const auto volver = qScopeGuard([&] {
            QFile::setPermissions(data.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        std::optional<SoloLectura> soloLectura;
        if (c.soloLectura) {
            soloLectura.emplace(data.path());
            ASSERT_TRUE(soloLectura->hecho());
        } else {
            ASSERT_TRUE(QFile::setPermissions(data.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        ComoUsuario usuario;
        DetallesAnotados detalles;

        try {
            insertarEscuela({{"ds_Nombre", "ESCUELA TRES"}});
            ADD_FAILURE() << "written";
        } catch (const DbError& e) {
            EXPECT_EQ(textoGrabacionFallida("No se pudo grabar el establecimiento", "no se grabó ningún dato", e),
                      "ERROR: No se pudo grabar el establecimiento; no se grabó ningún dato.\r\n" + c.razon);
        }
        // SQLite's own words went to the technical text.
        EXPECT_FALSE(detalles.lista().isEmpty());
        {
            Backup w;
            activar(&w);
            elegirCarpeta(otra.path());
            clic(&w, "CambiarDir2");
            escribirEn(w.txtFilenameDest, "lunes");
            clic(&w, "Aceptar");
            EXPECT_EQ(ultimo().text, "ERROR: No se pudo generar la copia de seguridad " +
                                         QDir::toNativeSeparators(QDir(otra.path()).filePath("lunes.zip")) + ".\r\n" +
                                         c.razon + "\r\nNo se dejó ningún archivo de copia; los archivos de datos no "
                                                   "cambiaron.");
        }
        restaurarDesde(otra.path(), "a.zip");
        EXPECT_TRUE(ultimo().text.startsWith("ERROR: No se pudo restaurar la copia de seguridad a.zip.\r\n"))
            << ultimo().text.toStdString();
        EXPECT_TRUE(ultimo().text.endsWith(c.razon + "\r\nLos archivos de datos quedaron como estaban."))
            << ultimo().text.toStdString();
        finalizarPrograma();
        MessageService::clear();
        EXPECT_EQ(start(), ResultadoInicio::Fallido);
        EXPECT_TRUE(MessageService::lastText().contains("\n" + c.razon + "\n")) << MessageService::lastText().toStdString();
        EXPECT_TRUE(esTextoDelUsuario(MessageService::lastText())) << MessageService::lastText().toStdString();
        EXPECT_EQ(bytes(), archivos);
    }
}

// A backup on a disk that became read-only cannot be removed: told naming
// the disk's folder and why, the backup still listed.
TEST_F(VentanasCopiaTest, ABackupOnAReadOnlyDiskIsNotRemovedAndTheDiskIsNamed)
{
    ASSERT_TRUE(crearCarpetaCopias(data.path()));
    if (!discoChico(copias(), 1024))
        GTEST_SKIP() << "this system does not let a test mount a small disk";
    const auto desmontar = qScopeGuard([this] { ::umount2(QFile::encodeName(copias()).constData(), MNT_DETACH); });
    const QString a = copiaHecha("a.zip");
    const SoloLectura soloLectura(copias());
    ASSERT_TRUE(soloLectura.hecho());
    RemoveBackup w;
    activar(&w);
    elegir(w.File1, "a.zip");
    MessageService::queueAnswer(MsgAnswer::Yes);
    clic(&w, "Aceptar");
    EXPECT_EQ(ultimo().text, "ERROR: No se pudo borrar el archivo " + QDir::toNativeSeparators(a) + ".\r\nEl disco de la carpeta " +
                                 QDir::toNativeSeparators(copias()) + " es de solo lectura: no se puede escribir en él.");
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_EQ(items(w.File1), QStringList({"a.zip"}));
}

// The compaction's passing copy lies in the data folder: a full temporary
// folder of the system does not stop a backup.
TEST_F(VentanasCopiaTest, AFullTemporaryFolderDoesNotStopTheBackup)
{
    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    QTemporaryDir temporal;
    if (!discoChico(temporal.path(), 4))
        GTEST_SKIP() << "this system does not let a test mount a small disk";
    const auto desmontar = qScopeGuard([&] { ::umount2(QFile::encodeName(temporal.path()).constData(), MNT_DETACH); });
    // The process's temporary folder (SQLite takes it from the environment
    // when it starts; set here directly).
    char* const antes = sqlite3_temp_directory;
    sqlite3_temp_directory = sqlite3_mprintf("%s", QFile::encodeName(temporal.path()).constData());
    const auto volver = qScopeGuard([&] {
        sqlite3_free(sqlite3_temp_directory);
        sqlite3_temp_directory = antes;
    });
    // Few pages kept in memory: the compaction's copy goes to its file at once.
    db().exec("PRAGMA main.cache_size = 4");
    db().exec("PRAGMA pub.cache_size = 4");
    const QStringList actual = contenido();
    Backup w;
    activar(&w);
    escribirEn(w.txtFilenameDest, "martes");
    clic(&w, "Aceptar");
    EXPECT_EQ(ultimo().text, textoCopiaGenerada()) << ultimo().text.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(copias()).filePath("martes.zip")));
    EXPECT_EQ(contenido(), actual);
}

// Where the backup folder cannot be made, the backup is refused rather
// than written into the data folder; a folder the user chooses takes it.
TEST_F(VentanasCopiaTest, ABackupGoesOnlyIntoTheFolderShown)
{
    ASSERT_TRUE(QDir(copias()).removeRecursively());
    escribir(copias(), "no es una carpeta");
    Backup w;
    activar(&w);
    EXPECT_EQ(QDir::fromNativeSeparators(w.Dir2->text()), copias());
    escribirEn(w.txtFilenameDest, "lunes");
    clic(&w, "Aceptar");
    EXPECT_EQ(ultimo().text, "ERROR: La carpeta destino " + QDir::toNativeSeparators(copias()) +
                                 " no existe y no se puede crear.\r\nElija otra carpeta con \"Cambiar carpeta...\". "
                                 "No se generó ninguna copia.");
    EXPECT_EQ(carpetaDatos(), QStringList({"Backup", "kelmora.db", "publico.db", "torven.lock"}));

    elegirCarpeta(otra.path());
    clic(&w, "CambiarDir2");
    EXPECT_EQ(QDir::fromNativeSeparators(w.Dir2->text()), otra.path());
    clic(&w, "Aceptar");
    EXPECT_EQ(ultimo().text, textoCopiaGenerada()) << ultimo().text.toStdString();
    EXPECT_EQ(correr("unzip", {"-tq", QDir(otra.path()).filePath("lunes.zip")}), 0);
    EXPECT_EQ(carpetaDatos(), QStringList({"Backup", "kelmora.db", "publico.db", "torven.lock"}));
}

TEST_F(VentanasCopiaTest, TheRemovalWindowAsksAndRemoves)
{
    copiaHecha("a.zip");
    copiaHecha("b.zip");
    const QString c = copiaHecha("c.zip");
    QFile::setPermissions(c, QFileDevice::ReadOwner);   // read-only goes too

    RemoveBackup w;
    activar(&w);
    EXPECT_EQ(w.windowTitle(), "Remover Copias de Seguridad de las Bases de Datos");
    EXPECT_EQ(items(w.File1), QStringList({"a.zip", "b.zip", "c.zip"}));

    clic(&w, "Aceptar");
    EXPECT_EQ(ultimo().text, "el archivo no se encuentra o no fue seleccionado.");
    EXPECT_EQ(ultimo().title, "TORVEN");
    EXPECT_EQ(ultimo().icon, MsgIcon::Information);

    const QString pregunta = "Atencion: esta por desechar la copia de seguridad especificada.\r\nDesea Continuar ?";
    elegir(w.File1, "a.zip");
    MessageService::queueAnswer(MsgAnswer::No);
    const size_t vistos = MessageService::shown().size();
    clic(&w, "Aceptar");
    ASSERT_EQ(MessageService::shown().size(), vistos + 1);   // the question only
    EXPECT_EQ(ultimo().text, pregunta);
    EXPECT_EQ(ultimo().title, "Torven: Desechar de Copia de Seguridad");
    EXPECT_EQ(ultimo().buttons, MsgButtons::YesNo);
    EXPECT_EQ(items(w.File1), QStringList({"a.zip", "b.zip", "c.zip"}));

    for (const char* nombre : {"a.zip", "c.zip"}) {
        SCOPED_TRACE(nombre);
        elegir(w.File1, nombre);
        MessageService::queueAnswer(MsgAnswer::Yes);
        clic(&w, "Aceptar");
        EXPECT_EQ(ultimo().text, "borrado exitoso");
        EXPECT_EQ(ultimo().title, "Torven");
        EXPECT_FALSE(QFile::exists(QDir(copias()).filePath(nombre)));
    }
    EXPECT_EQ(items(w.File1), QStringList({"b.zip"}));
    EXPECT_EQ(QDir(copias()).entryList(QDir::Files), QStringList({"b.zip"}));
}

// From the main menu: a backup, a change, the restore, and the removal.
TEST_F(VentanasCopiaTest, TheRoadFromTheMenu)
{
    registerWindows();
    Clock::set(QDateTime(QDate(2026, 12, 14), QTime(15, 30)));
    MenuPrincipal menu;
    const QStringList antes = contenido();
    const auto accion = [&](const char* nombre) {
        QAction* a = menu.findChild<QAction*>(QString::fromLatin1(nombre));
        EXPECT_NE(a, nullptr);
        EXPECT_TRUE(a && a->isEnabled());
        if (a)
            a->trigger();
    };
    QStringList abiertas;
    const auto ventana = [&](std::function<void(QDialog*)> pasos) {
        MessageService::queueWindow([&abiertas, pasos](QDialog* d) {
            abiertas << d->objectName();
            pasos(d);
            clic(d, "Salir");
            return 0;
        });
    };

    ventana([&](QDialog* d) {
        escribirEn(hijo<QLineEdit>(d, "txtFilenameDest"), "semana");
        clic(d, "Aceptar");
    });
    accion("make_backup");
    EXPECT_EQ(MessageService::lastText(), textoCopiaGenerada());

    insertarEscuela({{"ds_Nombre", "ESCUELA DOS"}});
    db().exec("DELETE FROM Boleta");
    ventana([&](QDialog* d) {
        elegir(hijo<QListWidget>(d, "File1"), "semana.zip");
        MessageService::queueAnswer(MsgAnswer::Yes);
        clic(d, "Aceptar");
    });
    accion("restore_backup");
    EXPECT_TRUE(MessageService::lastText().startsWith(textoCopiaRestaurada()));
    EXPECT_EQ(contenido(), antes);

    ventana([&](QDialog* d) {
        elegir(hijo<QListWidget>(d, "File1"), "semana.zip");
        MessageService::queueAnswer(MsgAnswer::Yes);
        clic(d, "Aceptar");
    });
    accion("remove_backup");
    EXPECT_EQ(MessageService::lastText(), "borrado exitoso");
    // What the restore kept of the files it replaced stays.
    EXPECT_EQ(QDir(copias()).entryList(QDir::Files), QStringList({"antes-de-restaurar-14-12-2026-03-30pm.zip"}));
    EXPECT_EQ(abiertas, QStringList({"Backup", "Restore", "RemoveBackup"}));
}

// Start-up finds a damaged data file: the user restores a backup from the
// message and the program starts on it.
TEST_F(VentanasCopiaTest, ADamagedFileAtStartUpCanBeRestored)
{
    registerWindows();
    copiaHecha("buena.zip");
    const QStringList antes = contenido();
    finalizarPrograma();
    {
        QFile f(enDatos("kelmora.db"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2 / 4096 * 4096);
        f.write(QByteArray(4096, '\x55'));
    }
    MessageService::clear();
    MessageService::queueAnswer(MsgAnswer::Yes);   // restore now
    MessageService::queueAnswer(MsgAnswer::Yes);   // replace the damaged files by the backup's
    QString abierta;
    MessageService::queueWindow([&](QDialog* d) {
        abierta = d->objectName();
        elegir(hijo<QListWidget>(d, "File1"), "buena.zip");
        clic(d, "Aceptar");
        clic(d, "Salir");
        return 0;
    });
    ASSERT_EQ(start(), ResultadoInicio::Listo);
    EXPECT_EQ(abierta, "Restore");
    ASSERT_GE(MessageService::shown().size(), 3u);
    const ShownMessage& pregunta = MessageService::shown().front();
    EXPECT_TRUE(pregunta.text.startsWith("ERROR: El archivo de datos kelmora.db está dañado"));
    EXPECT_TRUE(pregunta.text.endsWith("¿Desea restaurar ahora una copia de seguridad? Si responde No, el sistema se cerrará."));
    // SQLite's finding in the user's words: the file (named once) and its damaged page.
    const QStringList lineas = pregunta.text.split("\r\n");
    ASSERT_GE(lineas.size(), 3);
    EXPECT_TRUE(QRegularExpression("^El archivo de datos " + QRegularExpression::escape(QDir::toNativeSeparators(enDatos("kelmora.db"))) +
                                   " está dañado \\(en su página \\d+\\)\\.$")
                    .match(lineas[2])
                    .hasMatch())
        << pregunta.text.toStdString();
    for (const int i : {0, 1, 2})
        EXPECT_TRUE(esTextoDelUsuario(lineas[i])) << lineas[i].toStdString();
    EXPECT_EQ(pregunta.buttons, MsgButtons::YesNo);
    EXPECT_TRUE(MessageService::shown().at(1).text.contains("\"buena.zip\""));
    EXPECT_TRUE(MessageService::shown().at(2).text.startsWith(textoCopiaRestaurada()));
    EXPECT_EQ(contenido(), antes);
}

class VentanasCopiaPictures : public VentanasCopiaTest {};

TEST_F(VentanasCopiaPictures, Windows)
{
    const QString carpeta = qEnvironmentVariable("TORVEN_PICTURES");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    setProgramFolder(QString());   // the delivered pictures
    Clock::set(QDateTime(QDate(2023, 3, 5), QTime(9, 7)));
    copiaHecha("kelmora-01-03-2023-05-30pm.zip");
    copiaHecha("kelmora-04-03-2023-10-15am.zip");
    {
        Backup w;
        activar(&w);
        fotoSobreFondo(&w, carpeta, "backup");
        w.grab().save(carpeta + "/backup.png");
    }
    {
        Restore w;
        activar(&w);
        elegir(w.File1, "kelmora-04-03-2023-10-15am.zip");
        fotoSobreFondo(&w, carpeta, "restore");
        w.grab().save(carpeta + "/restore.png");
    }
    {
        RemoveBackup w;
        activar(&w);
        fotoSobreFondo(&w, carpeta, "removebackup");
        w.grab().save(carpeta + "/removebackup.png");
    }
}

}  // namespace
