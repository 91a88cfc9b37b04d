#pragma once
// How every window of the program behaves on the desktop, set by one call at
// the end of the window's constructor:
//
//   PrepararVentana(this, Cierre::SoloBotones);            // or Cierre::Libre
//   PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);
//                        // a maximised window with controls at fixed places
//
// - the window fits the screen's available area (the screen less the
//   desktop's panels) and is centred on it;
// - a maximised window whose controls stand at fixed places keeps them
//   together, centred in the screen;
// - Enter on a focused button presses it (as Space does), and buttons,
//   option and check boxes show the focus;
// - Tab and Shift+Tab leave a grid for the next and previous control; the
//   arrow keys move within it;
// - a window without a close box (Cierre::SoloBotones) has no close button
//   in its title bar, and neither Esc nor the desktop's close request end it:
//   it ends only through its own buttons, so nothing typed is lost;
// - F1 opens the reference manual at the page of the window;
// - no window has a minimise button, and a modal window that the desktop
//   minimises all the same (its window menu, a key of the window manager)
//   comes straight back on screen, with the windows beneath it.

#include <QPointer>
#include <QWidget>

namespace torven {

enum class Cierre {
    SoloBotones,  // no close box: only the window's own buttons end it
    Libre,        // the title bar's close button and Esc close it, as its "Salir" does
};

enum class Tamano {
    Propio,       // the window's own size, fitted to the screen
    Maximizada,   // shown maximised: its fixed-place controls stay centred together
};

void PrepararVentana(QWidget* ventana, Cierre cierre, Tamano tamano = Tamano::Propio);

// Sizes `ventana` to fit the available area of its screen and centres it.
void AjustarAPantalla(QWidget* ventana);

// Enter on a focused push or tool button presses it in every window (one
// filter on the application; PrepararVentana installs it).
void InstalarEnterEnBotones();

// A modal window minimised by the desktop (its window menu, a key of the
// window manager) is put back on screen at once, with the windows beneath it
// (one filter on the application; PrepararVentana and the main window
// install it).
void InstalarModalesSiempreVisibles();

// Gives the focus back, at its end, to the control of `ventana` (null: of
// the active window) that had it at its start, when that control can still
// take it: a window that opened another one (the printing window) has the
// focus where the user left it, on the button that opened it.
class FocoDevuelto {
public:
    explicit FocoDevuelto(QWidget* ventana = nullptr);
    ~FocoDevuelto();
    FocoDevuelto(const FocoDevuelto&) = delete;
    FocoDevuelto& operator=(const FocoDevuelto&) = delete;

private:
    QPointer<QWidget> foco_;
};

// Keeps a window disabled while it lives (e.g. while the printer window it
// opened has the user), and enables it again at the end with the focus
// where it was.
class VentanaDeshabilitada {
public:
    explicit VentanaDeshabilitada(QWidget* ventana);
    ~VentanaDeshabilitada();
    VentanaDeshabilitada(const VentanaDeshabilitada&) = delete;
    VentanaDeshabilitada& operator=(const VentanaDeshabilitada&) = delete;

private:
    FocoDevuelto foco_;   // given back after the window is enabled again
    QWidget* ventana_;
};

}  // namespace torven
