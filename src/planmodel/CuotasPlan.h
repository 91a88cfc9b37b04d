#pragma once
// Due date and balance of one instalment of a payment plan.

#include <QDate>

namespace torven {

// Due date of instalment n of a plan whose first due date is `base`.
// Instalments 0 and 1 fall on the base date.  Later instalments fall n - 1
// months later, on the 20th when the base day is after the 9th and on the
// 9th otherwise, moved back to the Friday before when that is a weekend.
QDate VencimientoCuota(qint16 n, const QDate& base);

// What is still owed of one instalment after its confirmed payments.
struct SaldoCuota {
    double interes = 0;   // late-payment interest still owed
    double capital = 0;   // capital still owed (negative when overpaid)
    QDate ultimoPago;     // date of the last late payment; the empty date when none
};

// The balance of instalment `nuCuota` (0 = the down payment) of the school's
// plan, of amount `importe` and due date `vencimiento`, after the confirmed
// ("C") payments recorded for it.  Payments up to the due date reduce the
// capital; later payments, taken in date order, first earn interest on the
// capital still owed since the due date or the previous late payment, then
// pay interest before capital.  The down payment, and any instalment of a
// class-4 plan paid at once, earn no interest.  Without a valid due date
// every payment counts without interest.  Throws ErrorCalculo when a needed
// index is missing; nothing is written then.
SaldoCuota SaldoCuotaPlan(qint32 nuUnidad, qint16 cdPlan, qint16 nuCuota, double importe, const QDate& vencimiento);

// The same with the three results in the last arguments (written only on success).
void SaldoCuotaPlan(qint32 nuUnidad, qint16 cdPlan, qint16 nuCuota, double importe, const QDate& vencimiento,
                    double& interes, double& capital, QDate& ultimoPago);

}  // namespace torven
