// The program started where there is no desktop session to show it on.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Without a display and with no platform named, the program says in one
// line of its own that it needs a desktop session, and ends with 1 before
// it touches any data (no data folder is made in the user's home).
TEST(SinEscritorioTest, TheProgramSaysItNeedsADesktopAndTouchesNothing)
{
    QTemporaryDir casa;
    ASSERT_TRUE(casa.isValid());
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), casa.path());
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TORVEN_BINARY_DIR "/torven"), {});
    ASSERT_TRUE(p.waitForFinished(-1)) << p.errorString().toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
              "TORVEN necesita una sesión de escritorio gráfica (DISPLAY o WAYLAND_DISPLAY): inícielo desde el "
              "escritorio.\n");
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    EXPECT_EQ(QDir(casa.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

}  // namespace
