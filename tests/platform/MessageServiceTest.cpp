// The real message box (not scripted): Enter presses the question's default
// button, which the record of the shown message names.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "platform/MessageService.h"

using namespace torven;

TEST(MessageService, EnterOnARealQuestionPressesItsDefaultButton)
{
    // Each case pairs a real question with the answer Enter must give; siEsperado also names the
    // default the shown record must carry, No for the deleting question and Yes for askYesNo.
    struct Caso {
        const char* nombre;
        std::function<bool()> preguntar;
        bool siEsperado;
    };
    const Caso casos[] = {
        {"a deleting question", [] { return MessageService::askBeforeDeleting("¿Borrar?"); }, false},
        {"a question that defaults to Yes", [] { return MessageService::askYesNo("¿Seguir?"); }, true},
    };
    MessageService::clear();
    MessageService::setScripted(false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bool enter = false;
        // The zero timer runs while the question waits: it waits for the active modal box and
        // presses Return on its focused widget, or on the box itself when nothing has focus.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            QWidget* caja = QApplication::activeModalWidget();
            QTest::keyClick(caja->focusWidget() ? caja->focusWidget() : caja, Qt::Key_Return);
            enter = true;
        });
        EXPECT_EQ(c.preguntar(), c.siEsperado);
        EXPECT_TRUE(enter);
        EXPECT_EQ(MessageService::shown().back().defaultAnswer, c.siEsperado ? MsgAnswer::Yes : MsgAnswer::No);
    }
    // Back to scripted answers with an empty record for the tests that follow.
    MessageService::setScripted(true);
    MessageService::clear();
}
