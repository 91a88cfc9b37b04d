#pragma once
// Small date rules used by the plan and moratorium code.

#include <QDate>

namespace torven::fechasplan {

// The date year-month-day, or the empty date 30/12/1899 when the three
// numbers form no valid date.
QDate armarFecha(int year, int month, int day);

// Days of the month (0 for a month outside 1-12).
int diasDelMes(int month, int year);

// True for a date whose year lies strictly between 1900 and 2100 (the empty
// date 30/12/1899 and its neighbour 31/12/1899 are therefore not valid).
bool esFechaValida(const QDate& d);

// Whole calendar months from the month of `from` to the month of `to`
// (the day plays no part; negative when `to` lies in an earlier month).
int mesesEntre(const QDate& from, const QDate& to);

// A weekend day moved back to the Friday before.
QDate sinFinDeSemana(const QDate& d);

}  // namespace torven::fechasplan
