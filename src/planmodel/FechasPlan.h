#pragma once
// Small date rules used by the plan and moratorium code.

#include <QDate>

namespace torven::fechasplan {

// Whole calendar months from the month of `from` to the month of `to`
// (the day plays no part; negative when `to` lies in an earlier month).
int mesesEntre(const QDate& from, const QDate& to);

// A weekend day moved back to the Friday before.
QDate sinFinDeSemana(const QDate& d);

}  // namespace torven::fechasplan
