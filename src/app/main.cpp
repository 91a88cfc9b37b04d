#include <QApplication>
#include <QClipboard>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/Paths.h"
#include "app/MenuPrincipal.h"
#include "app/Startup.h"
#include "shell/WindowRegistry.h"
#include "app/Wiring.h"
#include "shell/Estilos.h"

namespace {
const char* const kSinEscritorio =
    "TORVEN necesita una sesión de escritorio gráfica (DISPLAY o WAYLAND_DISPLAY): inícielo desde el escritorio.\n";

// Tells that the program needs a desktop session, and ends it with 1.
[[noreturn]] void sinEscritorio()
{
    std::fputs(kSinEscritorio, stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

// The toolkit's messages while it opens the desktop's display, held back:
// a display it cannot reach (a session that is gone, a remote login
// without one) makes it end the program with messages of its own, in
// English.  Then the program's own line is told instead; otherwise they
// go on as they came, once the display is open.
struct MensajeRetenido {
    QtMsgType tipo;
    QByteArray categoria;
    QString texto;
};
std::vector<MensajeRetenido>& retenidos()
{
    static std::vector<MensajeRetenido> m;
    return m;
}
void retenerMensaje(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (tipo == QtFatalMsg)
        sinEscritorio();
    retenidos().push_back({tipo, QByteArray(contexto.category), texto});
}
void soltarMensajes(QtMessageHandler anterior)
{
    qInstallMessageHandler(anterior);
    for (const MensajeRetenido& m : std::exchange(retenidos(), {})) {
        const QMessageLogContext contexto(nullptr, 0, nullptr, m.categoria.constData());
        qt_message_output(m.tipo, contexto, m.texto);
    }
}

// Whether the toolkit has a screen to show the program on: a desktop
// session's display, or a platform named for it.
bool hayEscritorio(int argc, char** argv)
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}
}  // namespace

int main(int argc, char** argv)
{
    // Without a desktop the toolkit would end the program with a message of
    // its own, in English: it is told here, before anything is touched.
    if (!hayEscritorio(argc, argv))
        sinEscritorio();
    const QtMessageHandler anterior = qInstallMessageHandler(retenerMensaje);
    QApplication app(argc, argv);
    soltarMensajes(anterior);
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
    // The data files are closed and the lock let go: the program ends here.
    // The toolkit's own teardown after this (the display connection, the
    // desktop bus, the plugins) does nothing the program needs and, on a
    // desktop, kept the process alive for a second or more after its window
    // had gone.  Only text the user copied from the program still needs it:
    // the teardown hands it to the desktop's clipboard keeper.
    if (!QGuiApplication::clipboard()->ownsClipboard() && !QGuiApplication::clipboard()->ownsSelection()) {
        std::fflush(nullptr);
        std::_Exit(rc);
    }
    return rc;
}
