/*
 * Implements the members of PagoPlan and cuotaPlan that are not inline: PagoPlan's construction
 * and its copy for a further payment, and cuotaPlan's reading of a due date and a payment code
 * from text. Unlike plan, these two classes start their dates at emptyDate().
 */
#include "planmodel/plan.h"

#include "platform/Database.h"

namespace torven {

// Each new PagoPlan gets a plan of its own, so GetPlan() is not null until SetPlan puts one in.
PagoPlan::PagoPlan()
    : plan_(std::make_shared<plan>()),
      vencimiento_(emptyDate()),
      ultimoPago_(emptyDate()),
      fechaPago_(emptyDate()),
      fechaSaf_(emptyDate())
{
}

std::shared_ptr<PagoPlan> PagoPlan::ClonarPagoPlan() const
{
    auto c = std::make_shared<PagoPlan>();
    c->SetCdMedioPago(cdMedioPago_);
    c->SetCuenta(cuenta_);
    c->SetFechaPago(fechaPago_);
    c->SetNuCuota(nuCuota_);
    c->SetSaldoCuota(saldoCuota_);
    c->SetSaldoInteres(saldoInteres_);
    c->SetInteresAde(interesAde_);
    c->SetCuotaAde(cuotaAde_);
    c->SetFechasAnt(fechasAnt_);
    c->SetImportesAnt(importesAnt_);
    c->SetImporteCuota(importeCuota_);
    c->SetVencimiento(vencimiento_);
    c->SetTipoPago(tipoPago_);
    // Only four plan values are copied into the copy's own plan; its instalment amount and first
    // due date keep their creation values, 0 and 31/12/1899.
    if (plan_) {
        c->GetPlan()->setCdPlan(plan_->getCdPlan());
        c->GetPlan()->SetDsPlan(plan_->GetDsPlan());
        c->GetPlan()->setNuCuotas(plan_->getNuCuotas());
        c->GetPlan()->setNuUnidad(plan_->getNuUnidad());
    }
    return c;
}

cuotaPlan::cuotaPlan() : fechaVencimiento_(emptyDate()), fechaPago_(emptyDate()) {}

void cuotaPlan::SetFechaVencimiento(const QString& fec_ven)
{
    // "05/03/2012" matches the first format; "5/3/2012" fails it and is read by the second one.
    QDate d = QDate::fromString(fec_ven.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(fec_ven.trimmed(), QStringLiteral("d/M/yyyy"));
    fechaVencimiento_ = d.isValid() ? d : emptyDate();
}

void cuotaPlan::SetMedioPago(const QString& medio_pago)
{
    bool ok = false;
    const int v = medio_pago.trimmed().toInt(&ok);
    // Text that does not parse as an int, such as "abc", gives -1, and so does a number outside 16
    // bits such as "40000", so -1 never hides a wrapped value.
    medioPago_ = (ok && v >= -32768 && v <= 32767) ? static_cast<qint16>(v) : qint16(-1);
}

}  // namespace torven
