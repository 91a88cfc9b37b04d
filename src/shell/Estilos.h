#pragma once
// The look the data-entry windows share: a grey window, green captions in
// Comic Sans, navy values in Arial on white framed boxes, and grey entry
// boxes with navy text.

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace torven {

inline const QColor kColorFondo = QColor(0xE0, 0xE0, 0xE0);   // windows and entry boxes (grey)
inline const QColor kColorRotulo = QColor(0x00, 0x80, 0x00);  // captions (green)
inline const QColor kColorDato = QColor(0x00, 0x00, 0x80);    // values and typed text (navy)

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

}  // namespace torven
