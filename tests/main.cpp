#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "computation/declaracionjurada.h"
#include "platform/MessageService.h"
#include "shell/Estilos.h"

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QApplication is built, and test
    // discovery runs this binary at build time: default to offscreen here.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The user's settings (the folder a voucher was saved in last) go to a
    // test folder, never to the real ones.
    QStandardPaths::setTestModeEnabled(true);
    // Each test process has settings of its own: ctest runs many at once,
    // and one's saved folder must not show up as another's first run.
    const QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    torven::MessageService::setScripted(true);
    torven::InstalarLetras();
    torven::instalarPlantillaDeclaracion();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
