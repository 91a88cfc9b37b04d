/*
 * Loads and copies a moratorium instalment. Its school comes from the registry by number and its
 * range percentage from the Moratoria table. Clones share the school object but drop the voucher
 * texts.
 */
#include "planmodel/CuotaMoratoria.h"

#include "registry/UnidadAportanteDao.h"
#include "planmodel/plan.h"
#include "platform/Database.h"
#include "registry/unidadAportante.h"

namespace torven {

CuotaMoratoria::CuotaMoratoria() : fechaVencCuota_(fechaInicialPlan()), fechaPagoCuota_(fechaInicialPlan()) {}

qint32 CuotaMoratoria::nroUnidad() const
{
    return unidad_ ? unidad_->GetNroUnidad() : 0;
}

double CuotaMoratoria::getPorcentajeCuota() const
{
    const auto v = db().scalar(
        "SELECT cuota_porcentaje FROM Moratoria WHERE cd_plan = ? AND nu_unidad = ? AND cuota_desde <= ? "
        "AND cuota_hasta >= ? ORDER BY id_rango ASC",
        {codPlan_, nroUnidad(), nuCuota_, nuCuota_});
    // With no matching range there is no value, and the result is 0.
    return v ? v->toDouble() : 0.0;
}

void CuotaMoratoria::IniciarCuotaMoratoria(qint32 cd_plan, qint32 UnApNro)
{
    unidad_ = CargarUnidadAportante(UnApNro);
    codPlan_ = cd_plan;
}

std::shared_ptr<CuotaMoratoria> CuotaMoratoria::Clone() const
{
    // The copy shares unidad_ through the shared pointer; the five voucher strings are then
    // cleared.
    auto c = std::make_shared<CuotaMoratoria>(*this);
    c->codBarra_.clear();
    c->nroCheque_.clear();
    c->dsBanco_.clear();
    c->dsPagofechas_.clear();
    c->dsPagoImporte_.clear();
    return c;
}

}  // namespace torven
