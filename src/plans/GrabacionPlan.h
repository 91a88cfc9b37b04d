#pragma once
// Writes a new plan once every check of ReglasPlan has passed: its Plan row
// and, by its family, its Convenio and Moratoria rows:
//   code 1                  one Convenio row per range of the scratch list;
//   codes 6, 7 and class 4  without "Contado": the down payment (0-0) when an
//                           amount was typed, then the range 1..count;
//                           with "Contado": the Plan row only (count 0, the
//                           cash amount as value);
//   codes 17 to 21          one Moratoria row (percentage 0 when paid at
//                           once), and for 21 the down-payment row;
//   code 22                 one Moratoria row 1..count at 0 %, posts and
//                           situation 0;
//   other codes             the Plan row only.
// Amounts are stored to the cent; dates as the data files store every date
// (a first due date left empty is stored as Null); only class-4 plans get
// the adhesion date in Plan.  All rows are written in one transaction.

#include <QVariant>

#include "plans/ReglasPlan.h"

namespace torven {

// Writes the plan of school nuUnidad.  Throws DbError, with nothing written,
// when the school already has a plan of that code or a statement fails.
void GrabarPlan(qint32 nuUnidad, const ValoresPlan& v, const std::vector<RangoAuxiliar>& rangos);

// The stored forms of the typed values.
double ImporteDeTexto(const QString& texto);       // "1234,5" -> 1234.50; "" -> 0
double PorcentajeDeTexto(const QString& texto);    // "12,5" -> 12.5
// The date of day, month and year boxes as stored; Null when they form none.
QVariant FechaDeCajas(const QString (&cajas)[3]);

}  // namespace torven
