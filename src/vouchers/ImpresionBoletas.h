#pragma once
// Printing the vouchers of the fee window and reprinting the vouchers of
// the three lists through the printer window, each with the named values
// its template prints: means of payment, bank and cheque number and, on a
// declaration voucher, the plan resolution and its legend.

#include <QList>
#include <QString>

#include "vouchers/PaymentBill.h"

class QWidget;

namespace torven {

// The named values of a stored declaration voucher (the first Boleta row of
// key `id`): means of payment, bank, cheque, and for the moratorium plans
// 17-19 the plan's name and the legend that asks for both vouchers at the
// bank.  A missing column gives an empty value.  Throws VoucherError when
// no row has the key.
QList<FormulaReporte> FormulasBoleta(qint32 id);

// The named values of a stored fee voucher (BoletaTasa): means of payment,
// bank, cheque.  Throws VoucherError when no row has the key.
QList<FormulaReporte> FormulasBoletaTasa(qint32 id);

// The declaration voucher (Boleta.id) with the named values given, and the
// plan-instalment voucher (Id_Boleta_Plan), as the payment-detail window
// prints them once recorded.
void ImprimirBoleta(QWidget* padre, qint32 clave, const QList<FormulaReporte>& formulas);
void ImprimirBoletaPlan(QWidget* padre, qint32 clave);

// The fee voucher just recorded, with the means of payment, bank and cheque
// number as the fee window shows them.
void ImprimirBoletaTasa(QWidget* padre, qint32 clave, qint64 cdMedio, const QString& banco, const QString& cheque);

// Reprints a stored voucher: a declaration voucher (Boleta.id), a
// plan-instalment voucher or a fee voucher (Id_Boleta_Plan).
void ReimprimirBoleta(QWidget* padre, qint32 clave);
void ReimprimirBoletaPlan(QWidget* padre, qint32 clave);
void ReimprimirBoletaTasa(QWidget* padre, qint32 clave);

}  // namespace torven
