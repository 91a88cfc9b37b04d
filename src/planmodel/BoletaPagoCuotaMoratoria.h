#pragma once
// The two rows of a moratorium instalment paid together with a monthly
// declaration: its printable voucher (BoletaPlan, voucher file) and its
// payment (Pago, main file, state "G"), linked by the voucher's key.
//
// The voucher row keeps what was owed before this payment (qt_sa_interes,
// qt_sa_cuota) and what stays owed after it (qt_int_ade, qt_cuo_ade); the
// Pago row keeps in qt_sa_interes and qt_sa_cuota what stays owed after it.

#include <QDate>
#include <QString>
#include <QtGlobal>

#include "voucherdata/CodigoBarra.h"

namespace torven {

class moratoria;
class CuotaMoratoria;
class declaracionjurada;

// Fields of the number of a moratorium instalment paid with a declaration.
CuotaBarData datosBarraCuota(const declaracionjurada& dec, const CuotaMoratoria& cuota);

// The payment block of one plan-instalment voucher row (BoletaPlan): what
// was owed before the payment, what it pays, what stays owed, the earlier
// payments' texts, the payment and its bar-code number.  Every writer of a
// plan voucher (the moratorium instalment paid with a declaration, the
// plan's payment window, the post-dated cheques) fills one and hands it to
// GrabarBoletaPlan; each decides its own values.
struct DatosBoletaPlan {
    qint32 nuUnidad = 0;
    qint32 cdPlan = 0;
    QString dsPlan;
    qint32 nuCuota = 0;
    QDate dtVencimiento;
    double qtCuota = 0;
    QString dsPago;             // term text (or the means' name on the moratorium's voucher)
    double saldoInteres = 0, saldoCuota = 0;    // owed before the payment
    double pagoInteres = 0, pagoCuota = 0;      // paid by it
    double interesAde = 0, cuotaAde = 0;        // owed after it
    QString fechasAnt = QStringLiteral(" ");    // ListaPagosCuota
    QString importesAnt = QStringLiteral(" ");
    QDate dtPago;
    double qtPago = 0;
    QDate dtSaf;
    double qtSaf = 0;
    QString cuenta = QStringLiteral("138/6");
    QString digitos;            // the bar-code number
    double qtTasa = 0;
    qint32 medioPago = 0;
    QString nroCheque;          // at most 50 characters are stored
    QString banco;              // at most 50 characters are stored
};

// Adds the BoletaPlan row: the school header of the current declaration's
// school, then the payment block, the bar-code font text and the number
// padded to 60 digits.  Returns its key (from the insert).  Throws DbError,
// VoucherError (a number longer than 60 digits, no current declaration).
qint64 GrabarBoletaPlan(const DatosBoletaPlan& d);

// One row of table Pago as the writers with a voucher insert it (the
// sixteen columns nu_unidad to id_boleta but dt_saf).
struct FilaPago {
    qint32 nuUnidad = 0;
    qint32 cdPlan = 0;
    qint64 idConvenio = 0;
    QDate dtPago;
    double qtPago = 0;
    double qtSaf = 0;
    double qtInteres = 0;
    double saldoInteres = 0;    // owed after the payment
    double saldoCuota = 0;
    QString estado;             // "G" or "C"
    qint32 nuCuota = 0;
    qint32 cdPago = 0;
    QString banco;
    double nuCheque = 0;
    QString digitos;
    qint64 idBoleta = 0;
};

// Inserts the row (amounts to the cent) and returns its key.  Throws DbError.
qint64 InsertarPago(const FilaPago& f);

struct ClavesCuotaMoratoria {
    qint64 idBoletaPlan = 0;
    qint64 idPago = 0;
};

// Writes both rows from the adhesion and the instalment, whose means of
// payment, cheque, bank, bar-code digits and earlier-payment texts the
// caller has set.  The voucher header is the school of the current
// declaration.  Both keys come from their inserts.  Call it inside the
// caller's transaction: it writes two files and stops at the first error
// (DbError, VoucherError), leaving the rollback to the caller.
ClavesCuotaMoratoria GrabarBoletaYPagoCuotaMoratoria(const moratoria& mor, const CuotaMoratoria& cuota);

// Deletes one instalment payment (its Pago row) and the voucher that the
// row's id_boleta names (its BoletaPlan row), the voucher first.  Call it
// inside the caller's transaction: the two rows lie in the two files.
void BorrarPagoYBoletaCuota(qint64 idPago, qint64 idBoleta);

// The cheque number of a Pago row: the number its leading digits form (0 when none).
double NumeroDeCheque(const QString& cheque);

}  // namespace torven
