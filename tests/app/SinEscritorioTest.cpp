// The program started where there is no desktop session to show it on.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Without a desktop it can show itself on (no display named at all, a
// display where no server runs, a Wayland display without its compositor,
// a platform the toolkit does not have), the program says in one line of
// its own that it needs a desktop session, and ends with 1 before it
// touches any data (no data folder is made in the user's home).
TEST(SinEscritorioTest, TheProgramSaysItNeedsADesktopAndTouchesNothing)
{
    // A display number no server listens on.
    ASSERT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X4242")));
    const struct {
        const char* caso;
        std::vector<std::pair<QString, QString>> entorno;
    } casos[] = {
        {"no display", {}},
        {"a display where no server runs", {{"DISPLAY", ":4242"}}},
        {"a Wayland display without its compositor", {{"WAYLAND_DISPLAY", "torven-sin-compositor"}}},
        {"a platform the toolkit does not have", {{"QT_QPA_PLATFORM", "ninguna"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir casa, sesion;
        ASSERT_TRUE(casa.isValid() && sesion.isValid());
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), casa.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), sesion.path());
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        for (const auto& [variable, valor] : c.entorno)
            env.insert(variable, valor);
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
        for (const QTemporaryDir* d : {&casa, &sesion})
            EXPECT_EQ(QDir(d->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

}  // namespace
