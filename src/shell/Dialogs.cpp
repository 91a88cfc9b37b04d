/*
 * Builds the program's small windows from shared helpers: legend and button make the labels and
 * buttons, fixedDialog sets the design size, and fitToText grows a window to its text before it is
 * shown. Cartel and Mensajes share the same warning layout and showing path through
 * armarConfirmacion and mostrarConfirmacion. Each entry method hands its window to
 * MessageService::execModal and turns the dialog result into the value callers expect. frm_alert
 * is a modeless notice whose timer hides and shows its label in turns. The wrappers at the end
 * pass straight through to MessageService or to Informacion.
 */
#include "shell/Dialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "shell/Estilos.h"
#include "shell/Grids.h"

namespace torven {

namespace {

// Plain-text format makes a text containing tags or ampersands show literally instead of being
// read as rich text. Top-left alignment keeps wrapped text starting at the corner when the layout
// stretches the label.
QLabel* legend(QWidget* parent, const QString& name, const QString& text, const QColor& colour, bool wrap)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setWordWrap(wrap);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// With auto-default off, a button never becomes the dialog's default just because it has the
// focus. A default-constructed (invalid) colour keeps the platform look; a valid one paints the
// button in that colour with white text.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QColor& colour = QColor())
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
    if (colour.isValid()) {
        QPalette p = b->palette();
        p.setColor(QPalette::Button, colour);
        p.setColor(QPalette::ButtonText, Qt::white);
        b->setPalette(p);
    }
    return b;
}

// A window that closes only through its own buttons: title bar without the
// system menu and the close button.
void fixedDialog(QDialog* d, const QString& title, int widthTwips, int heightTwips)
{
    d->setWindowTitle(title);
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The minimum equals the design size, so fitToText can make the window larger but never
    // smaller than this.
    d->setMinimumSize(TwipsAPixeles(widthTwips), TwipsAPixeles(heightTwips));
    d->resize(TwipsAPixeles(widthTwips), TwipsAPixeles(heightTwips));
}

// Grows the window when its label needs more room than the design size.
void fitToText(QDialog* d)
{
    d->adjustSize();
    // adjustSize sizes the window from its layout's hint, and the wrapped label can make that hint
    // taller or wider. This resize keeps the result at least the design minimum on each side.
    d->resize(std::max(d->width(), d->minimumWidth()), std::max(d->height(), d->minimumHeight()));
}

const QColor kGris(0x80, 0x80, 0x80);
const QColor kGrisClaro(0xC0, 0xC0, 0xC0);

// A warning window: its legend above a "Confirmar" ... "Salir" row;
// "Confirmar" accepts the window, "Salir" rejects it.
void armarConfirmacion(QDialog* d, QLabel*& leyenda, QPushButton*& confirmar, QPushButton*& salir)
{
    PintarFondo(d, kColorAdvertencia);
    leyenda = legend(d, QStringLiteral("Leyenda"), QStringLiteral("Advertencia:"), Qt::white, true);
    confirmar = button(d, QStringLiteral("Confirmar"), QStringLiteral("Confirmar"), kGris);
    salir = button(d, QStringLiteral("Salir"), QStringLiteral("Salir"), kGris);
    auto* lay = new QVBoxLayout(d);
    lay->setContentsMargins(16, 16, 16, 16);
    lay->addWidget(leyenda, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(confirmar);
    row->addStretch(1);
    row->addWidget(salir);
    lay->addLayout(row);
    // QDialog also rejects on Esc, so Esc gives the same result as Salir.
    QObject::connect(confirmar, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(salir, &QPushButton::clicked, d, &QDialog::reject);
}

// Shows the warning window grown to its text: "1" when confirmed, else "0".
QString mostrarConfirmacion(QDialog* d)
{
    fitToText(d);
    // Only Confirmar accepts the window; Salir and Esc both return "0".
    return MessageService::execModal(d) == QDialog::Accepted ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

void CentrarEnPantalla(QWidget* w)
{
    // Uses the screen the window is on, or the primary one if it has none; with no screen at all
    // the window is not moved.
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect g = s->geometry();
    // The absolute value keeps an oversized window on screen. For example, a screen 1024 wide at
    // left 0 and a window 1100 wide give abs(-76)/2 = 38, so x is 38 rather than -38.
    w->move(g.left() + std::abs(g.width() - w->width()) / 2, g.top() + std::abs(g.height() - w->height()) / 2);
}

// ------------------------------------------------------------------ Cartel

Cartel::Cartel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Cartel"));
    // The design sizes are in twips and are converted to pixels by TwipsAPixeles.
    fixedDialog(this, kTitle, 7290, 2775);
    armarConfirmacion(this, Leyenda, Confirmar, Salir);
}

QString Cartel::ShowWith() { return mostrarConfirmacion(this); }

// ---------------------------------------------------------------- Mensajes

Mensajes::Mensajes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Mensajes"));
    fixedDialog(this, kTitle, 6990, 1950);
    armarConfirmacion(this, Leyenda, Confirmar, Salir);
    // With Confirmar hidden, only Salir or Esc can close the window, so ShowWith returns "0"
    // unless the caller makes Confirmar visible again.
    Confirmar->setVisible(false);
}

QString Mensajes::ShowWith() { return mostrarConfirmacion(this); }

// --------------------------------------------------------- AltaNuevosDatos

AltaNuevosDatos::AltaNuevosDatos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AltaNuevosDatos"));
    fixedDialog(this, kTitle, 6600, 1200);
    PintarFondo(this, kColorAdvertencia);
    AdvertenciaEtiqueta = legend(this, QStringLiteral("AdvertenciaEtiqueta"), QString(), Qt::white, true);
    Salir = button(this, QStringLiteral("Salir"), QStringLiteral("Salir"), kGrisClaro);
    {
        // Overrides the white button text that button() set, because white would be hard to read
        // on the light grey background.
        QPalette p = Salir->palette();
        p.setColor(QPalette::ButtonText, Qt::black);
        Salir->setPalette(p);
    }
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(16, 12, 16, 12);
    lay->addWidget(AdvertenciaEtiqueta, 1);
    // Salir sits to the right of the label, at its bottom edge, so a label that wraps onto several
    // lines does not push the button out of line.
    lay->addWidget(Salir, 0, Qt::AlignBottom);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
}

void AltaNuevosDatos::ShowMe()
{
    fitToText(this);
    MessageService::execModal(this);
}

// ------------------------------------------------------------- Informacion

Informacion::Informacion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Informacion"));
    fixedDialog(this, kTitle, 5610, 2295);
    PintarFondo(this, kColorInformacion);
    Leyenda = legend(this, QStringLiteral("Leyenda"), QStringLiteral("Atención:"), Qt::black, true);
    Aceptar = button(this, QStringLiteral("Aceptar"), QStringLiteral("Aceptar"));
    // Makes Enter press Aceptar even while the focus is elsewhere in the window.
    Aceptar->setDefault(true);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(16, 16, 16, 16);
    lay->addWidget(Leyenda, 1);
    lay->addWidget(Aceptar, 0, Qt::AlignHCenter);
    connect(Aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

QString Informacion::ShowMe()
{
    fitToText(this);
    CentrarEnPantalla(this);
    MessageService::execModal(this);
    return {};
}

void Informacion::Mostrar(const QString& texto, QWidget* parent)
{
    // The window lives on the stack and is destroyed on return, so each message starts from a new
    // window.
    Informacion w(parent);
    w.Leyenda->setText(texto);
    w.ShowMe();
}

// --------------------------------------------------------- InformacionSiNo

InformacionSiNo::InformacionSiNo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InformacionSiNo"));
    fixedDialog(this, kTitle, 5610, 2295);
    PintarFondo(this, kColorInformacion);
    title = legend(this, QStringLiteral("title"), QStringLiteral("Advertencia:"), Qt::black, false);
    textbody = legend(this, QStringLiteral("textbody"), QString(), Qt::black, true);
    // Replaces the bold font that legend set, so the body is plain Arial 9 while the title stays
    // bold.
    textbody->setFont(QFont(QStringLiteral("Arial"), 9));
    // Keeps the body at its design area so that a short text does not collapse the window.
    textbody->setMinimumSize(TwipsAPixeles(4965), TwipsAPixeles(1110));
    Aceptar = button(this, QStringLiteral("Aceptar"), QStringLiteral("Aceptar"));
    Cancelar = button(this, QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(16, 12, 16, 12);
    lay->addWidget(title);
    lay->addWidget(textbody, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(Aceptar);
    row->addSpacing(24);
    row->addWidget(Cancelar);
    row->addStretch(1);
    lay->addLayout(row);
    connect(Aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

int InformacionSiNo::ShowMe(const QString& titulo, const QString& descripcion)
{
    // An empty titulo also replaces the "Advertencia:" set by the constructor.
    title->setText(titulo.isEmpty() ? QStringLiteral("Atención") : titulo);
    textbody->setText(descripcion);
    fitToText(this);
    CentrarEnPantalla(this);
    return MessageService::execModal(this) == QDialog::Accepted ? 1 : 0;
}

// --------------------------------------------------------------- frm_alert

frm_alert::frm_alert() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frm_alert"));
    // Tool, frameless and stays-on-top flags: the notice has no frame or taskbar entry and stays
    // above the calling windows.
    setFixedSize(TwipsAPixeles(3495), TwipsAPixeles(750));
    PintarFondo(this);
    lbl_text = new QLabel(QStringLiteral("Espere unos instantes ..."), this);
    lbl_text->setObjectName(QStringLiteral("lbl_text"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    lbl_text->setFont(f);
    QPalette p = lbl_text->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lbl_text->setPalette(p);
    lbl_text->setAlignment(Qt::AlignCenter);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lbl_text);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(700);
    connect(Timer1, &QTimer::timeout, this, &frm_alert::tick);
}

// Stops the timer before the child widgets are destroyed, so no tick runs on a label that is going
// away.
frm_alert::~frm_alert() { Timer1->stop(); }

std::unique_ptr<frm_alert> frm_alert::abrir(QWidget* form_referencia)
{
    Q_UNUSED(form_referencia);
    std::unique_ptr<frm_alert> w(new frm_alert());
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        // For example, a 1080-high screen and a 50-high notice give (1080 - 50) / 3 = 343 pixels
        // from the top.
        w->move(g.left() + std::abs(g.width() - w->width()) / 2, g.top() + std::abs(g.height() - w->height()) / 3);
    }
    w->show();
    w->raise();
    w->activateWindow();
    w->setFocus();
    // Starting from true makes the first tick hide the label; after that it is shown and hidden
    // for 700 ms each.
    w->parpadeo_ = true;
    w->Timer1->start();
    return w;
}

void frm_alert::tick()
{
    // Trace: with parpadeo_ true the label is hidden and the flag becomes false, and the next tick
    // shows it again.
    lbl_text->setVisible(!parpadeo_);
    parpadeo_ = !parpadeo_;
}

// ---------------------------------------------------------------- wrappers

bool PreguntarSiNo(const QString& texto, const QString& titulo)
{
    return MessageService::askBeforeDeleting(texto, titulo);
}

void Informar(const QString& texto, const QString& titulo)
{
    MessageService::show(texto, titulo, MsgIcon::Information, MsgButtons::Ok);
}

bool DatosDeChequeCompletos(QLineEdit* banco, QLineEdit* cheque, QWidget* ventana)
{
    // A disabled box is skipped, so a payment without a cheque passes. The bank box is checked
    // first, so only one message is shown per call.
    if (banco->isEnabled() && banco->text().isEmpty()) {
        Informacion::Mostrar(QStringLiteral("ERROR: Ingrese la descripción del Banco"), ventana);
        banco->setFocus();
        return false;
    }
    if (cheque->isEnabled() && cheque->text().isEmpty()) {
        Informacion::Mostrar(QStringLiteral("ERROR: Ingrese Número de Cheque"), ventana);
        cheque->setFocus();
        return false;
    }
    return true;
}

}  // namespace torven
