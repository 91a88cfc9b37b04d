#pragma once
// Recording the vouchers of plan instalments: per payment one printable
// voucher row (BoletaPlan, voucher file) and one payment row (Pago, main
// file) that names the voucher by its key.
//
// Each run is one transaction over both files: every voucher of the run and
// every payment is written, or (on any error: a bar-code field too wide for
// its place, a database failure) nothing is, and the error reaches the
// caller as VoucherError or DbError.  Keys come from the inserts.

#include <QList>
#include <QString>
#include <memory>

namespace torven {

class PagoCuotaPlan;
class cuotaPlan;
class declaracionjurada;

// The partial payments of the payment detail, in the order added: vouchers
// with the term text and the earlier payments of the instalment, payments
// in state "G" carrying the interest accrued up to the payment date.
// Returns the voucher keys in that order.
QList<qint32> GrabarPagosParciales(const declaracionjurada& dec, const PagoCuotaPlan& pago);

// The bar-code number of an instalment paid by post-dated cheque, for the
// school of `dec`.  Throws VoucherError when a field does not fit its place.
QString CodigoChequeDiferido(const declaracionjurada& dec, qint32 cdPlan, const cuotaPlan& cuota);

// The instalments paid by post-dated cheques, in list order: each paid whole
// ("EN TERMINO", no interest) on its cheque's limit date, payments in state
// "C".  Returns the voucher keys in that order.
QList<qint32> GrabarChequesDiferidos(const declaracionjurada& dec, qint32 cdPlan, const QString& dsPlan,
                                     const QList<std::shared_ptr<cuotaPlan>>& cuotas);

}  // namespace torven
