#include "shell/Ventanas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "shell/Input.h"
#include "shell/Manual.h"

namespace torven {

namespace {

// Windows whose buttons answer Enter.
const char* const kPropiedadVentana = "torvenVentana";

// The available area of the screen the window is on (or will be shown on).
QRect areaDisponible(const QWidget* ventana)
{
    const QScreen* s = ventana->screen();
    if (const QWidget* padre = ventana->parentWidget(); padre && padre->screen())
        s = padre->screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

// On the buttons of a prepared window: Enter on a focused push or tool
// button presses it, before the window's own key handling can take it; and
// a button, option or check box that gets the focus shows it (the style
// draws its focus frame, as after a Tab), also when Enter or the program
// moved the focus there.
class EnterEnBotones : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() == QEvent::FocusIn) {
            if (auto* b = qobject_cast<QAbstractButton*>(obj); b && b->window()->property(kPropiedadVentana).toBool())
                b->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            return false;
        }
        if (ev->type() != QEvent::KeyPress)
            return false;
        auto* boton = qobject_cast<QAbstractButton*>(obj);
        if (!boton || !(qobject_cast<QPushButton*>(obj) || qobject_cast<QToolButton*>(obj)))
            return false;
        const auto* k = static_cast<QKeyEvent*>(ev);
        if (!EsEnter(k) || (k->modifiers() & ~Qt::KeypadModifier) || k->isAutoRepeat())
            return false;
        if (!boton->window()->property(kPropiedadVentana).toBool() || !boton->isEnabled() || !boton->hasFocus())
            return false;
        boton->click();
        return true;
    }
};

// On the grids of a prepared window: Tab and Shift+Tab go to the next and
// previous control, never from cell to cell (the arrow keys move within the
// grid).  Set when a grid is shown, so that a grid made or refilled after
// the window was prepared gets it too.
class TabFueraDeLaGrilla : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() != QEvent::Show)
            return false;
        if (auto* g = qobject_cast<QAbstractItemView*>(obj); g && g->window()->property(kPropiedadVentana).toBool())
            g->setTabKeyNavigation(false);
        return false;
    }
};

// Brings a modal window the desktop minimised straight back on screen, with
// every window beneath it that went with it (a window manager may iconify a
// dialog's whole family): a modal window off screen leaves the windows below
// it dead, and without a task bar nothing brings it back.
class ModalSiempreVisible : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() != QEvent::WindowStateChange || !obj->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(obj);
        if (!w->isWindow() || !w->isModal() || !(w->windowState() & Qt::WindowMinimized))
            return false;
        // After the desktop has finished its own change.
        QTimer::singleShot(0, w, [w] { Restaurar(w); });
        return false;
    }

private:
    static void Restaurar(QWidget* w)
    {
        if (!w->isModal())
            return;   // closed meanwhile
        QList<QWidget*> familia;
        for (QWidget* v = w; v; v = v->parentWidget() ? v->parentWidget()->window() : nullptr)
            familia.prepend(v);
        for (QWidget* v : familia)
            if (v->windowState() & Qt::WindowMinimized) {
                v->setWindowState(v->windowState() & ~Qt::WindowMinimized);
                v->show();
            }
        w->raise();
        w->activateWindow();
    }
};

// The window's own rules: Esc and the desktop's close request, its place on
// the screen, and its fixed-place controls centred when maximised.
class ReglasDeVentana : public QObject {
public:
    ReglasDeVentana(QWidget* ventana, Cierre cierre, QWidget* lienzo)
        : QObject(ventana), ventana_(ventana), cierre_(cierre), lienzo_(lienzo), diseno_(ventana->size())
    {
        ventana->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (obj != ventana_)
            return false;
        switch (ev->type()) {
        case QEvent::KeyPress:
            if (cierre_ == Cierre::SoloBotones && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Escape) {
                ev->accept();
                return true;   // no close box: Esc ends nothing
            }
            break;
        case QEvent::Close:
            // The desktop's close request (the title bar, Alt+F4) or a
            // close() from outside; the window's own buttons end it with
            // accept, reject or done, whose close event never gets here.
            if (cierre_ == Cierre::SoloBotones) {
                ev->ignore();
                return true;
            }
            break;
        case QEvent::Show:
            if (!colocada_) {
                colocada_ = true;
                if (!(ventana_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                    AjustarAPantalla(ventana_);
            }
            centrarLienzo();
            break;
        case QEvent::Resize: centrarLienzo(); break;
        default: break;
        }
        return false;
    }

private:
    void centrarLienzo()
    {
        if (!lienzo_)
            return;
        // The design size sits centred; the canvas reaches the window's
        // right and bottom edges, so a control that grows past the design
        // (a grid widened to show its whole row) is not cut.
        const QSize s = ventana_->size();
        const int x = std::max(0, (s.width() - diseno_.width()) / 2);
        const int y = std::max(0, (s.height() - diseno_.height()) / 2);
        lienzo_->setGeometry(x, y, std::max(diseno_.width(), s.width() - x), std::max(diseno_.height(), s.height() - y));
    }

    QWidget* ventana_;
    Cierre cierre_;
    QPointer<QWidget> lienzo_;
    QSize diseno_;   // the size the controls were placed for
    bool colocada_ = false;
};

// Moves the controls of a window laid out at fixed places onto one canvas
// of the window's design size, so that they can be centred together.  The
// focus order does not change (the window stays the same).
QWidget* ponerEnLienzo(QWidget* ventana)
{
    if (ventana->layout())
        return nullptr;   // a layout places its controls itself
    const QList<QWidget*> hijos = ventana->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QWidget* foco = ventana->focusWidget();
    auto* lienzo = new QWidget(ventana);
    lienzo->setObjectName(QStringLiteral("lienzo"));
    lienzo->resize(ventana->size());
    for (QWidget* h : hijos) {
        if (h->isWindow())
            continue;
        const QRect g = h->geometry();
        const bool oculto = h->isHidden();
        h->setParent(lienzo);
        h->setGeometry(g);
        h->setVisible(!oculto);
    }
    lienzo->lower();
    if (foco)
        foco->setFocus();
    return lienzo;
}

}  // namespace

namespace {

// One filter of the kind on the application, installed once.
template <typename Filtro>
void instalarEnLaAplicacion()
{
    static QPointer<QObject> filtro;
    if (filtro || !qApp)
        return;
    filtro = new Filtro;
    filtro->setParent(qApp);
    qApp->installEventFilter(filtro);
}

}  // namespace

void InstalarEnterEnBotones() { instalarEnLaAplicacion<EnterEnBotones>(); }

void InstalarModalesSiempreVisibles() { instalarEnLaAplicacion<ModalSiempreVisible>(); }

void AjustarAPantalla(QWidget* ventana)
{
    const QRect area = areaDisponible(ventana);
    // The frame the desktop adds (title bar and borders); before the window
    // is first shown it is not known yet: allow for a usual one.
    QSize extra = ventana->frameGeometry().size() - ventana->size();
    if (extra.isEmpty() && !(ventana->windowFlags() & Qt::FramelessWindowHint))
        extra = QSize(8, 36);
    const QSize maximo = area.size() - extra;
    QSize s = ventana->size().boundedTo(maximo).expandedTo(ventana->minimumSize().boundedTo(maximo));
    if (s != ventana->size())
        ventana->resize(s);
    const QSize total = s + extra;
    ventana->move(area.left() + std::max(0, (area.width() - total.width()) / 2),
                  area.top() + std::max(0, (area.height() - total.height()) / 2));
}

void PrepararVentana(QWidget* ventana, Cierre cierre, Tamano tamano)
{
    InstalarEnterEnBotones();
    InstalarModalesSiempreVisibles();
    instalarEnLaAplicacion<TabFueraDeLaGrilla>();
    ventana->setProperty(kPropiedadVentana, true);
    // Every window is modal over the one that opened it: no minimise button.
    // Without a close box, no close, maximise or system menu either.
    Qt::WindowFlags f = ventana->windowFlags();
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    f &= ~Qt::WindowMinimizeButtonHint;
    if (cierre == Cierre::SoloBotones)
        f &= ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint);
    if (f != ventana->windowFlags())
        ventana->setWindowFlags(f);
    QWidget* lienzo = tamano == Tamano::Maximizada ? ponerEnLienzo(ventana) : nullptr;
    instalarF1Manual(ventana);
    new ReglasDeVentana(ventana, cierre, lienzo);
}

FocoDevuelto::FocoDevuelto(QWidget* ventana)
    : foco_(ventana ? ventana->window()->focusWidget() : QApplication::focusWidget())
{
}

FocoDevuelto::~FocoDevuelto()
{
    if (foco_ && foco_->isEnabled() && foco_->isVisible())
        foco_->setFocus(Qt::OtherFocusReason);
}

VentanaDeshabilitada::VentanaDeshabilitada(QWidget* ventana) : foco_(ventana), ventana_(ventana)
{
    ventana_->setEnabled(false);
}

VentanaDeshabilitada::~VentanaDeshabilitada() { ventana_->setEnabled(true); }

}  // namespace torven
