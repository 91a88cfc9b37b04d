// The data-entry windows without a close box end only through their own
// buttons: Esc and the desktop's close request leave them open with what
// was typed.  The voucher lists and the printing window keep their close box.
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "declarations/DeclaracionesFixture.h"
#include "declarations/GenerarDDJJ.h"
#include "declarations/Pagos.h"
#include "declarations/cargaboleta.h"
#include "registry/AltaEstablecimientos.h"
#include "registry/Busqueda.h"
#include "shell/Input.h"
#include "vouchers/MostrarBoletas.h"
#include "vouchers/MostrarBoletasPlanes.h"
#include "vouchers/MostrarBoletasTasa.h"
#include <QScrollBar>
#include <QTableWidget>
#include "vouchers/TasaAdministrativa.h"
#include "vouchers/frmPrinter.h"
#include <QScreen>

using namespace torven;
using namespace torven::test;

namespace {

// The close request the desktop sends (title bar button, Alt+F4): it
// reaches the window as the platform's own, spontaneous close event.
void cierreDelEscritorio(QWidget* w)
{
    w->windowHandle()->close();
    QApplication::processEvents();
}

struct VentanaSinCierre {
    const char* nombre;
    std::function<std::unique_ptr<QDialog>()> crear;
    const char* campo;   // a text box to type into
};

class CierreVentanas : public DeclaracionesTest {
protected:
    void SetUp() override
    {
        DeclaracionesTest::SetUp();
        auto& dj = *state().ddjjActual;
        dj.setmes(3);
        dj.setmesNombre("MARZO");
        dj.setanio(2021);
        Clock::set(QDate(2021, 4, 5));
    }
};

TEST_F(CierreVentanas, EscAndTheDesktopsCloseLeaveTheWindowOpenWithItsText)
{
    const VentanaSinCierre ventanas[] = {
        {"AltaEstablecimientos", [] { return std::make_unique<AltaEstablecimientos>("A"); }, "NomEsc"},
        {"AltaEstablecimientos M", [] { return std::make_unique<AltaEstablecimientos>("M"); }, "NomEsc"},
        {"Busqueda", [] { return std::make_unique<Busqueda>("M"); }, "DatoText"},
        {"Pagos", [] { return std::make_unique<Pagos>(); }, "AnioOblig"},
        {"GenerarDDJJ", [] { return std::make_unique<GenerarDDJJ>(); }, "ImporteTotRem"},
        {"cargaboleta", [] { return std::make_unique<cargaboleta>(); }, "importedoc"},
        {"TasaAdministrativa", [] { return std::make_unique<TasaAdministrativa>(); }, "txt_ds_banco"},
    };
    for (const VentanaSinCierre& v : ventanas) {
        SCOPED_TRACE(v.nombre);
        MessageService::clear();
        std::unique_ptr<QDialog> w = v.crear();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        auto* campo = w->findChild<QLineEdit*>(v.campo);
        ASSERT_NE(campo, nullptr);
        campo->setText("1234");
        QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
        QTest::keyClick(foco, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        cierreDelEscritorio(w.get());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(campo->text(), "1234");
        EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
        w->hide();
    }
}

TEST_F(CierreVentanas, TheVoucherListKeepsItsCloseBoxAndEscCloses)
{
    MostrarBoletas w;
    w.cargarEscuela(unidad);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    cierreDelEscritorio(&w);
    EXPECT_FALSE(w.isVisible());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(CierreVentanas, TheVoucherListsShowEveryColumnWithoutSidewaysScrollingIn1366Pixels)
{
    MostrarBoletas a;
    MostrarBoletasPlanes b;
    MostrarBoletasTasa c;
    a.cargarEscuela(unidad);
    b.cargarEscuela(unidad);
    c.cargarEscuela(unidad);
    for (VentanaBoletas* w : {static_cast<VentanaBoletas*>(&a), static_cast<VentanaBoletas*>(&b),
                              static_cast<VentanaBoletas*>(&c)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        auto* grilla = w->findChild<QTableWidget*>("MSFlex_Boletas");
        EXPECT_EQ(grilla->horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(w->frameGeometry().width(), 1366);
        w->hide();
    }
}

// The printing window was a fixed 1024x760 at the top left: its "Salir" fell
// off a 1366x768 screen with a panel.  It fits the available area, centred.
TEST_F(CierreVentanas, ThePrintingWindowFitsTheScreenAndIsCentred)
{
    frmPrinter w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect area = w.screen()->availableGeometry();
    const QRect g = w.frameGeometry();
    // The test screen may be narrower than the window's least width (its
    // controls side by side); an office screen of 1366 never is.
    EXPECT_LE(w.minimumSizeHint().width() + (g.width() - w.width()), 1366);
    if (w.minimumSizeHint().width() + (g.width() - w.width()) <= area.width()) {
        EXPECT_TRUE(area.contains(g)) << g.width() << "x" << g.height() << " in " << area.width() << "x" << area.height();
        EXPECT_LE(std::abs((g.left() - area.left()) - (area.right() - g.right())), 2);
    }
    EXPECT_GE(g.top(), area.top());
    EXPECT_LE(g.bottom(), area.bottom());
    auto* salir = w.findChild<QWidget*>("Command3");
    ASSERT_NE(salir, nullptr);
    const QRect boton(salir->mapToGlobal(QPoint(0, 0)), salir->size());
    EXPECT_TRUE(boton.top() >= area.top() && boton.bottom() <= area.bottom());
}

TEST_F(CierreVentanas, TheSearchOpensReadyForTypingTheNumber)
{
    Busqueda w("M");
    w.setWindowState(Qt::WindowMaximized);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "DatoText");
    QTest::keyClicks(QApplication::focusWidget(), "4321");
    EXPECT_EQ(w.findChild<QLineEdit*>("DatoText")->text(), "4321");
}

TEST_F(CierreVentanas, EnterOnTheFocusedNextButtonOfTheDeclarationsWindowPressesIt)
{
    Pagos w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* siguiente = w.findChild<QPushButton*>("Siguiente");
    ASSERT_NE(siguiente, nullptr);
    QSignalSpy clics(siguiente, &QAbstractButton::clicked);
    siguiente->setFocus();
    QTest::keyClick(siguiente, Qt::Key_Return);
    EXPECT_EQ(clics.count(), 1);
}

// The school window leaves a field's colours alone while another window is
// active (a message box); a check that moved the focus meanwhile must still
// leave one green field when the window is back.
TEST_F(CierreVentanas, OneGreenFieldAfterACheckMovedTheFocusBehindAMessage)
{
    AltaEstablecimientos w("A");
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* nombre = w.findChild<QLineEdit*>("NomEsc");
    auto* kormadel = w.findChild<QLineEdit*>("NumKormadel");
    ASSERT_TRUE(nombre && kormadel);
    QTest::keyClicks(nombre, "SAN JOSE");
    kormadel->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(kormadel, "12");
    ASSERT_EQ(kormadel->palette().color(QPalette::Base), kColorFocoFondo);

    QWidget mensaje;   // stands for the message box the check shows
    mensaje.show();
    mensaje.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mensaje));
    nombre->setFocus(Qt::OtherFocusReason);   // the check sends the user back
    mensaje.hide();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    QStringList verdes;
    for (QWidget* c : w.findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c)) && c->isVisible() &&
            c->palette().color(QPalette::Base) == kColorFocoFondo)
            verdes << c->objectName();
    EXPECT_EQ(verdes, QStringList({"NomEsc"}));
    // Its text is selected: typing replaces it.
    EXPECT_EQ(nombre->selectedText(), "SAN JOSE");
}

}  // namespace
