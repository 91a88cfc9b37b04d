// The road of the reference tables from the main menu: F3 loads the
// institute's due dates, F5 its salary values, F4 its teaching levels, and F2
// shows the latest of them.
#include <QAction>
#include <QFileDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/MenuPrincipal.h"
#include "app/StartupFixture.h"
#include "maintenance/Actualiza.h"
#include "maintenance/ImportFixture.h"
#include "maintenance/ActualizaTablas.h"
#include "maintenance/Visualizar_Actualizaciones.h"

using namespace torven;

namespace {

// Imports three reference workbooks through their menu items, then opens the viewer and checks the
// read-count messages, the stored rows and the viewer's grids. `importar` queues a window handler
// on MessageService and then triggers the action. The window is modal, so the handler runs inside
// `trigger()`: it chooses the workbook, presses the window's first button, then the button of
// index `boton`, then "Salir". The messages of all three imports build up in
// `MessageService::shown()` in import order, and the test body reads them only after the last
// import.
class ImportRoadTest : public test::StartupTest {
protected:
    static QString libro(const char* relativo)
    {
        // The fixture path is joined to the compile-time TORVEN_SOURCE_DIR, so "biff8/VRSD.xls"
        // becomes ".../tests/maintenance/fixtures/biff8/VRSD.xls" inside the source tree.
        return QStringLiteral(TORVEN_SOURCE_DIR "/tests/maintenance/fixtures/") + QString::fromLatin1(relativo);
    }
    // Opens the menu item, picks the workbook and runs the button of index `boton`.
    void importar(QWidget* menu, const char* item, const char* ruta, int boton)
    {
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(item));
        // These ASSERTs leave only `importar`, not the test, so a missing or disabled item is
        // reported and the next import still runs.
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        // Set by the handler, so a menu item that opened no window fails the check after
        // `trigger()` instead of passing silently.
        bool abierta = false;
        // Queued before the trigger because the modal window runs inside `trigger()`, and no later
        // line could reach it.
        MessageService::queueWindow([&](QDialog* d) {
            abierta = true;
            const bool tablas = dynamic_cast<ActualizaTablas*>(d) != nullptr;
            EXPECT_TRUE(tablas || dynamic_cast<Actualiza*>(d));
            test::elegirLibro(libro(ruta));
            // The first button depends on the window's class: index 0 on an ActualizaTablas
            // window, index 2 otherwise.
            QTest::mouseClick(d->findChild<QPushButton*>(tablas ? "ActualizaButton(0)" : "ActualizaButton(2)"),
                              Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ActualizaButton(%1)").arg(boton)),
                              Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton*>("Salir"), Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        // Returns only after the handler has closed the window, so `abierta` is already final
        // here.
        a->trigger();
        EXPECT_TRUE(abierta) << item;
    }
};

TEST_F(ImportRoadTest, FromTheMenuToTheStoredRowsAndTheViewer)
{
    ASSERT_EQ(start(), ResultadoInicio::Listo);
    WindowRegistry::clear();
    registerWindows();
    MenuPrincipal menu;
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    importar(&menu, "actualizacionTablas", "biff5/Vencimientos.xls", 1);   // F3
    importar(&menu, "actualizacion_vrsd", "biff8/VRSD.xls", 3);            // F5
    importar(&menu, "actualizacionNiveles", "biff8/Nivel.xls", 1);         // F4
    QStringList mensajes;
    // Only the first line of each message is compared, so any further text does not affect the
    // check; the order is F3, F5, F4 as the imports ran.
    for (const auto& m : MessageService::shown())
        mensajes << m.text.section('\n', 0, 0);
    EXPECT_EQ(mensajes, (QStringList{"La cantidad de REGISTROS leídos es : 6", "La cantidad de REGISTROS leídos es : 5",
                                     "La cantidad de registros leídos del archivo Nivel.xls es : 6"}));
    // Only the 2030 rows are counted, so rows already in the table do not change the expected 4.
    EXPECT_EQ(count("VencObligNorm WHERE nu_anio = 2030"), 4);
    EXPECT_EQ(count("VRSD"), 3);
    EXPECT_EQ(db().scalar("SELECT \"ds_Enseñanza\" FROM \"NivelEnseñanza\" WHERE cd_ens = 9")->toString(),
              "ENSEÑANZA ARTÍSTICA");

    // F2: the new due dates lead the viewer, the salary values are the workbook's.
    QAction* ver = menu.findChild<QAction*>("consultaTablas");
    ASSERT_TRUE(ver && ver->isEnabled());
    QStringList primera, vrsd;
    MessageService::queueWindow([&](QDialog* d) {
        auto* w = dynamic_cast<Visualizar_Actualizaciones*>(d);
        EXPECT_NE(w, nullptr);
        // The EXPECT above reports a wrong window, and this guard keeps the grids from being read
        // through a null pointer.
        if (w) {
            for (int c = 0; c < 3; ++c) {
                primera << w->grilla_vencimientos->item(1, c)->text();
                vrsd << w->grilla_vrsd->item(3, c)->text();
            }
        }
        return int(QDialog::Accepted);
    });
    ver->trigger();
    // Row 1 of the due-date grid must be one of the new 2030 rows, because they come first in the
    // viewer.
    EXPECT_EQ(primera, (QStringList{"ENERO", "2030", "10/02/2030"}));
    EXPECT_EQ(vrsd, (QStringList{"ENERO/2023", "", "31234,56"}));
    menu.hide();
}

}  // namespace
