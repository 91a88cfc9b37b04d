#pragma once
// The two rows of a moratorium instalment paid together with a monthly
// declaration: its printable voucher (BoletaPlan, voucher file) and its
// payment (Pago, main file, state "G"), linked by the voucher's key.
//
// The voucher row keeps what was owed before this payment (qt_sa_interes,
// qt_sa_cuota) and what stays owed after it (qt_int_ade, qt_cuo_ade); the
// Pago row keeps in qt_sa_interes and qt_sa_cuota what stays owed after it.

#include <QtGlobal>

#include "voucherdata/CodigoBarra.h"

namespace torven {

class moratoria;
class CuotaMoratoria;
class declaracionjurada;

// Fields of the number of a moratorium instalment paid with a declaration.
CuotaBarData datosBarraCuota(const declaracionjurada& dec, const CuotaMoratoria& cuota);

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
