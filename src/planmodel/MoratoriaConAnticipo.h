#pragma once
// The first due date of a new plan from its payment form, and the three
// sub-kinds of a plan of class 4 ("RESOLUCION CUOTA FIJA CON ANTICIPO"):
// paid at once (0 instalments), 2 to 12 instalments without a down payment,
// 13 or more instalments with a down payment (instalment 0).

#include <QDate>

namespace torven {

// cash and downPayment are the ticks of the "Contado" and "Anticipo" boxes
// (1 ticked, 0 not).  Cash: the last day of the adhesion month.  Down payment
// with 13 to 72 instalments: the 20th of the next month, moved back to the
// Friday before when it falls on a weekend.  Neither, with 2 to 12
// instalments: the last day of the adhesion month.  Any other combination
// has no first due date: the empty date 30/12/1899.
QDate GetFechaVencPrimeraCuota(quint8 contado, quint8 anticipo, qint16 nuCuotas, const QDate& fechaAdhesion);

bool EsPlanContado(qint16 cdPlan, qint32 nuUnidad);
bool EsPlanSinAnticipo(qint16 cdPlan, qint32 nuUnidad);
bool EsPlanConAnticipo(qint16 cdPlan, qint32 nuUnidad);

}  // namespace torven
