#pragma once
// The checks that "Confirmar" of the rectification window runs before the
// plan is rewritten, as plain functions from the window's values to a
// refusal (the message, the field that gets the focus).  The checks shared
// with the creation window come from plans/ReglasPlan.
//
// Order: without "Contado" the count (a whole number where the plan's
// ranges end at it; on a class-4 plan a count of 1 judged, as its box
// judges it, on the cash plan it makes) and value, the first due date, the
// convenio list of code 1, the rules by code (with, for the moratorium plans,
// the new range and reprogramming date when reprogramming, or the window's
// own range checks when rectifying); with "Contado" the rules of a plan paid
// at once by family; then, in both cases, the down-payment and cash ceilings
// and the chain of convenio ranges of code 1; last, whether the rewrite
// would leave a generated or confirmed payment without its instalment
// (ChequeoPagosSinCuota).  The first check that fails refuses and nothing
// is written.

#include <functional>
#include <vector>

#include "plans/RegistrosPlan.h"
#include "plans/ReglasPlan.h"
#include "reprogramming/ReglasRectificacion.h"
#include "reprogramming/ValoresRectificacion.h"

namespace torven {

// The stored facts the checks look at.
struct ConsultasRectificacion {
    ConsultasPlan plan;   // index and due-date rows, the convenio list (AuxiliarConvenio)
    std::function<std::vector<RangoMoratoria>()> rangosMoratoria;   // the plan's stored ranges, id_rango order
    std::function<int()> ultimaCuotaConfirmada;                      // highest confirmed instalment; -1 without one
    // False when the down payment was paid and the new amount differs from
    // the stored one.
    std::function<bool(double anticipo)> anticipoModificable;
    // The plan's payments by instalment, and its instalment list as stored
    // (what the instalments window shows).
    std::function<std::vector<PagoDeCuota>()> pagosDelPlan;
    std::function<QList<LineaCuota>()> lineasCuota;
};
// The facts of plan cdPlan of school nuUnidad from the data files.
ConsultasRectificacion ConsultasRectificacionDeBase(qint32 nuUnidad, int cdPlan);

// The window's own field checks that the confirmation runs; each shows its
// own message and answers true when it failed (the window's error flag).
struct ChequeosVentanaRectificacion {
    std::function<bool()> rangosMoratoria;   // the chain of moratorium range checks
    std::function<bool()> anticipo;          // the down-payment check of code 21
};

struct ResultadoConfirmacion {
    // The refusal; nullopt when every check passed.  A refusal without a
    // message stops after a window check that showed its own.
    ResultadoPlan rechazo;
    QString valorCuota;               // the value box after "." became "," (the box takes it)
    bool hayErrorValidacion = false;  // the posts or the situation are missing
};

ResultadoConfirmacion ConfirmarRectificacion(const ValoresRectificacion& v, const ConsultasRectificacion& c,
                                             const ChequeosVentanaRectificacion& ventana);

// The creation rules' view of the window's values.
ValoresPlan ValoresPlanDe(const ValoresRectificacion& v);

}  // namespace torven
