/*
 * Starts the application by opening the data files in the data folder. If that throws DbError, it
 * shows the error text and exits with 1. Otherwise it shows a maximized main window and closes the
 * database once the event loop returns its code.
 */
#include <QApplication>
#include <QMainWindow>

#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "shell/DataFiles.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TORVEN"));
    try {
        torven::openDataFiles(torven::dataFolder());
    } catch (const torven::DbError& e) {
        torven::MessageService::error(e.text());
        return 1;
    }
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("TORVEN"));
    w.showMaximized();
    const int rc = app.exec();
    torven::Database::instance().close();
    return rc;
}
