#pragma once
// Due date and balance of one instalment of a payment plan.

#include <QDate>

namespace torven {

// Due date of instalment n of a plan whose first due date is `base`.
// Instalments 0 and 1 fall on the base date.  Later instalments fall n - 1
// months later, on the 20th when the base day is after the 9th and on the
// 9th otherwise, moved back to the Friday before when that is a weekend.
QDate VencimientoCuota(qint16 n, const QDate& base);

}  // namespace torven
