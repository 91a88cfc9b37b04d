#pragma once
// Shared fixtures: a fresh pair of data files in a temporary folder, the
// scripted message service and the settable clock.

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "shell/DataFiles.h"

namespace torven::test {

// Opens new data files (schema and delivered rows) in a temporary folder on
// the program-wide connection, and closes them afterwards.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        MessageService::clear();
        Clock::reset();
        openDataFiles(dir.path());
    }
    void TearDown() override
    {
        Database::instance().close();
        MessageService::clear();
        Clock::reset();
    }
    Database& db() { return Database::instance(); }
    qint64 count(const QString& table) { return db().scalar("SELECT count(*) FROM " + table)->toLongLong(); }

    QTemporaryDir dir;
};

}  // namespace torven::test
