/*
 * Derives a new plan's first due date from its payment form, and classifies a class-4 plan by its
 * instalment count. The three predicates share one lookup. A plan of another class, or a school
 * without that plan row, answers false to all of them.
 */
#include "planmodel/MoratoriaConAnticipo.h"

#include <optional>

#include "planmodel/FechasPlan.h"
#include "shell/Fechas.h"
#include "planmodel/PlanDao.h"
#include "platform/Database.h"

namespace torven {

using namespace fechasplan;

QDate GetFechaVencPrimeraCuota(quint8 contado, quint8 anticipo, qint16 nuCuotas, const QDate& fechaAdhesion)
{
    if (!fechaAdhesion.isValid())
        return emptyDate();
    // Example: an adhesion on 10/02/2024 gives 29/02/2024 for cash or for 2 to 12 instalments, and
    // Wednesday 20/03/2024 with a down payment.
    const QDate ultimoDelMes = ArmarFecha(fechaAdhesion.year(), fechaAdhesion.month(),
                                          DiasDelMes(fechaAdhesion.month(), fechaAdhesion.year()));
    if (contado == 1 && anticipo == 0)
        return ultimoDelMes;
    if (anticipo == 1 && contado == 0 && nuCuotas >= 13 && nuCuotas <= 72) {
        const QDate mesSiguiente = fechaAdhesion.addMonths(1);
        return sinFinDeSemana(QDate(mesSiguiente.year(), mesSiguiente.month(), 20));
    }
    if (contado == 0 && anticipo == 0 && nuCuotas >= 2 && nuCuotas <= 12)
        return ultimoDelMes;
    return emptyDate();
}

namespace {

// nu_cuotas of the school's plan when the plan is of class 4; nothing otherwise
// (also when the school has no such plan).
std::optional<qint64> cuotasDePlanConAnticipo(qint16 cdPlan, qint32 nuUnidad)
{
    if (GetClasePlan(cdPlan) != kClaseCuotaFijaConAnticipo)
        return std::nullopt;
    // Only the first row by rowid counts, and a null nu_cuotas is treated like no row.
    const auto r = db().first("SELECT nu_cuotas FROM Plan WHERE nu_unidad = ? AND cd_plan = ? ORDER BY rowid",
                              {nuUnidad, cdPlan});
    if (!r || r->isNull("nu_cuotas"))
        return std::nullopt;
    return r->integer("nu_cuotas");
}

}  // namespace

bool EsPlanContado(qint16 cdPlan, qint32 nuUnidad)
{
    const auto n = cuotasDePlanConAnticipo(cdPlan, nuUnidad);
    return n && *n == 0;
}

bool EsPlanSinAnticipo(qint16 cdPlan, qint32 nuUnidad)
{
    const auto n = cuotasDePlanConAnticipo(cdPlan, nuUnidad);
    // A count of exactly 1, or a negative count, fits none of the three kinds.
    return n && *n > 1 && *n <= 12;
}

bool EsPlanConAnticipo(qint16 cdPlan, qint32 nuUnidad)
{
    const auto n = cuotasDePlanConAnticipo(cdPlan, nuUnidad);
    return n && *n > 12;
}

}  // namespace torven
