// The shared window rules: Enter on a focused button, the place on the
// screen, one field in focus colours, and the mapped font names.
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "shell/Estilos.h"
#include "shell/Input.h"
#include "shell/Ventanas.h"

using namespace torven;

namespace {

// A window whose own key handling takes every Enter, as a window that sees
// the keys before its fields does.
class TragaEnter : public QDialog {
protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (EsEnter(e))
            return;
        QDialog::keyPressEvent(e);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        return e->type() == QEvent::KeyPress && EsEnter(static_cast<QKeyEvent*>(e));
    }
};

bool esVerde(const QWidget* w) { return w->palette().color(QPalette::Base) == kColorFocoFondo; }

}  // namespace

TEST(Ventanas, EnterOnAFocusedButtonPressesItWhateverTheWindowDoesWithEnter)
{
    TragaEnter w;
    auto* push = new QPushButton("Siguiente >>", &w);
    push->setAutoDefault(false);
    push->installEventFilter(&w);
    auto* tool = new QToolButton(&w);
    tool->move(0, 40);
    PrepararVentana(&w, Cierre::SoloBotones);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(push), static_cast<QAbstractButton*>(tool)}) {
        QSignalSpy clics(b, &QAbstractButton::clicked);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(clics.count(), 2) << b->metaObject()->className();
        // A disabled or unfocused button is not pressed.
        b->setEnabled(false);
        QTest::keyClick(b, Qt::Key_Return);
        EXPECT_EQ(clics.count(), 2);
        b->setEnabled(true);
    }
}

TEST(Ventanas, AWindowLargerThanTheScreenFitsItsAvailableAreaAndIsCentred)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QSize diseno : {QSize(area.width() + 300, area.height() + 200), QSize(400, 300)}) {
        QDialog w;
        w.resize(diseno);
        PrepararVentana(&w, Cierre::Libre);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const QRect g = w.frameGeometry();
        EXPECT_TRUE(area.contains(g)) << g.width() << "x" << g.height();
        EXPECT_LE(std::abs((g.left() - area.left()) - (area.right() - g.right())), 2);
        EXPECT_LE(std::abs((g.top() - area.top()) - (area.bottom() - g.bottom())), 2);
    }
}

TEST(Ventanas, TheFixedPlaceControlsOfAMaximisedWindowStayCentredTogether)
{
    QDialog w;
    w.resize(300, 200);
    auto* campo = new QLineEdit(&w);
    campo->setGeometry(10, 20, 100, 24);
    PrepararVentana(&w, Cierre::SoloBotones, Tamano::Maximizada);
    EXPECT_EQ(campo->geometry(), QRect(10, 20, 100, 24));   // its place on the canvas
    w.resize(700, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(campo->mapTo(&w, QPoint(0, 0)), QPoint(10 + 200, 20 + 200));
}

TEST(Ventanas, OneFieldShowsTheFocusColoursAndItsTextIsSelected)
{
    QDialog w;
    auto* a = new QLineEdit("uno", &w);
    auto* b = new QLineEdit("dos", &w);
    b->move(0, 40);
    w.show();
    // A check sends the focus back to `a` while its message is up: `b` got
    // the colours and never lost the focus as far as the window could tell.
    ColorFoco(b);
    ColorFoco(a);
    EXPECT_TRUE(esVerde(a));
    EXPECT_FALSE(esVerde(b));
    EXPECT_EQ(b->palette().color(QPalette::Text), kColorNormalTexto);
    EXPECT_EQ(a->selectedText(), "uno");
    ColorNormal(a);
    EXPECT_FALSE(esVerde(a));
}

TEST(Ventanas, TheAskedFontNamesResolveToTheInstalledOnes)
{
    // Captions and values as the windows build them, and a grid in Arial.
    QLabel* rotulo = Rotulo("Nombre del establecimiento");
    QLabel* dato = Dato("NombreText");
    QTableWidget grilla;
    grilla.setFont(QFont("Arial", 8));
    for (const auto& [w, familia] : {std::pair<QWidget*, const char*>{rotulo, "Comic Neue"},
                                     {dato, "Liberation Sans"}, {&grilla, "Liberation Sans"}})
        EXPECT_EQ(QFontInfo(w->font()).family(), familia) << w->font().family().toStdString();
    for (const LetraSustituta& l : kLetrasSustitutas)
        EXPECT_EQ(QFontInfo(QFont(l.pedida)).family(), l.instalada) << l.pedida;
    delete rotulo;
    delete dato;
}
