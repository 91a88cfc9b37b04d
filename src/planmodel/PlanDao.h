#pragma once
// Questions about a school's plans, answered from the main database.

#include <QString>
#include <memory>

#include "planmodel/plan.h"

namespace torven {

class unidadAportante;

// Plan classes (TA_PlanClase).
enum ClasePlan : qint16 {
    kClaseCompromisoDePago = 1,
    kClaseCuotaFija = 2,
    kClaseCuotaVariable = 3,       // the moratorium plans
    kClaseCuotaFijaConAnticipo = 4,
};

// The school's plan with that code and its name; a plan with its creation
// values (code 0, no name) when the school has no such plan.
// One number for a school's plan of a code: the key of the plan rows kept
// while nothing is written.
inline qint64 ClavePlanUnidad(qint16 cdPlan, qint32 nuUnidad)
{
    return (static_cast<qint64>(nuUnidad) << 16) | static_cast<quint16>(cdPlan);
}

std::shared_ptr<plan> GetPlanUnidad(qint16 cdPlan, qint32 nuUnidad);

// True when the school has at least one moratorium range for the plan.
bool TieneMoratoria(qint16 cdPlan, qint32 nuUnidad);
bool TieneMoratoria(qint16 cdPlan, const unidadAportante& unidad);

// True when the school is adhered to the plan; plans 20, 21 and 22 are one
// family, so an adhesion to any of them counts for all three.
bool EstaAdheridoAlPlan(qint16 cdPlan, qint32 nuUnidad);
bool EstaAdheridoAlPlan(qint16 cdPlan, const unidadAportante& unidad);

// The class of a plan code; 0 when the code has none.
qint16 GetClasePlan(qint16 cdPlan);

// The plans whose instalment list offers the line "Anticipo/Contado"
// (instalment 0), by which a down payment or a cash amount is paid: codes
// 6, 7, 8 and 21.  The other plans of a fixed instalment (9 to 16) list only
// instalments 1 to n, so they can keep neither.
inline bool ConLineaAnticipoContado(qint16 cdPlan)
{
    return cdPlan == 6 || cdPlan == 7 || cdPlan == 8 || cdPlan == 21;
}

// The plan's name (TA_Plan.ds_plan); empty for an unknown code.
QString GetDsPlan(qint16 cdPlan);

// The plan's name between single quotes ("''" for an unknown code).
QString GetDsPlanEntreComillas(qint16 cdPlan);

// True when a voucher of the down payment (instalment 0) of the adhesion's
// plan and school was generated and not yet confirmed.
bool ExisteAnticipoGenerado(qint32 cdPlan, qint32 nuUnidad);

}  // namespace torven
