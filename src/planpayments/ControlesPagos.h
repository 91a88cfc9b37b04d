#pragma once
// Controls shared by the plan payment windows: positions in twips, framed
// captions and values, buttons, the school header and the opening of the
// payment windows through the window registry.

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace torven {

class unidadAportante;

namespace pagosplan {

QRect rectTw(int l, int t, int w, int h);

// A green caption in a white frame, wide enough for its text.
QLabel* rotuloEnCaja(QWidget* parent, const char* nombre, const QString& texto, const QRect& r);
// A green caption without frame.
QLabel* rotulo(QWidget* parent, const char* nombre, const QString& texto, const QRect& r);
// A navy value in a white frame.
QLabel* dato(QWidget* parent, const char* nombre, const QRect& r);
QPushButton* boton(QWidget* parent, const char* nombre, const QString& texto, const QRect& r);

// The school header from the top (in twips): name, district, KORMADEL number
// (shown only when the school has one) and provisional number (shown only
// when not blank, if `provisorioSiHay`).
struct Encabezado {
    QLabel* NombreText = nullptr;
    QLabel* DistritoText = nullptr;
    QLabel* NroKormadelText = nullptr;
    QLabel* NroProvisorioText = nullptr;
};
Encabezado armarEncabezado(QWidget* parent, int top);
void llenarEncabezado(const Encabezado& e, const unidadAportante& escuela, bool provisorioSiHay);

// Opens the payment window of `clave`; tells the user when it is not part
// of this installation.
void abrirVentanaDePago(const QString& clave);

}  // namespace pagosplan
}  // namespace torven
