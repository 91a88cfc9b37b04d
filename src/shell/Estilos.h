#pragma once
// The look the data-entry windows share: a grey window, green captions in
// Comic Sans, navy values in Arial on white framed boxes, and grey entry
// boxes with navy text.

#include <QColor>
#include <QIcon>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class QRect;
class QWidget;

namespace torven {

inline const QColor kColorFondo = QColor(0xE0, 0xE0, 0xE0);   // windows and entry boxes (grey)
inline const QColor kColorRotulo = QColor(0x00, 0x80, 0x00);  // captions (green)
inline const QColor kColorDato = QColor(0x00, 0x00, 0x80);    // values and typed text (navy)

// The windows ask for the fonts "Comic Sans MS" (captions), "Arial" (values
// and grids) and "MS Sans Serif"; a Debian desktop has none of them.  These
// names are mapped to fonts the setup installs: Liberation Sans (Arial's
// metrics, so the layouts keep their sizes) and Comic Neue.  Called once at
// start, before any window.
struct LetraSustituta {
    const char* pedida;      // the name the windows ask for
    const char* instalada;   // the font that stands in for it
};
inline constexpr LetraSustituta kLetrasSustitutas[] = {
    {"Arial", "Liberation Sans"},
    {"Comic Sans MS", "Comic Neue"},
    {"MS Sans Serif", "Liberation Sans"},
};
void InstalarLetras();

// Fills the widget's background with `fondo`.
void PintarFondo(QWidget* w, const QColor& fondo = kColorFondo);

// A caption: green Comic Sans MS 9 bold.
QLabel* Rotulo(const QString& texto, QWidget* parent = nullptr);
// A caption in a white framed box (the captions of a header).
QLabel* RotuloEnCaja(const QString& texto, QWidget* parent = nullptr);
// A value named `nombre` in a white framed box: navy Arial 9 bold.
QLabel* Dato(const QString& nombre, QWidget* parent = nullptr);

// An entry box's colours: navy text on grey.
void ColoresDeEntrada(QWidget* campo);
// The colours and navy Arial 9 bold.
void EstiloDeEntrada(QWidget* campo);
// A box's width from `desde` to `hasta` digits of its font (`hasta` 0: just
// `desde`) plus its frame, so that it keeps a width fitting what it holds
// instead of stretching across a wide screen.  Call once its font is set,
// and add it to its layout aligned (Qt::AlignLeft), so that its column may
// be wider than the box.
void AnchoParaCaracteres(QWidget* caja, int desde, int hasta = 0);
// Widens a box sized by AnchoParaCaracteres, where it is narrower, so that
// `texto` (the longest text it shows) fits whole.
void AnchoParaTexto(QWidget* caja, const QString& texto);

// A command button named `nombre` at `r`: Arial 8.25 bold, never the
// window's default button (Enter presses the focused button only).
QPushButton* BotonDeTexto(QWidget* parent, const char* nombre, const QString& texto, const QRect& r);

// A picture button named `nombre` (the print buttons, the printer choice,
// the windows' picture commands): its tooltip `tip` names what it does and
// is its accessible name; it answers as a push button does: a click gives it
// the focus, and with the focus Enter (PrepararVentana) and Space press it.
// `lado` is the picture's side in pixels; the button leaves a margin round it.
QToolButton* BotonDeImagen(QWidget* parent, const QString& nombre, const QString& tip, const QIcon& icono,
                           int lado = 32);

}  // namespace torven
