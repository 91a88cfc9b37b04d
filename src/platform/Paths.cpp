/*
 * Works out two folders from the environment. The data folder is $TORVEN_DATA made absolute when
 * it is set. Otherwise it is a TORVEN folder under the user's writable data location, or under
 * ~/.local/share when none is reported. The program folder is the executable's folder unless
 * setProgramFolder stored a non-empty override; storing an empty one restores the default.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace torven {

namespace {
QString& programFolderOverride()
{
    static QString s;
    return s;
}
}  // namespace

QString dataFolder()
{
    const QString env = qEnvironmentVariable("TORVEN_DATA");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(base).filePath(QStringLiteral("TORVEN"));
}

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder) { programFolderOverride() = folder; }

}  // namespace torven
