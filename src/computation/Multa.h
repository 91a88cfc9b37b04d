#pragma once
// The fine of a monthly sworn statement filed or paid late, by the regime in
// force in its period, and the filing due date of a period.
//
//   regime 2019  from 09/2019          fixed amount by posts (MULTAS100, monthly rows "M")
//   regime 1999  11/1999 to 08/2019    fixed amount by posts (Multa99)
//   regime 1992  up to 10/1999         amount by posts and months late (Multa92):
//                01/1992-09/1997 (nu_p 1, at most 6 months), 10/1997-10/1999 (nu_p 2, at most 5)
//
// The month is taken as the caller gives it: a calendar month 1-12 or a
// month code 13-22, which counts as a month after December in the period tests.
//
// Reference data that are missing (the school's district region, a due
// date) stop the computation with a DbError (ErrorCalculo).  A fine table
// without the row a charged fine needs gives 0, never a negative amount, and
// says so in `faltaFila` for the window to show.

#include <QDate>
#include <QString>

namespace torven {

// The fine paid with one voucher is a whole number of at most four digits,
// as a manual fine is: every fine the fine tables give fits (the largest,
// 7500), so a fine box never holds a proposed fine it then refuses.
constexpr int kCifrasMultaAPagar = 4;
// The warning for a fine box holding more than that.
QString AvisoMultaAPagarLarga();

struct ResultadoMulta {
    double importe = 0;
    QString faltaFila;  // "" or the notice that the fine table lacks the row
};

ResultadoMulta CalcularMultaConAviso(int mes, int anio, int cargos, qint32 nuUnidad, const QDate& fechaPresentacion,
                                     bool entregadaMensual, const QDate& fechaPago);
// The fine alone.
double CalcularMulta(int mes, int anio, int cargos, qint32 nuUnidad, const QDate& fechaPresentacion,
                     bool entregadaMensual, const QDate& fechaPago);

// The date by which the statement of that period had to be filed: up to 1996
// the 15th/20th (to 08/1995) or the 25th/28th/30th (from 09/1995) of the next
// month by the region of the school's district; 1997-2001 the six-monthly due
// date of its half-year; from 2002 the four-monthly due date of its block.
// The empty date for a period before 1992.  A SAC code whose date would come
// out empty or before the end of its own month takes the date of its
// calendar month (June or December).
QDate VencimientoPresentacion(int mes, int anio, qint32 nuUnidad);

// True when VencimientoPresentacion of these arguments can be computed.
bool VencimientoPresentacionValido(int mes, int anio, qint32 nuUnidad);

// Calendar months from d1 to d2 (the day plays no part; negative when d2 is earlier).
qint64 MesesEntre(const QDate& d1, const QDate& d2);

// The earliest payment date of the school's rows of that month code and
// year (every type and state); `porDefecto` when there is none.
QDate PrimeraFechaPago(int mes, int anio, qint32 nuUnidad, const QDate& porDefecto);

}  // namespace torven
