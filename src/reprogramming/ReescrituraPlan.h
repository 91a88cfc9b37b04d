#pragma once
// Rewrites a rectified or reprogrammed plan from the rectification window's
// values once every check of the confirmation has passed, by its kind:
//   codes 1 to 4 (class 2) and the class-1 codes 5 and 23 to 32
//                        the Plan row when it exists; code 1 also its
//                        convenio ranges from the scratch list;
//   codes 6 to 16        the Plan row when it exists, its down payment (when
//                        one is typed) and its one range 1..count, none when
//                        paid at once; a down payment or a cash amount only
//                        for the codes whose instalment list has the line
//                        "Anticipo/Contado" (6, 7, 8), refused for the others;
//   codes 17 to 21       the Plan row; each range of the grid updates its
//                        stored Moratoria row (reprogramming changes only its
//                        instalments) or, the one appended, is added with the
//                        reprogramming date; code 21 also its down payment;
//   code 22              the Plan row and the last Moratoria row (1..count);
//   class 4              the Plan row with its adhesion date, its down
//                        payment and its range, none when paid at once.
// The scratch list AuxiliarConvenio is emptied.  Everything in one
// transaction: on any error nothing has changed and DbError is thrown.
// Amounts and percentages are stored as numbers, dates as every date of the
// data files.

#include <QList>
#include <QString>
#include <optional>

#include "planpayments/PagosDeCuota.h"
#include "reprogramming/ValoresRectificacion.h"

namespace torven {

// Throws DbError (nothing written) when a statement fails, when the Plan row
// of a moratorium (17 to 22) or class-4 plan is missing, when a moratorium's
// grid holds no range, when a plan of codes 9 to 16 comes with a cash
// amount or a down payment, or when a plan whose ranges end at the count
// (RangosHastaLaCantidad) comes with a count that is no whole number.
void ReescribirPlan(const ValoresRectificacion& v);

// The plans whose stored ranges end at the count typed: code 1 (the
// convenio's ranges run to it) and codes 6 to 16 (the one range 1..count).
// Their Plan row and their last range take the same count, so it must be a
// whole number of at least 1 (EsCantidadEntera).
bool RangosHastaLaCantidad(int cdPlan);

// Rewrites the plan and tells the user: the success text after the commit
// (also after a commit that took effect although the disk reported an
// error, which the connection tells first), or the failed write in the
// words of every window (textoGrabacionFallida): the plan left as it was,
// or, when the outcome could not be read back, to look before confirming
// again; the error's text after it.  True when the plan was written.
bool ConfirmarReescritura(const ValoresRectificacion& v);

// The instalment list of the instalments window ("Pagos >>") as the plan
// would have it after ReescribirPlan(v): the count it writes, and for a
// class-4 plan the down payment it keeps.  nullopt where the rewrite leaves
// the plan's instalments as they are (codes of no family above) or writes
// nothing (a count that is not a number).
std::optional<QList<LineaCuota>> LineasTrasReescribir(const ValoresRectificacion& v);

// Class 4: the list LineasTrasReescribir gives once a count of 1 has made
// the plan cash ("Contado" ticked, "Anticipo" not, no amount); nullopt for
// any other class.
std::optional<QList<LineaCuota>> LineasAlContado(const ValoresRectificacion& v);

// " El Plan fue reprogramado correctamente. " / " ... rectificado ... ".
QString TextoReescrituraExitosa(bool modoReprogramacion);

}  // namespace torven
