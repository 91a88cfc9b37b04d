/*
 * Drives the shell's modal windows with no user at the screen. A test queues a handler on
 * MessageService, and the handler receives each dialog in place of showing it. The handler
 * inspects the dialog, clicks a button with QTest and returns d->result(), which the window's Show
 * call then returns in its own form. The Dialogs fixture clears the service before and after each
 * test, so queued handlers and recorded messages stay within one test. Other tests check centring
 * on the screen, the blinking wait notice, and the About box's version text and text contrast.
 */
#include <cmath>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>

#include "TestSupport.h"
#include "app/AcercaDe.h"
#include "shell/Dialogs.h"
#include "shell/WindowRegistry.h"
#include "app/Wiring.h"

using namespace torven;

namespace {
// Writes a picture of the window when TORVEN_PICTURES names a folder.
void picture(QWidget* w, const char* name)
{
    // An empty or unset variable means no picture is written.
    const QString folder = qEnvironmentVariable("TORVEN_PICTURES");
    if (!folder.isEmpty())
        w->grab().save(folder + "/" + name + ".png");
}

// Builds a handler that may save a picture, then clicks the named button and returns the dialog's
// result. If the button is missing, the failure is recorded and the result is returned without a
// click.
MessageService::WindowHandler click(const char* buttonName, const char* pictureName = nullptr)
{
    return [=](QDialog* d) {
        if (pictureName)
            picture(d, pictureName);
        auto* b = d->findChild<QPushButton*>(buttonName);
        // EXPECT rather than ASSERT, because the lambda must still return a value.
        EXPECT_NE(b, nullptr) << buttonName;
        EXPECT_TRUE(b && b->isVisible()) << buttonName;
        if (b)
            QTest::mouseClick(b, Qt::LeftButton);
        return d->result();
    };
}
}  // namespace

class Dialogs : public ::testing::Test {
protected:
    // The service is static state, so leftovers from another test would answer this test's
    // windows.
    void SetUp() override { MessageService::clear(); }
    void TearDown() override { MessageService::clear(); }
};

TEST_F(Dialogs, CartelAnswersByItsButtons)
{
    {
        MessageService::queueWindow(click("Confirmar", "cartel"));
        Cartel c;
        c.Leyenda->setText("ADVERTENCIA: La DDJJ anterior no fue confirmada. Presione Salir para volver.");
        // Cartel answers with strings: Confirmar gives "1" and Salir gives "0".
        EXPECT_EQ(c.ShowWith(), "1");
        EXPECT_EQ(c.windowTitle(), "  TORVEN");
    }
    {
        MessageService::queueWindow(click("Salir"));
        Cartel c;
        EXPECT_EQ(c.ShowWith(), "0");
    }
    {
        Cartel c;  // nothing scripted: the window is left as with Salir
        EXPECT_EQ(c.ShowWith(), "0");
    }
}

TEST_F(Dialogs, MensajesShowsConfirmarOnlyWhenTheCallerDoes)
{
    {
        MessageService::queueWindow(click("Confirmar", "mensajes"));
        Mensajes m;
        m.Leyenda->setText("La cuota del plan vence en este mes. ¿Desea incluirla en el pago?");
        // Confirmar stays hidden unless the caller shows it, as the next block checks.
        m.Confirmar->setVisible(true);
        EXPECT_EQ(m.ShowWith(), "1");
    }
    {
        // This starts as true so that the test fails if the handler never runs.
        bool confirmarShown = true;
        MessageService::queueWindow([&](QDialog* d) {
            confirmarShown = d->findChild<QPushButton*>("Confirmar")->isVisible();
            QTest::mouseClick(d->findChild<QPushButton*>("Salir"), Qt::LeftButton);
            return d->result();
        });
        Mensajes m;
        EXPECT_EQ(m.ShowWith(), "0");
        EXPECT_FALSE(confirmarShown);
    }
}

TEST_F(Dialogs, InformationWindows)
{
    MessageService::queueWindow(click("Salir", "altanuevosdatos"));
    AltaNuevosDatos a;
    a.AdvertenciaEtiqueta->setText("El importe ingresado supera la deuda.");
    // Only the click matters here, so the return value is not checked.
    a.ShowMe();

    QString leyenda;
    MessageService::queueWindow([&](QDialog* d) {
        leyenda = d->findChild<QLabel*>("Leyenda")->text();
        picture(d, "informacion");
        QTest::mouseClick(d->findChild<QPushButton*>("Aceptar"), Qt::LeftButton);
        return d->result();
    });
    // The static Mostrar puts the given text into Leyenda before the window is handed over.
    Informacion::Mostrar("La escuela no tiene un correo electrónico válido.");
    EXPECT_EQ(leyenda, QString::fromUtf8("La escuela no tiene un correo electrónico válido."));
    Informacion i;
    // A window built directly shows the default caption, and without a queued handler ShowMe
    // returns an empty string.
    EXPECT_EQ(i.Leyenda->text(), QString::fromUtf8("Atención:"));
    EXPECT_EQ(i.ShowMe(), "");
}

TEST_F(Dialogs, YesNoWithTitle)
{
    QString title, body;
    MessageService::queueWindow([&](QDialog* d) {
        title = d->findChild<QLabel*>("title")->text();
        body = d->findChild<QLabel*>("textbody")->text();
        picture(d, "informacionsino");
        QTest::mouseClick(d->findChild<QPushButton*>("Aceptar"), Qt::LeftButton);
        return d->result();
    });
    {
        InformacionSiNo w;
        // Aceptar gives 1. The captured texts are copies, so they are still valid after w leaves
        // its block.
        EXPECT_EQ(w.ShowMe("Cheques", "¿Confirma el pago con cheques diferidos?"), 1);
    }
    EXPECT_EQ(title, "Cheques");
    EXPECT_EQ(body, QString::fromUtf8("¿Confirma el pago con cheques diferidos?"));

    MessageService::queueWindow([&](QDialog* d) {
        title = d->findChild<QLabel*>("title")->text();
        body = d->findChild<QLabel*>("textbody")->text();
        QTest::mouseClick(d->findChild<QPushButton*>("Cancelar"), Qt::LeftButton);
        return d->result();
    });
    InformacionSiNo w;
    // Without arguments the title defaults to Atención without a colon and the body is empty.
    // Cancelar gives 0.
    EXPECT_EQ(w.ShowMe(), 0);
    EXPECT_EQ(title, QString::fromUtf8("Atención"));
    EXPECT_EQ(body, "");
}

TEST_F(Dialogs, CentredOnTheScreen)
{
    InformacionSiNo w;
    MessageService::queueWindow([&](QDialog* d) {
        const QRect s = d->screen()->geometry();
        // The window is centred as left + |sw - w| / 2. For example, a 1920-wide screen and a
        // 400-wide dialog give 760.
        EXPECT_EQ(d->x(), s.left() + std::abs(s.width() - d->width()) / 2);
        EXPECT_EQ(d->y(), s.top() + std::abs(s.height() - d->height()) / 2);
        // Returning Rejected without a click makes ShowMe give 0.
        return QDialog::Rejected;
    });
    EXPECT_EQ(w.ShowMe("T", "D"), 0);
}

TEST_F(Dialogs, WrappersGoThroughTheMessageService)
{
    // With no answer queued, the Yes/No prompt takes No. The call is still recorded with its icon
    // and buttons.
    EXPECT_FALSE(PreguntarSiNo("¿Desea continuar?", "  TORVEN"));  // the default is No
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(MessageService::shown()[0].icon, MsgIcon::Question);
    EXPECT_EQ(MessageService::shown()[0].buttons, MsgButtons::YesNo);
    MessageService::queueAnswer(MsgAnswer::Yes);
    EXPECT_TRUE(PreguntarSiNo("¿Desea continuar?", "  TORVEN"));
    Informar("Plan creado.", " TORVEN");
    EXPECT_EQ(MessageService::shown().back().icon, MsgIcon::Information);
    EXPECT_EQ(MessageService::shown().back().title, " TORVEN");
}

TEST_F(Dialogs, WaitNoticeBlinksUntilDropped)
{
    // abrir shows the notice at once and returns an owning pointer, so no handler is involved.
    auto aviso = frm_alert::abrir(nullptr);
    ASSERT_TRUE(aviso);
    EXPECT_TRUE(aviso->isVisible());
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(aviso->x(), s.left() + std::abs(s.width() - aviso->width()) / 2);
    // The notice sits at a third of the free height: with a 1080-high screen and a 90-high notice,
    // y is 330.
    EXPECT_EQ(aviso->y(), s.top() + std::abs(s.height() - aviso->height()) / 3);
    EXPECT_EQ(aviso->lbl_text->text(), "Espere unos instantes ...");
    EXPECT_EQ(aviso->Timer1->interval(), 700);
    EXPECT_TRUE(aviso->Timer1->isActive());
    picture(aviso.get(), "frm_alert");
    EXPECT_TRUE(aviso->lbl_text->isVisible());
    QElapsedTimer clock;
    clock.start();
    // The 700 ms timer toggles the label. The 600 ms lower bound allows for timer slack.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !aviso->lbl_text->isVisible(); }, 2000));  // the first tick hides it
    EXPECT_GE(clock.elapsed(), 600);
    EXPECT_TRUE(QTest::qWaitFor([&] { return aviso->lbl_text->isVisible(); }, 2000));   // the next shows it again
    QTimer* timer = aviso->Timer1;
    // QPointer becomes null when the timer is destroyed, which shows that dropping the notice also
    // destroys its timer.
    QPointer<QTimer> guard(timer);
    aviso.reset();
    EXPECT_TRUE(guard.isNull());
}

class AboutBox : public test::DataTest {};

TEST_F(AboutBox, ShowsTheRecordedVersionAndDate)
{
    // The stored ISO date must appear day first, without leading zeros.
    db().exec("UPDATE Version SET ver_codext = '2.3.1', ver_fechaUltAct = '2023-01-05'");
    QString version, fecha;
    MessageService::queueWindow([&](QDialog* d) {
        version = d->findChild<QLabel*>("msg(3)")->text();
        fecha = d->findChild<QLabel*>("msg(4)")->text();
        picture(d, "acercade");
        QTest::mouseClick(d->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        return d->result();
    });
    // The window names must be registered before WindowRegistry::open can find AcercaDe.
    registerWindows();
    ASSERT_TRUE(WindowRegistry::open("AcercaDe"));
    EXPECT_EQ(version, QString::fromUtf8("Versión del sistema : 2.3.1"));
    EXPECT_EQ(fecha, QString::fromUtf8("Ultima actualización : 5/1/2023"));
    // No message box was recorded, so the window opened directly.
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(AboutBox, EveryTextStandsOutFromTheBackgroundBehindIt)
{
    AcercaDe w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The background alone, behind each label.
    for (QLabel* l : w.msg)
        l->hide();
    const QImage fondo = w.grab().toImage();
    const auto luminancia = [](const QColor& c) {
        // Converts each channel to linear light as in the standard sRGB relative luminance.
        const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    for (QLabel* l : w.msg) {
        SCOPED_TRACE(l->objectName().toStdString());
        // 21 is the highest possible ratio: (1 + 0.05) / (0 + 0.05).
        double peor = 21;
        // Intersecting with the image keeps every pixel read inside the grab.
        const QRect r = l->geometry() & fondo.rect();
        // Every second pixel in each direction is sampled, which keeps the loop short.
        for (int y = r.top(); y <= r.bottom(); y += 2)
            for (int x = r.left(); x <= r.right(); x += 2) {
                const double a = luminancia(l->palette().color(QPalette::WindowText));
                const double b = luminancia(fondo.pixelColor(x, y));
                // The ratio is always the lighter luminance over the darker one, each plus 0.05.
                peor = std::min(peor, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
            }
        // The contrast a text needs to be read with ease (4.5 : 1).
        EXPECT_GE(peor, 4.5);
    }
}

TEST_F(AboutBox, WithoutTheVersionRowShowsOnlyCaptions)
{
    // Without the Version row, the labels show their captions with no " : value" part.
    db().exec("DELETE FROM Version");
    AcercaDe w;
    EXPECT_EQ(w.msg[3]->text(), QString::fromUtf8("Versión del sistema"));
    EXPECT_EQ(w.msg[4]->text(), QString::fromUtf8("Ultima actualización"));
}
