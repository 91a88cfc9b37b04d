#pragma once
// Whether a payment of the chosen instalment of a plan may be started, and
// what is handed to the payment window that takes it: a new payment with
// voucher ("Agregar Pago >>"), a payment made outside the system ("Pagos
// realizados sin sistema >>") or payment by post-dated cheques ("Pagos con
// Cheque Diferido >>").  Nothing here writes a table.
//
// Moratorium plans 17 to 21 are paid with the monthly declaration, except
// the down payment of plan 21; plan 22 is paid here, never as a payment made
// outside the system.

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

#include "planpayments/PagosDeCuota.h"
#include "platform/MessageService.h"

namespace torven {

class PagoPlan;

// What the instalments window holds when a payment button is pressed.
struct CuotaElegida {
    qint16 cdPlan = 0;
    QString dsPlan;                   // the plan name shown
    qint32 nuUnidad = 0;              // the school chosen in the search
    std::optional<LineaCuota> linea;  // the chosen line; none when no line is chosen
    int lineas = 0;                   // lines in the instalment list
};

// The answer to a payment button.
struct Admision {
    bool admitida = false;

    // A refusal: the message to show, whether the focus goes back to the
    // instalment list and whether the payments list is refreshed after it.
    QString mensaje;
    QString titulo = kTitle;
    MsgIcon icono = MsgIcon::Exclamation;
    bool focoLista = false;
    bool refrescar = false;

    // An admitted new payment: the instalment being paid, the date of its
    // last confirmed payment made after its due date (invalid: none) and
    // whether the instalment list has exactly one line.
    std::shared_ptr<PagoPlan> pago;
    QDate fechaPagoAnterior;
    bool contado = false;
    // An admitted payment made outside the system: the instalment and its
    // due date (invalid: none).
    qint16 nuCuota = 0;
    QDate fechaVencimiento;
};

// "Agregar Pago >>".
Admision AdmitirNuevoPago(const CuotaElegida& c);
// "Pagos realizados sin sistema >>".
Admision AdmitirPagoManual(const CuotaElegida& c);
// "Pagos con Cheque Diferido >>": plans of class 1 or 4 and codes 2, 3, 4,
// 6, 7, 15 and 16, whether or not a line is chosen.
Admision AdmitirPagoConCheques(qint16 cdPlan);

}  // namespace torven
