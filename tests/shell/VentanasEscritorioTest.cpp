// The windows under a real window manager: a virtual screen (Xvfb) of its
// own with openbox on it.  A modal window that the window manager minimises
// comes straight back on screen, and the windows beneath it stay usable.
//
// The test starts the desktop, then runs this test program again on it
// (the toolkit's platform is chosen once per process), where the second
// test below drives the windows.  Without Xvfb, openbox, xdotool or the X
// utilities it is skipped.
#include <QCoreApplication>
#include <QDialog>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/MessageService.h"
#include "shell/Ventanas.h"

using namespace torven;

namespace {

// Set in the environment of the test program run on the virtual desktop.
const char* const kEnElEscritorio = "TORVEN_PRUEBA_EN_ESCRITORIO";

QString salidaDe(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(-1))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// A virtual screen on a display nobody uses, with openbox managing it.
class Escritorio {
public:
    ~Escritorio()
    {
        for (QProcess* p : {&gestor_, &xvfb_})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(5000);
            }
    }

    // Empty when the desktop is up; otherwise what went wrong.
    QString iniciar()
    {
        // Xvfb picks a free display itself and writes its number; it and the
        // window manager are waited for however slow the machine is (the
        // test runner's time limit is the guard).
        xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                             QStringLiteral("-screen"), QStringLiteral("0"),
                                             QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp")});
        QByteArray numero;
        while (!numero.contains('\n')) {
            xvfb_.waitForReadyRead(100);
            numero += xvfb_.readAllStandardOutput();
            if (xvfb_.state() == QProcess::NotRunning)
                return QStringLiteral("Xvfb ended: ") + QString::fromLocal8Bit(xvfb_.readAllStandardError());
        }
        display_ = QStringLiteral(":") + QString::fromLatin1(numero.trimmed());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        gestor_.setProcessEnvironment(env);
        gestor_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        // Up once it names itself on the root window.
        QProcess xprop;
        xprop.setProcessEnvironment(env);
        for (;;) {
            xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            xprop.waitForFinished(-1);
            if (xprop.readAllStandardOutput().contains("window id"))
                return {};
            if (gestor_.state() == QProcess::NotRunning)
                return QStringLiteral("openbox ended: ") + QString::fromLocal8Bit(gestor_.readAllStandardError());
            QTest::qWait(100);
        }
    }

    QString display() const { return display_; }

private:
    QProcess xvfb_;
    QProcess gestor_;
    QString display_;
};

// What the window manager says of a window: its ICCCM state ("Normal",
// "Iconic") and whether it is mapped and viewable.
QString estado(const QWidget* w)
{
    const QString id = QString::number(w->winId());
    const QString s = salidaDe(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_STATE")});
    const qsizetype i = s.indexOf(QStringLiteral("window state: "));
    QString e = i < 0 ? QStringLiteral("?") : s.mid(i + 14).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (salidaDe(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).contains(QStringLiteral("IsViewable")))
        e += QStringLiteral(" viewable");
    return e;
}

bool enPantalla(const QWidget* w) { return estado(w) == QStringLiteral("Normal viewable") && !w->isMinimized(); }

// A real click of the mouse on the button, through the X server.
void clicReal(QPushButton* b)
{
    const QPoint p = b->mapTo(b->window(), b->rect().center());
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(b->window()->winId()),
                       QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// Waits for the condition, letting the program run meanwhile, however
// long the window manager takes: a condition that never comes is left to
// the test runner's time limit.
template <typename F>
bool esperar(F condicion)
{
    while (!condicion())
        QTest::qWait(50);
    return true;
}

// No window of this test comes up on a slow desktop within the toolkit's
// default few seconds.
constexpr int kSinApuro = 24 * 60 * 60 * 1000;

}  // namespace

TEST(VentanasEnEscritorio, AModalWindowMinimisedByOpenboxComesBackAndTheWindowsBeneathStayUsable)
{
    if (qEnvironmentVariableIsSet(kEnElEscritorio))
        GTEST_SKIP() << "already on the virtual desktop";
    for (const char* p : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
            GTEST_SKIP() << p << " is not installed (scripts/setup.sh installs it)";
    Escritorio escritorio;
    const QString fallo = escritorio.iniciar();
    ASSERT_TRUE(fallo.isEmpty()) << fallo.toStdString();

    QProcess hijo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), escritorio.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(kEnElEscritorio), QStringLiteral("1"));
    hijo.setProcessEnvironment(env);
    hijo.setProcessChannelMode(QProcess::MergedChannels);
    hijo.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=VentanasEnEscritorio.MinimisedModalWindows")});
    ASSERT_TRUE(hijo.waitForFinished(-1)) << "the windows did not end";
    const QString salida = QString::fromLocal8Bit(hijo.readAll());
    EXPECT_EQ(hijo.exitCode(), 0) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << salida.toStdString();
}

// Run by the test above on the virtual desktop: the main window, a business
// window over it and another over that one, as "Planes de Pago" over the
// declarations window; the top one (of each kind of frame) is minimised as
// the window manager's own menu does it.
TEST(VentanasEnEscritorio, MinimisedModalWindows)
{
    if (!qEnvironmentVariableIsSet(kEnElEscritorio))
        GTEST_SKIP() << "runs on the virtual desktop that the test above starts";
    MessageService::setScripted(false);   // real modal windows

    QWidget principal;
    principal.setWindowTitle(QStringLiteral("Principal"));
    auto* botonPrincipal = new QPushButton(QStringLiteral("Menu"), &principal);
    botonPrincipal->setGeometry(20, 20, 120, 30);
    int clicsPrincipal = 0;
    QObject::connect(botonPrincipal, &QPushButton::clicked, [&] { ++clicsPrincipal; });
    principal.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal, kSinApuro));

    for (const Cierre cierre : {Cierre::SoloBotones, Cierre::Libre}) {
        SCOPED_TRACE(cierre == Cierre::SoloBotones ? "without a close box" : "with a close box");
        QDialog abajo(&principal);
        abajo.setWindowTitle(QStringLiteral("Pagos"));
        abajo.resize(700, 500);
        auto* botonAbajo = new QPushButton(QStringLiteral("Planes"), &abajo);
        botonAbajo->setGeometry(40, 40, 120, 30);
        int clicsAbajo = 0;
        QObject::connect(botonAbajo, &QPushButton::clicked, [&] { ++clicsAbajo; });
        PrepararVentana(&abajo, Cierre::SoloBotones, Tamano::Maximizada);
        abajo.setWindowState(Qt::WindowMaximized);

        QDialog arriba(&abajo);
        arriba.setWindowTitle(QStringLiteral("Planes de Pago"));
        arriba.resize(600, 400);
        PrepararVentana(&arriba, cierre, Tamano::Maximizada);
        arriba.setWindowState(Qt::WindowMaximized);

        bool volvio = false;
        bool familiaEnPantalla = false;
        bool enteras = false;
        QString visto;
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                if (QTest::qWaitForWindowExposed(&arriba, kSinApuro) && esperar([&] { return enPantalla(&arriba); })) {
                    // Shown maximised without a maximise button, each window
                    // lies whole on the screen, its title bar included.
                    const QRect area = arriba.screen()->availableGeometry();
                    enteras = area.contains(arriba.frameGeometry()) && area.contains(abajo.frameGeometry());
                    QProcess::execute(QStringLiteral("xdotool"),
                                      {QStringLiteral("windowminimize"), QString::number(arriba.winId())});
                    // The window manager iconifies it; it must come back.
                    QTest::qWait(500);
                    volvio = esperar([&] { return enPantalla(&arriba); });
                    familiaEnPantalla = enPantalla(&abajo) && enPantalla(&principal);
                    visto = estado(&arriba) + QStringLiteral(" / ") + estado(&abajo) + QStringLiteral(" / ") +
                            estado(&principal);
                }
                arriba.accept();
            });
            arriba.exec();
            // The window beneath takes a real click again.
            esperar([&] { return enPantalla(&abajo) && abajo.isActiveWindow(); });
            clicReal(botonAbajo);
            esperar([&] { return clicsAbajo > 0; });
            abajo.accept();
        });
        abajo.exec();
        EXPECT_TRUE(enteras);
        EXPECT_TRUE(volvio) << visto.toStdString();
        EXPECT_TRUE(familiaEnPantalla) << visto.toStdString();
        EXPECT_EQ(clicsAbajo, 1);
    }
    esperar([&] { return principal.isActiveWindow(); });
    clicReal(botonPrincipal);
    EXPECT_TRUE(esperar([&] { return clicsPrincipal == 1; }));
    MessageService::setScripted(true);
}
