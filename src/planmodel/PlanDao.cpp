/*
 * Answers questions about a school's plans with queries on tables Plan, TA_Plan, TA_PlanClase,
 * Moratoria and Pago through db(). GetPlanUnidad and GetClasePlan keep what they read in
 * function-level static memos, so a repeated question is answered without a query. The other
 * functions query on every call. Adhesion is decided by whether moratorium rows exist, with plans
 * 20 to 22 taken as one family.
 */
#include "planmodel/PlanDao.h"

#include "platform/Database.h"
#include "platform/ReadMemo.h"
#include "registry/unidadAportante.h"

namespace torven {

std::shared_ptr<plan> GetPlanUnidad(qint16 cdPlan, qint32 nuUnidad)
{
    // The instalments window asks for the plan at every instalment chosen.
    static ReadMemo<qint64, std::optional<Row>> leidos(64);
    // Unit number in the high bits, the plan code's 16 bits in the low ones: plan 21 of unit 3
    // gives (3 << 16) | 21 = 196629. The code is cast to quint16 so a negative code cannot spread
    // its sign over the unit bits.
    const qint64 clave = ClavePlanUnidad(cdPlan, nuUnidad);
    const std::optional<Row>* leido = leidos.find(clave);
    if (!leido) {
        // The memo holds an optional, so a school without the plan is remembered as nullopt too
        // and is not queried again.
        leidos.insert(clave, db().first("SELECT TA_Plan.cd_plan, ds_plan, nu_unidad, nu_cuotas, qt_cuota, dt_vpc "
                                        "FROM Plan, TA_Plan WHERE Plan.cd_plan = TA_Plan.cd_plan "
                                        "AND Plan.nu_unidad = ? AND TA_Plan.cd_plan = ? ORDER BY Plan.rowid",
                                        {nuUnidad, cdPlan}));
        // Found again so that leido points at the value the memo holds rather than at a temporary.
        leido = leidos.find(clave);
    }
    auto p = std::make_shared<plan>();
    // No row: the plan keeps its creation values (code 0, no name, date 31/12/1899).
    if (!*leido)
        return p;
    const Row& r = **leido;
    // A value missing from the row leaves the plan's creation value.
    p->setCdPlan(static_cast<qint32>(r.integer("cd_plan")));
    p->SetDsPlan(r.text("ds_plan"));
    p->setNuUnidad(static_cast<qint32>(r.integer("nu_unidad")));
    // A Null or invalid dt_vpc keeps the creation date 31/12/1899 instead of storing an invalid
    // date.
    if (!r.isNull("dt_vpc") && r.date("dt_vpc").isValid())
        p->setDtVencim(r.date("dt_vpc"));
    p->setNuCuotas(static_cast<qint16>(r.integer("nu_cuotas")));
    p->setQtCuota(r.number("qt_cuota"));
    return p;
}

bool TieneMoratoria(qint16 cdPlan, qint32 nuUnidad)
{
    return db().exists("SELECT 1 FROM Moratoria WHERE cd_plan = ? AND nu_unidad = ?", {cdPlan, nuUnidad});
}

bool TieneMoratoria(qint16 cdPlan, const unidadAportante& unidad)
{
    return TieneMoratoria(cdPlan, unidad.GetNroUnidad());
}

bool EstaAdheridoAlPlan(qint16 cdPlan, qint32 nuUnidad)
{
    switch (cdPlan) {
    case 20:
    case 21:
    case 22:
        return TieneMoratoria(20, nuUnidad) || TieneMoratoria(21, nuUnidad) || TieneMoratoria(22, nuUnidad);
    default:
        return TieneMoratoria(cdPlan, nuUnidad);
    }
}

bool EstaAdheridoAlPlan(qint16 cdPlan, const unidadAportante& unidad)
{
    return EstaAdheridoAlPlan(cdPlan, unidad.GetNroUnidad());
}

qint16 GetClasePlan(qint16 cdPlan)
{
    // The rules of a plan ask for its class again and again.
    static ReadMemo<qint16, qint16> leidas;
    if (const qint16* clase = leidas.find(cdPlan))
        return *clase;
    const auto v = db().scalar(
        "SELECT TA_PlanClase.cd_clase FROM TA_PlanClase, TA_Plan "
        "WHERE TA_Plan.cd_plan = ? AND TA_Plan.cd_clase = TA_PlanClase.cd_clase ORDER BY TA_Plan.rowid",
        {cdPlan});
    // A code without a class is memoised as 0 as well, so it is not queried again.
    const qint16 clase = v ? static_cast<qint16>(v->toInt()) : qint16(0);
    leidas.insert(cdPlan, clase);
    return clase;
}

QString GetDsPlan(qint16 cdPlan)
{
    // With duplicate codes, the first row by rowid gives the name.
    const auto v = db().scalar("SELECT ds_plan FROM TA_Plan WHERE cd_plan = ? ORDER BY rowid", {cdPlan});
    return v ? v->toString() : QString();
}

QString GetDsPlanEntreComillas(qint16 cdPlan) { return "'" + GetDsPlan(cdPlan) + "'"; }

bool ExisteAnticipoGenerado(qint32 cdPlan, qint32 nuUnidad)
{
    return db().exists(
        "SELECT 1 FROM Pago WHERE cd_plan = ? AND nu_unidad = ? AND nu_cuota = 0 AND ds_estado = 'G'",
        {cdPlan, nuUnidad});
}

}  // namespace torven
