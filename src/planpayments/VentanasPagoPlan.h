#pragma once
// Pieces the instalment payment windows share: the school header, the
// payment-date boxes and the painting of their grids.

#include <QList>
#include <Qt>
#include <QString>
#include <functional>
#include <vector>

#include <QStyle>

#include "planpayments/PagoCuotaPlan.h"
#include "registry/EncabezadoEscuela.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QHBoxLayout;
class QTableWidget;
class QToolButton;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace torven {

class unidadAportante;
class EncabezadoEscuela;

// The frame (Frame1) that holds the school header of a payment window and
// the window's own caption/value pairs after it.
struct EncabezadoPago {
    QWidget* marco = nullptr;
    EncabezadoEscuela* escuela = nullptr;
    QLabel* NombreText = nullptr;
    QLabel* DistritoText = nullptr;
    QLabel* NroKormadelText = nullptr;
    QLabel* NroProvisorioText = nullptr;
    // A caption/value pair after the school's; returns the value label, as
    // wide as `caracteres` digits at most.
    QLabel* agregar(const QString& rotulo, const QString& nombreValor,
                    int caracteres = EncabezadoEscuela::kCaracteresTexto);
    void mostrar(const unidadAportante* u);
};
EncabezadoPago CrearEncabezadoPago(QWidget* parent, const QString& titulo = QString());

// A button with its picture and its text beside it (the text is its tip too).
QToolButton* BotonPago(QWidget* parent, const QString& nombre, const QString& texto, QStyle::StandardPixmap icono);

// "Volver" (Salir) and the window's forward button (Aceptar) at the right
// of a row added to `raiz`.
void BotonesVolverYAceptar(QWidget* ventana, QVBoxLayout* raiz, const QString& textoAceptar, QPushButton*& salir,
                           QPushButton*& aceptar);

// The frame "Especifique Medio de Pago / Importe" (fra_medio) with the means
// list (cmb_medio), the bank box (txt_ds_banco, upper case, 50), the cheque
// box (txt_cd_cheque, digits, "/" and "-", 15) and the amount box (pesos,
// an amount of at most `largoImporte` characters), each after its caption;
// `rotulos` names the four captions' objects.
struct MarcoMedioPago {
    QGroupBox* fra_medio = nullptr;
    QComboBox* cmb_medio = nullptr;
    QLineEdit* txt_ds_banco = nullptr;
    QLineEdit* txt_cd_cheque = nullptr;
    QLineEdit* pesos = nullptr;
};
MarcoMedioPago CrearMarcoMedioPago(QWidget* parent, const QStringList& rotulos, int largoImporte);

// The three boxes of a payment date, named base(0), base(1), base(2), with
// "/" between them, digits only, lengths 2, 2 and 4, moving on when full.
QHBoxLayout* CajasFecha(QWidget* parent, const QString& base, QLineEdit* (&cajas)[3]);

// Enter in one of the three date boxes of a payment date.  Day and month:
// an empty box gives "ERROR: Ingrese el dato de la fecha de pago." and the
// focus stays, else the result is true (move on).  Year: empty or not four
// digits give their messages; then `correcta` (the window's date check) runs
// and, when it refuses, its message shows with the title "Torven" and the day
// box takes the focus; when it accepts, `despues` takes the focus.  The
// result is then false (the window moved the focus itself).
bool EnterEnFecha(QLineEdit* const (&cajas)[3], QWidget* campo, QWidget* ventana,
                  const std::function<quint8(QString& msg)>& correcta, QWidget* despues);

// The means of payment of a payment window: every means but the post-dated
// cheque, the first entry that reads "EFECTIVO" (in any case) chosen; none
// is chosen when the table has no such entry.  Throws DbError.
void CargarMediosDePago(QComboBox* medio);

// The bank and cheque boxes are open exactly while the chosen means reads
// "CHEQUE"; closing them empties them.
void HabilitarDatosCheque(const QComboBox* medio, QLineEdit* banco, QLineEdit* cheque);
bool EsCheque(const QComboBox* medio);

// Enter in the means list, the bank box or the cheque box of a payment
// window, with their messages (title "TORVEN").  The result is true when the
// focus is to move on to the next field of the order.  From the list the
// focus goes to the bank box when it is open, else to `importe`.
bool EnterEnMedioDePago(QWidget* campo, QComboBox* medio, QLineEdit* banco, QLineEdit* cheque, QLineEdit* importe,
                        QWidget* ventana);

// Lays out a read-only grid with its header row 0 (bold Comic Sans, green,
// centred) and the column widths in twips.
void PrepararGrilla(QTableWidget* g, const QList<int>& anchosTwips, const QStringList& titulos);
// Appends the rows (from column 1) in their styles: `alineacion` per column
// (missing ones left), every cell bold when `negrita`, else only the grey
// and styled rows, in `fuente`.
void PintarFilas(QTableWidget* g, const std::vector<FilaGrillaPlan>& filas, const QList<Qt::Alignment>& alineacion,
                 bool negrita, const QString& fuente);

}  // namespace torven
