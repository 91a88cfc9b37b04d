#pragma once
// Driving a window as a user does: show and activate it, find a control by
// its name, click a button, and read back the messages shown.

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>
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

// The texts of the messages shown so far.
inline QStringList textos()
{
    QStringList t;
    for (const auto& m : MessageService::shown())
        t << m.text;
    return t;
}

}  // namespace torven::test
