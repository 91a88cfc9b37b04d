/*
 * Tests of the main window, run on a program already started by the startup fixture with an empty
 * window registry. Each test drives the window through keys, menu actions or direct calls, and
 * answers its questions with replies queued ahead in MessageService, which are taken in the order
 * the questions come. The checks cover menu captions, shortcuts and enabled items, opening
 * registered windows with their mode, the exit question and what closing restores, the hidden wipe
 * and its rollback, the manual through F1, the database update item, and the background picture.
 */
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "shell/Manual.h"
#include "app/MenuPrincipal.h"
#include "app/StartupFixture.h"
#include "VisorManual.h"

using namespace torven;

namespace {

// Builds a started program and a fresh MenuPrincipal for each test; the background pictures and
// the decimal setting must be in place before start() runs, since starting reads them.
class MenuPrincipalTest : public test::StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        // The delivered pictures, with our own version file.
        for (const char* p : {"FBlue-1280x720.jpg", "FBlue-1366x768.jpg", "FBlue-1920x1080.jpg", "Blue-1920x1080.jpg"}) {
            QDir(prog.path()).mkpath("Logos");
            // Copies the delivered pictures into the program folder's Logos, which
            // BackgroundPictureOrPlainColour later deletes to get the plain colour.
            QFile::copy(QStringLiteral(TORVEN_SOURCE_DIR "/program/Logos/") + p,
                        QDir(prog.path()).filePath(QStringLiteral("Logos/") + p));
        }
        // The user's own decimal setting; the exit test expects "," while the program runs and "."
        // again after it closes.
        ConfigReg::escribir(ItemRegional::Decimal, ".");
        ASSERT_EQ(start(), ResultadoInicio::Listo);
        // Clearing after start means only the items whose windows a test registers get enabled;
        // TheWholeMenuWithCaptionsAndShortcuts relies on this to find only three items enabled.
        WindowRegistry::clear();   // each test registers what it needs
        // Made after the clear, so its items start disabled until actualizarMenu reads the
        // registry again.
        win = std::make_unique<MenuPrincipal>();
    }
    void TearDown() override
    {
        // Picture resets and rebuilds the window, so it is checked before hiding; it must be
        // destroyed before the fixture closes the program underneath it.
        if (win) {
            win->hide();
            win.reset();
        }
        StartupTest::TearDown();
    }
    // Returns null when no action has that object name.
    QAction* action(const char* name) { return win->findChild<QAction*>(QString::fromLatin1(name)); }
    void showActive()
    {
        win->show();
        win->activateWindow();
        // Shortcuts and key clicks reach the menu's actions only while the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    }
    // Puts one row in each of the ten tables that the hidden wipe empties.
    void seed()
    {
        db().exec("INSERT INTO UnidadAportante (nu_Kormadel, ds_Nombre) VALUES (100, 'ESCUELA')");
        db().exec("INSERT INTO DDJJ (nu_unidad) VALUES (1)");
        db().exec("INSERT INTO Pago (nu_unidad) VALUES (1)");
        db().exec("INSERT INTO Plan (nu_unidad) VALUES (1)");
        db().exec("INSERT INTO Convenio (nu_unidad) VALUES (1)");
        db().exec("INSERT INTO Moratoria (nu_unidad) VALUES (1)");
        db().exec("INSERT INTO TasaAdmin (nu_unidad) VALUES (1)");
        db().exec("INSERT INTO Boleta (id) VALUES (1)");
        db().exec("INSERT INTO BoletaPlan (nu_unidad) VALUES (1)");
        db().exec("INSERT INTO BoletaTasa (nu_unidad) VALUES (1)");
    }
    // Sums the rows of the same ten tables; after the wipe it must be 0, while a refused or failed
    // wipe leaves it at its seeded value.
    qint64 dataRows()
    {
        qint64 n = 0;
        for (const char* t : {"UnidadAportante", "DDJJ", "Pago", "Plan", "Convenio", "Moratoria", "TasaAdmin", "Boleta",
                              "BoletaPlan", "BoletaTasa"})
            n += count(t);
        return n;
    }

    std::unique_ptr<MenuPrincipal> win;
};

TEST_F(MenuPrincipalTest, TheWholeMenuWithCaptionsAndShortcuts)
{
    EXPECT_EQ(win->windowTitle(), "  TORVEN  -  TORVEN");
    QStringList menus;
    for (QAction* a : win->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"&Establecimientos", "&DDJJ mensual y pago", "&Pago de Planes",
                                  "Pago &Tasa Administrativa ", "&Gestion de Tablas", "&Seguridad", "A&yuda",
                                  "Acerca de", "&Salir"}));
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
    } expected[] = {
        {"AltaEst", "&Alta de Establecimientos", "Ctrl+A"},
        {"ModifEst", "&Modificación de Establecimientos", "Ctrl+M"},
        {"bajaEstablecim", "Baja de Establecimientos", "Ctrl+B"},
        {"crear", "&Crear DDJJ y Pago", "Ctrl+D"},
        {"verBoletas", "&Ver Comprobantes de DDJJ y Pagos", "Ctrl+F1"},
        {"Crear_Plan", "C&rear Plan de Pago", "Ctrl+P"},
        {"Ver_Boletas_Planes", "Ver Comprobantes de &Pago ", "Ctrl+F2"},
        {"crear_tasa", "Crear &Tasa Administrativa", "Ctrl+T"},
        {"Ver_Boletas_Tasa", "Ver Comprobantes de Pago ", "Ctrl+F3"},
        {"consultaTablas", "Consultar Actualizaciones del Sistema", "F2"},
        {"actualizacionTablas", "Actualización Indices y vencimientos", "F3"},
        {"actualizacionNiveles", "Actualizacion de Niveles de Enseñanza", "F4"},
        {"actualizacion_vrsd", "Actualización Valor Rep. Salario Docente", "F5"},
        {"make_backup", "Realizar Copia de Seguridad", ""},
        {"restore_backup", "Restaurar Bases de Datos con Copia de Seguridad", ""},
        {"actual_bd", "Actualizar Base de Datos", ""},
        {"remove_backup", "Remover Copia de Seguridad", ""},
        {"mreferencia", "Manual de Referencia", "F1"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        QAction* a = action(e.name);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(), QString::fromUtf8(e.caption));
        // An empty shortcut string gives an empty QKeySequence, so the backup items must have no
        // shortcut at all.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(e.shortcut)));
    }
    // Nothing else is registered: only the window's own items are enabled.
    for (const MenuPrincipal::Item& it : MenuPrincipal::items()) {
        const QString n = QString::fromLatin1(it.nombre);
        EXPECT_EQ(action(it.nombre)->isEnabled(), n == "actual_bd" || n == "mreferencia" || n == "Salir")
            << it.nombre;
    }
    EXPECT_TRUE(action("Salir")->isEnabled());
    EXPECT_FALSE(action("acerca_de")->isEnabled());
}

TEST_F(MenuPrincipalTest, AnItemOpensItsRegisteredWindowWithItsMode)
{
    QStringList opened;
    WindowRegistry::set("Busqueda", [&](const QString& m) { opened << "Busqueda:" + m; });
    // With Busqueda and this mode key both registered, "crear" becomes enabled; "verBoletas" stays
    // disabled because its own mode key is absent.
    WindowRegistry::set("mode:DJ", [](const QString&) {});
    WindowRegistry::set("AltaEstablecimientos", [&](const QString& m) { opened << "Alta:" + m; });
    WindowRegistry::set("Actualiza", [&](const QString&) {
        opened << "Actualiza";
        throw DbError("disco lleno");   // a failure inside a window never ends the program
    });
    // Without this call the items keep the disabled state they had when the window was built.
    win->actualizarMenu();
    EXPECT_TRUE(action("crear")->isEnabled());
    EXPECT_FALSE(action("verBoletas")->isEnabled());   // its mode's window is not there yet
    EXPECT_TRUE(action("AltaEst")->isEnabled());
    EXPECT_TRUE(action("actualizacion_vrsd")->isEnabled());

    showActive();
    // Ctrl+D opens Busqueda with mode "DJ", and Ctrl+A opens the school window with "A"; the
    // expected list shows both.
    QTest::keyClick(win.get(), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(win.get(), Qt::Key_A, Qt::ControlModifier);
    action("actualizacionTablas")->trigger();
    EXPECT_EQ(opened, QStringList({"Busqueda:DJ", "Alta:A", "Actualiza"}));
    // The thrown DbError reaches the user as "ERROR: " followed by its text, and the window stays
    // usable.
    EXPECT_EQ(MessageService::lastText(), "ERROR: disco lleno");
}

TEST_F(MenuPrincipalTest, ExitAsksAndNoKeepsTheProgramRunning)
{
    showActive();
    // The No answers the exit question that close() asks, so close() returns false and the window
    // stays open.
    MessageService::queueAnswer(MsgAnswer::No);
    EXPECT_FALSE(win->close());
    EXPECT_TRUE(win->isVisible());
    const ShownMessage& m = MessageService::shown().back();
    EXPECT_EQ(m.text, "DESEA ABANDONAR EL SISTEMA ?");
    EXPECT_EQ(m.title, " SALIDA");
    EXPECT_EQ(m.icon, MsgIcon::Question);
    EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(count("mes"), 22);
    EXPECT_EQ(ConfigReg::valor(ItemRegional::Decimal), ",");

    int ended = 0;
    // salir is emitted only when the answer is Yes; the first close below, answered No, must leave
    // the count at 0.
    QObject::connect(win.get(), &MenuPrincipal::salir, [&] { ++ended; });
    MessageService::queueAnswer(MsgAnswer::No);
    win->close();
    EXPECT_EQ(ended, 0);
    MessageService::queueAnswer(MsgAnswer::Yes);
    EXPECT_TRUE(win->close());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(win->isVisible());
    EXPECT_FALSE(db().isOpen());
    EXPECT_EQ(ConfigReg::valor(ItemRegional::Decimal), ".");   // the user's own setting is back
    // Taking the instance succeeds only because closing released the data folder; it is released
    // again so teardown finds it free.
    EXPECT_TRUE(tomarInstancia(data.path()));                   // the data folder is free again
    liberarInstancia();
}

TEST_F(MenuPrincipalTest, HiddenWipeOnlyWithShiftCtrlF12AndTwoYes)
{
    seed();
    const qint64 seeded = dataRows();
    const qint64 plans = count("TA_Plan"), indices = count("Indice");
    showActive();

    // Four combinations other than Shift+Ctrl, none of which may ask anything.
    for (auto mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                      Qt::KeyboardModifiers(Qt::ControlModifier),
                      Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)})
        QTest::keyClick(win.get(), Qt::Key_F12, mods);
    EXPECT_TRUE(MessageService::shown().empty());

    // No to the first question, then to the second.
    MessageService::queueAnswer(MsgAnswer::No);
    QTest::keyClick(win.get(), Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(MessageService::shown().size(), 1u);
    const ShownMessage& q1 = MessageService::shown()[0];
    EXPECT_EQ(q1.text, QString::fromUtf8("Atencion: Esta acción eliminará todo dato de la base de datos. "
                                         "¿Ha realizado copia de seguridad?"));
    EXPECT_EQ(q1.title, "TORVEN");
    EXPECT_EQ(q1.icon, MsgIcon::None);
    // Yes to the first question and No to the second: both questions are shown, the second one
    // last, and no row is deleted.
    MessageService::queueAnswer(MsgAnswer::Yes);
    MessageService::queueAnswer(MsgAnswer::No);
    QTest::keyClick(win.get(), Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(MessageService::lastText(), QString::fromUtf8("¿Esta Seguro? Los datos de las bases seran destruidos ! "));
    EXPECT_EQ(dataRows(), seeded);

    // Unanswered questions take No, the default.
    MessageService::clear();
    // The queue is empty, so the first question takes No and no second question follows.
    QTest::keyClick(win.get(), Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(dataRows(), seeded);

    MessageService::queueAnswer(MsgAnswer::Yes);
    MessageService::queueAnswer(MsgAnswer::Yes);
    QTest::keyClick(win.get(), Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(dataRows(), 0);
    // The wipe touches only the ten data tables; the plan and index tables and the Version row
    // keep their contents.
    EXPECT_EQ(count("TA_Plan"), plans);
    EXPECT_EQ(count("Indice"), indices);
    EXPECT_EQ(db().scalar("SELECT ver_codext FROM Version")->toString(), "1.0.0");
    EXPECT_TRUE(db().isOpen());
    // The message names the ten emptied tables, one per line, in this order.
    EXPECT_EQ(MessageService::lastText(),
              "Atencion: Las tablas: \n BOLETA\n BOLETAPLAN\n BOLETATASA\n PAGO\n PLAN\n CONVENIO\n UNIDADAPORTANTE\n"
              " TASAADMIN\n MORATORIA\n DDJJ\n han sido vaciadas de datos !!");
}

TEST_F(MenuPrincipalTest, AFailingWipeDeletesNothingAndSaysSo)
{
    seed();
    const qint64 seeded = dataRows();
    MessageService::queueAnswer(MsgAnswer::Yes);
    MessageService::queueAnswer(MsgAnswer::Yes);
    // Makes a statement fail partway through the deletions; since the rows still equal the seeded
    // count afterwards, the deletions done before the failure must have been undone.
    db().failAfter(6);   // among the deletions of the main file
    // Called directly, without the key; the two queued Yes answers get it past both questions.
    win->vaciadoOculto();
    EXPECT_EQ(dataRows(), seeded);
    EXPECT_TRUE(MessageService::lastText().startsWith("ERROR: No se pudieron vaciar las tablas"));
}

TEST_F(MenuPrincipalTest, ManualFromF1AndTheMenuOnlyWhenTheFileExists)
{
    test::VisorDePrueba visor;
    showActive();
    QTest::keyClick(win.get(), Qt::Key_F1);
    // After start the manual's path holds no file yet, so F1 neither starts a viewer nor shows a
    // message.
    EXPECT_TRUE(visor.arranques.isEmpty());   // no manual: nothing happens
    EXPECT_TRUE(MessageService::shown().empty());

    QFile pdf(state().rutaManual);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    // A bare PDF header is enough for the file to exist; the test viewer only records what it was
    // asked to start.
    pdf.write("%PDF-1.4\n");
    pdf.close();
    QTest::keyClick(win.get(), Qt::Key_F1);
    action("mreferencia")->trigger();
    // F1 and the menu item each start the viewer once on the same file.
    EXPECT_EQ(visor.archivos(), QStringList({state().rutaManual, state().rutaManual}));

    // Any other window can have F1 open it too.
    visor.arranques.clear();
    QDialog other;
    // Gives a plain dialog the same F1 handler the main window has.
    instalarF1Manual(&other);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::keyClick(&other, Qt::Key_F1);
    EXPECT_EQ(visor.archivos(), QStringList({state().rutaManual}));
}

TEST_F(MenuPrincipalTest, UpdateDatabaseItemRefreshesTheVersionAndSaysSo)
{
    // The first line of the version file becomes ver_cod, which the check below expects to be 4.
    writeVersion("4\n1.0.1\n02/12/2026\n");
    // Altering plan 33 shows that the update rewrites the plan table's rows from the program's own
    // data.
    db().exec("UPDATE TA_Plan SET ds_plan = 'X' WHERE cd_plan = 33");
    action("actual_bd")->trigger();
    EXPECT_EQ(db().scalar("SELECT ds_plan FROM TA_Plan WHERE cd_plan = 33")->toString(),
              QString::fromUtf8("Resolución N° 17/2017-1"));
    EXPECT_EQ(db().scalar("SELECT ver_cod FROM Version")->toInt(), 4);
    const ShownMessage& m = MessageService::shown().back();
    EXPECT_EQ(m.text, QString::fromUtf8("Atencion: Su sistema se ha actualizado satisfactoriamente con las últimas novedades."));
    EXPECT_EQ(m.title, " TORVEN");
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);

    // Shown even when nothing had to be migrated.
    MessageService::clear();
    action("actual_bd")->trigger();
    EXPECT_EQ(MessageService::shown().size(), 1u);

    // An unreadable version file is reported instead.
    MessageService::clear();
    // A version file holding only its first line cannot be read, and the item reports an "ERROR: "
    // message instead of the success text.
    writeVersion("1\n");
    action("actual_bd")->trigger();
    EXPECT_TRUE(MessageService::lastText().startsWith("ERROR: "));
}

TEST_F(MenuPrincipalTest, BackgroundPictureOrPlainColour)
{
    // Physical pixels are the screen size times the device pixel ratio, e.g. 1280x720 at ratio 2
    // gives 2560x1440, and fondoPorPantalla picks the picture for that size.
    const QSize px = win->screen()->size() * win->screen()->devicePixelRatio();
    EXPECT_EQ(win->fondo(), fondoPorPantalla(px.width(), px.height()));
    EXPECT_TRUE(win->hayFondo());
    // Bounded so the screenshot stays no larger than the biggest picture, 1920x1080.
    win->resize(px.boundedTo(QSize(1920, 1080)));
    showActive();
    const QImage shot = win->grab().toImage();
    if (qEnvironmentVariableIsSet("TORVEN_SHOTS"))
        shot.save(qEnvironmentVariable("TORVEN_SHOTS") + "/menuprincipal.png");

    // With the Logos folder gone there is no picture to load, so a new window draws the plain
    // colour.
    QDir(QDir(prog.path()).filePath("Logos")).removeRecursively();
    MenuPrincipal plain;
    EXPECT_FALSE(plain.hayFondo());
    plain.resize(400, 300);
    const QImage p = plain.grab().toImage();
    // Any point inside the window is the plain dark green.
    EXPECT_EQ(QColor(p.pixel(200, 200)), QColor(0x00, 0x40, 0x00));
    if (qEnvironmentVariableIsSet("TORVEN_SHOTS"))
        p.save(qEnvironmentVariable("TORVEN_SHOTS") + "/menuprincipal-plain.png");
}

}  // namespace

namespace {

// The main window as the program shows it, for the manual and a visual
// check; run with TORVEN_PICTURES=<folder> to write it.
TEST_F(MenuPrincipalTest, Picture)
{
    // Without TORVEN_PICTURES the test is skipped rather than failed.
    const QString carpeta = qEnvironmentVariable("TORVEN_PICTURES");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    // Rebuilt so the window starts fresh from showMaximized instead of the fixture's size.
    win.reset();
    win = std::make_unique<MenuPrincipal>();
    win->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    win->grab().save(carpeta + "/principal.png");
}

}  // namespace
