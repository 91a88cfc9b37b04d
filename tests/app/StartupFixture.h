#pragma once
// A data folder and a program folder for start-up tests; undoes the start
// afterwards (files closed, lock released, settings back).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "shell/ProgramState.h"
#include "shell/RegionalSettings.h"
#include "shell/SchemaUpgrade.h"
#include "app/Startup.h"
#include "shell/VersionRecord.h"
#include "shell/WindowRegistry.h"
#include "app/Wiring.h"

namespace torven::test {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        ASSERT_TRUE(prog.isValid());
        MessageService::clear();
        Clock::reset();
        ConfigReg::reiniciar();
        setPausaMigracion(0);
        writeVersion("1\n1.0.0\n01/12/2026\n");
    }
    void TearDown() override
    {
        finalizarPrograma();
        Database::instance().close();
        ConfigReg::reiniciar();
        MessageService::clear();
        state() = ProgramState();
        // Leave the program's own entries (and the school template's steps),
        // as start-up sets them.
        WindowRegistry::clear();
        registerWindows();
        setProgramFolder(QString());
        setPausaMigracion(2);
    }
public:
    void writeVersion(const QByteArray& text)
    {
        QFile f(QDir(prog.path()).filePath("version.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    ResultadoInicio start() { return iniciarPrograma(data.path(), prog.path()); }
    Database& db() { return Database::instance(); }
    qint64 count(const QString& table) { return db().scalar("SELECT count(*) FROM " + table)->toLongLong(); }

    QTemporaryDir data;
    QTemporaryDir prog;
};

}  // namespace torven::test
