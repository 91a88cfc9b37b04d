#pragma once
// Dates typed as day, month and year texts, and the date rules shared by
// every window.
//
// Dates are read day/month/year.  The empty date 30/12/1899 marks a date
// field that holds no date.

#include <QDate>
#include <QString>
#include <optional>

namespace torven {

// The date that day "/" month "/" year names, read day first: each part must
// be whole digits (blanks around it allowed) forming a real calendar date.  A
// year of one or two digits is taken as 1930-2029 ("05" is 2005); a year of
// three or four digits as written.  nullopt when the texts name no date.
std::optional<QDate> FechaDeDiaMesAnio(const QString& dia, const QString& mes, const QString& anio);

// True when the month's leading numeric value is 1 to 12, the year's is above
// 1900 and below 2100, and the three texts form a real date.
bool EsFechaValida(const QString& dia, const QString& mes, const QString& anio);

// True when the month's leading numeric value is outside 1 to 12, or the
// year's is below 1900 or 2100 or more, or the texts form no real date.
// (The year 1900 passes here, unlike EsFechaValida.)
bool EsFechaInvalida(const QString& dia, const QString& mes, const QString& anio);

// True when the date is valid and its year lies from 1901 to 2099 (so the
// empty date is refused).
bool EsFechaValidaValor(const QDate& d);

// The date of that year, month and day; the empty date when they form none.
QDate ArmarFecha(int anio, int mes, int dia);
// The date of the three texts' leading whole values (ArmarFecha): the empty
// date when they form none.
QDate FechaDeValores(const QString& dia, const QString& mes, const QString& anio);

bool EsBisiesto(int anio);

// Days of the month in that year; 0 for a month outside 1 to 12.
int DiasDelMes(int mes, int anio);

// The empty date, 30/12/1899.
QDate FechaCero();

// A date as every window shows it, "dd/MM/yyyy" (19/02/2027); the empty text
// for no date (invalid or the empty date).
QString TextoFecha(const QDate& d);

// A date text "d/m/yyyy" (day first) read as a date; an invalid QDate when it
// is not one.  The callers pass texts already checked.
QDate TextoAFecha(const QString& texto);

// True when the period (mes, anio) lies from (mes1, anio1) to (mes2, anio2),
// both ends included.  Within the first year the months from mes1 on count,
// within the last year the months up to mes2, and in the years between any
// month.
bool PeriodoEnRango(int mes1, int anio1, int mes2, int anio2, int mes, int anio);

}  // namespace torven
