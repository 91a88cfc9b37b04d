// Pictures of the import windows, their progress window and the reference
// data viewer, each centred over the main window's background at 1366x768
// and 1920x1080; run with TORVEN_PICTURES=<folder> to write them.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "maintenance/Actualiza.h"
#include "maintenance/ActualizaTablas.h"
#include "maintenance/FotoVentana.h"
#include "maintenance/ImportFixture.h"
#include "maintenance/Visualizar_Actualizaciones.h"
#include "platform/Paths.h"

using namespace torven;
using namespace torven::test;

namespace {

// Adds a picture folder, read from TORVEN_PICTURES, to the import fixture; every test here skips
// when that variable is empty.
class ImportPictures : public ImportTest {
protected:
    QString carpeta() const { return qEnvironmentVariable("TORVEN_PICTURES"); }
    // Each call writes two files, nombre-1366.png and nombre-1920.png, with the grabbed window
    // centred over the background for that screen size.
    void foto(QWidget* w, const QString& nombre) { fotoSobreFondo(w, carpeta(), nombre); }
};

TEST_F(ImportPictures, ImportWindows)
{
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    Actualiza a;
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    foto(&a, "actualiza_inicio");
    // The dialog's answer is queued before the click, so the next file dialog that the click shows
    // takes it.
    elegir(libro("biff8/Indices.xls"));
    a.ActualizaButton_Click(2);
    // The progress window, caught at its first step and then cancelled.
    QTimer::singleShot(0, [&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(t); p && p->isVisible()) {
                // A fixed halfway state, 6712 of the 13424 delivered rows, so the picture is the
                // same on every run.
                p->setValue(6712);
                p->setLabelText("Fila 6712 de 13424");
                foto(p, "actualiza_progreso");
                p->cancel();
            }
    });
    a.ActualizaButton_Click(0);
    elegir(libro("biff8/Vencimientos.xls"));
    a.ActualizaButton_Click(2);
    a.ActualizaButton_Click(1);
    foto(&a, "actualiza_fin");

    ActualizaTablas t;
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    // Queued before the click, as above, so the table window's dialog picks Nivel.xls.
    elegir(libro("biff8/Nivel.xls"));
    t.ActualizaButton_Click(0);
    foto(&t, "actualizatablas");
}

TEST_F(ImportPictures, Viewer)
{
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    Visualizar_Actualizaciones w;
    // Filled before it is shown, so each tab already holds rows when it is grabbed.
    w.Llenar();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const char* nombres[3] = {"visor_indices", "visor_vencimientos", "visor_vrsd"};
    for (int i = 0; i < 3; ++i) {
        w.tabData->setCurrentIndex(i);
        // Lets the tab switch be laid out and painted before the grab.
        QApplication::processEvents();
        foto(&w, nombres[i]);
    }
}

}  // namespace
