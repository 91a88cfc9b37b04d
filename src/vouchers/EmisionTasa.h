#pragma once
// The rules behind the administrative-fee window: the payment-date check,
// the check of the inputs before a voucher is issued, the fee voucher's
// bar-code number and the writing of the two rows of an issued fee.
//
// A fee voucher is two rows: the printable voucher row (BoletaTasa, in the
// voucher file) and the fee row (TasaAdmin, in the main file).  Both are
// written in one transaction, so a failure leaves neither.

#include <QDate>
#include <QString>
#include <optional>

#include "voucherdata/VoucherRow.h"

namespace torven {

class declaracionjurada;

// Focus codes of ValidarDatosTasa: the field the user must correct.
enum FocoTasa : quint8 { kFocoFecha = 1, kFocoTasa = 2, kFocoMedio = 3, kFocoBanco = 4 };

// Checks the payment date typed in three boxes: 0 when acceptable; 1 with
// `msg` set when a box is empty or the date is not valid (whole digits, month
// 1 to 12, year 1900 to 2099, a calendar date); 2 when the date is
// before today.  On 0 `msg` is left as it was.
quint8 FechaPago_Correcta(const QString& dia, const QString& mes, const QString& anio, QString& msg);

// True for the means of payment that asks for bank and cheque number, in the
// fee and the payment-detail windows alike (its
// text, trimmed, is "CHEQUE" whatever its case).
bool EsMedioCheque(const QString& dsMedio);

// What the user entered in the fee window.
struct EntradaTasa {
    QString dia, mes, anio;            // payment date as typed
    std::optional<qint64> cdTasa;      // chosen fee (TA_Tasa.cd_tasa)
    std::optional<qint64> cdMedio;     // chosen means of payment (MedioPago.cd_pago)
    QString dsMedio;                   // its text
    QString banco;
    QString cheque;
};

// Checks the inputs in order (date, fee, means of payment, cheque data);
// on the first failure gives false with the message and the field to focus.
bool ValidarDatosTasa(const EntradaTasa& e, QString& msg, quint8& foco);

// The amount of a fee code (TA_Tasa.qt_tasa).  Throws DbError when the code has no row.
double ImporteTasa(qint64 cdTasa);

// The fee voucher's bar-code number (59 digits) for the school of `dec`, the
// program's version code, the means of payment, the payment date and the
// fee.  Throws VoucherError when a field does not fit its place or the
// school has no identity for the bar code.
QString ArmarCodigoDeBarra(const declaracionjurada& dec, qint64 cdMedio, const QDate& fechaPago, double tasa);

// One fee voucher to record.
struct TasaAEmitir {
    QDate fechaPago;
    double tasa = 0;
    qint64 cdMedio = 0;
    QString banco;     // as typed
    QString cheque;    // as typed
};

struct TasaEmitida {
    qint32 clave = 0;   // BoletaTasa.Id_Boleta_Plan
    QString barra;      // the 59-digit number
};

// Writes the voucher row and the fee row of `dec`'s school in one
// transaction and gives back the voucher's key.  Throws VoucherError (the
// bar-code number cannot be built) or DbError (the write failed); in both
// cases nothing is written.
TasaEmitida GrabarTasa(const declaracionjurada& dec, const TasaAEmitir& t);

}  // namespace torven
