#pragma once
// Controls shared by the plan payment windows: framed captions and values,
// and the opening of the payment windows through the window registry.

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace torven {

namespace pagosplan {

// A green caption in a white frame, wide enough for its text.
QLabel* rotuloEnCaja(QWidget* parent, const char* nombre, const QString& texto, const QRect& r);
// A green caption without frame.
QLabel* rotulo(QWidget* parent, const char* nombre, const QString& texto, const QRect& r);
// A navy value in a white frame.
QLabel* dato(QWidget* parent, const char* nombre, const QRect& r);

// Opens the payment window of `clave`; tells the user when it is not part
// of this installation.
void abrirVentanaDePago(const QString& clave);

}  // namespace pagosplan
}  // namespace torven
