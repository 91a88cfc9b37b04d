#pragma once
// Driving a window as a user does: show and activate it, find a control by
// its name, click a button, and read back the messages shown.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/MessageService.h"

namespace torven::test {

inline void activar(QWidget* w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

template <typename T>
T* hijo(QWidget* w, const char* nombre)
{
    T* c = w->findChild<T*>(QString::fromLatin1(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
}

inline void clic(QWidget* w, const char* nombre) { QTest::mouseClick(hijo<QPushButton>(w, nombre), Qt::LeftButton); }

// The boxes (entry boxes, lists and framed value labels) of `w` shown wider
// than `ancho` pixels, by name with their width: on a wide screen a box keeps
// a width fitting what it holds.
inline QStringList CajasMasAnchasQue(QWidget* w, int ancho)
{
    QStringList anchas;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        const auto* l = qobject_cast<QLabel*>(c);
        const bool caja = qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                          (l && l->frameShape() != QFrame::NoFrame);
        if (caja && c->isVisibleTo(w) && c->width() > ancho)
            anchas << QStringLiteral("%1 %2").arg(c->objectName()).arg(c->width());
    }
    return anchas;
}

// True when the value label shows its whole text on its line: the text
// fits the room inside the label's frame, margin and indent.
inline bool TextoEntero(const QLabel* l)
{
    const int sangria = std::max(l->indent(), 0);
    return l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width() - 2 * l->margin() - sangria;
}

// The texts of the messages shown so far.
inline QStringList textos()
{
    QStringList t;
    for (const auto& m : MessageService::shown())
        t << m.text;
    return t;
}

// The picture button that prints, driven by the keyboard as a user does
// once the focus is on it: Enter (either key) and Space each open the
// printing window once; when it closes, the window is still open and the
// focus is back on the button (the window made active again, as the desktop
// does after a modal window).
inline void ImprimeConElTeclado(QWidget* ventana, QWidget* boton)
{
    for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
        SCOPED_TRACE(QString::number(tecla, 16).toStdString());
        activar(ventana);
        QWidget* foco = QApplication::focusWidget();
        ASSERT_EQ(foco, boton) << (foco ? foco->objectName().toStdString() : std::string("no focus"));
        int impresiones = 0;
        MessageService::queueWindow([&impresiones](QDialog* d) {
            impresiones += d->objectName() == QLatin1String("frmPrinter");
            return int(QDialog::Accepted);
        });
        QTest::keyClick(foco, tecla);
        EXPECT_EQ(impresiones, 1);
        EXPECT_TRUE(ventana->isVisible());
    }
    activar(ventana);
    EXPECT_EQ(QApplication::focusWidget(), boton);
}

}  // namespace torven::test
