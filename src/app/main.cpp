#include <QApplication>

#include "platform/Paths.h"
#include "app/MenuPrincipal.h"
#include "app/Startup.h"
#include "shell/WindowRegistry.h"
#include "app/Wiring.h"
#include "shell/Estilos.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TORVEN"));
    torven::instalarTraduccionesQt();
    torven::InstalarLetras();

    switch (torven::iniciarPrograma(torven::dataFolder(), QCoreApplication::applicationDirPath())) {
    case torven::ResultadoInicio::Listo:
        break;
    case torven::ResultadoInicio::YaAbierto:
    case torven::ResultadoInicio::Cancelado:
        return 0;
    case torven::ResultadoInicio::Fallido:
        return 1;
    }

    torven::registerWindows();
    torven::MenuPrincipal w;
    QApplication::setWindowIcon(w.windowIcon());
    // A confirmed exit ends the program at once, whatever window is still up.
    QObject::connect(&w, &torven::MenuPrincipal::salir, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    w.showMaximized();
    const int rc = app.exec();
    torven::finalizarPrograma();
    return rc;
}
