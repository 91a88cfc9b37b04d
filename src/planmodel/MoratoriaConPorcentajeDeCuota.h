#pragma once
// The moratorium instalment of a declaration month, its debt at the payment
// date and the split of what is paid.

#include <QString>

namespace torven {

class unidadAportante;
class moratoria;
class CuotaMoratoria;

// The instalment that falls in a declaration month.
struct CuotaDelMes {
    qint16 nuCuota = 0;   // 0 when no instalment falls in the month
    QString estado;       // state of the instalment's payment recorded last ("G", "C"), "I" without payments,
                          // "" when no instalment falls in the month
    quint8 mes = 0;       // the month code asked for
    qint16 anio = 0;      // the year asked for
};

// The moratorium plans (17 to 21) number their instalments by month: the
// adhesion month is instalment 1, the next month 2, and so on, counted from
// each range's own adhesion date; the first range (by id_rango) that holds
// the number decides.  Other plans and month codes outside 1-12 have none.
CuotaDelMes GetCuotaDelMes(qint32 cdPlan, quint8 mes, qint16 anio, qint32 nuUnidad);
CuotaDelMes GetCuotaDelMes(qint32 cdPlan, quint8 mes, qint16 anio, const unidadAportante& unidad);

// The instalment's debt at its payment date: its amount less the confirmed
// payments up to the due date, the later confirmed payments (in date order)
// with late-payment interest on the capital, and the interest from the last
// of them to the payment date.  The default split pays it all.  Payments
// beyond the debt leave everything owed at 0 and the excess as credit.
// The instalment's number, amount, due date, payment date and plan code must
// be set.  When an index needed for the interest is missing the call throws
// and the instalment is left unchanged.
void ActualizarSaldoCuotaMoratoria(const moratoria& adhesion, CuotaMoratoria& cuota);

// Records the split actually paid (interest a, capital b) and what stays
// owed; `parcial` tells whether only part of the debt is paid.
void RegistrarPagoCuota(CuotaMoratoria& cuota, double a, double b, bool& parcial);

}  // namespace torven
