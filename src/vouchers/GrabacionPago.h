#pragma once
// Recording a monthly declaration's payment: one DDJJ row per currency line
// (main file, state "I"), one Boleta row per line (voucher file) under the
// key of the last DDJJ row, and, when the month's moratorium instalment is
// paid with it, the instalment's BoletaPlan and Pago rows first, whose Pago
// key every DDJJ row of the payment carries.
//
// Everything is written in one transaction over both files: any failure
// leaves both files as they were and reaches the caller as DbError or
// VoucherError.  Keys come from the inserts.

#include <QString>
#include <QStringList>

namespace torven {

class declaracionjurada;
class moratoria;
class CuotaMoratoria;
class PagoDeclaracion;

// What the recording reads of the window's controls.
struct ControlesGrabacion {
    bool snMulta = false;        // "Aplicar Multa" ticked
    QString pesosMulta;          // the fine box
    qint64 medioPago = 0;        // code of the declaration's means of payment
    QString banco, cheque;       // the declaration's bank and cheque boxes
    qint64 medioCuota = 0;       // code of the instalment's means of payment
    QString bancoCuota, chequeCuota;
};

struct ClavesGrabacion {
    qint64 idBoleta = 0;         // the voucher key: the last DDJJ row of the payment
    qint64 idBoletaPlan = 0;     // 0 without the instalment
    qint64 idPago = 0;           // 0 without the instalment
};

// Records the payment that `pago` computed last.  Sets the instalment's
// means, cheque, bank, bar code and earlier-payment texts when it is included.
ClavesGrabacion GrabarPagoDeclaracion(const declaracionjurada& dj, const PagoDeclaracion& pago, const moratoria& mor,
                                      CuotaMoratoria& cuota, const ControlesGrabacion& c);

}  // namespace torven
