/*
 * Works out which of a plan's instalments may be paid by post-dated cheque and checks the chosen
 * list. Each step that needs the plan row reads it again through LeerPlanCheque.
 * CuotasDisponiblesCheque offers the instalment numbers that have no payment rows.
 * VerificarDatosCheque and NuevaCuotaCheque turn one entry into a list item, and
 * ValidarCuotasCheque reruns the due-date, unconfirmed-payment and balance checks over the whole
 * list before it leaves the window. Everything here only reads.
 */
#include "planpayments/CuotasCheque.h"

#include "computation/ErrorCalculo.h"
#include "computation/Redondeo.h"
#include "planmodel/CuotasPlan.h"
#include "planmodel/plan.h"
#include "planpayments/PagosDeCuota.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "shell/Fechas.h"

namespace torven {

std::optional<PlanCheque> LeerPlanCheque(qint16 cdPlan, qint32 nuUnidad)
{
    // A missing plan row gives nullopt, which the callers here turn into an empty choice or the
    // missing-data message.
    const auto r = FilaDelPlan(cdPlan, nuUnidad);
    if (!r)
        return std::nullopt;
    PlanCheque p;
    p.nuCuotas = static_cast<qint16>(r->integer(QStringLiteral("nu_cuotas")));
    p.qtCuota = r->number(QStringLiteral("qt_cuota"));
    p.base = PrimerVencimiento(*r);
    return p;
}

QList<qint16> CuotasDisponiblesCheque(qint16 cdPlan, qint32 nuUnidad)
{
    QList<qint16> cuotas;
    const auto plan = LeerPlanCheque(cdPlan, nuUnidad);
    if (!plan)
        return cuotas;
    // Numbers run from 1 to nu_cuotas, so 0 is never offered, and a plan with 0 instalments offers
    // none.
    for (int a = 1; a <= plan->nuCuotas; ++a)
        if (!ExistenPagosDeCuota(nuUnidad, cdPlan, static_cast<qint16>(a)))
            cuotas.append(static_cast<qint16>(a));
    return cuotas;
}

QDate LimitePagoBanco(const QDate& vencimiento)
{
    if (!vencimiento.isValid())
        return QDate();
    // The last day of the due month: a due date on the 10th of a 30-day month gives the 30th of
    // that month. An invalid date gives an invalid date.
    return QDate(vencimiento.year(), vencimiento.month(), DiasDelMes(vencimiento.month(), vencimiento.year()));
}

FaltaDatoCheque VerificarDatosCheque(bool cuotaElegida, const QString& banco, const QString& cheque)
{
    // The checks run in field order and stop at the first gap, so campo names the one field to
    // focus.
    if (!cuotaElegida)
        return {QStringLiteral("ERROR: Seleccione una Cuota disponible"), CampoCheque::Cuota};
    if (banco.trimmed().isEmpty())
        return {QStringLiteral("ERROR: Ingrese la descripción del Banco"), CampoCheque::Banco};
    if (cheque.trimmed().isEmpty())
        return {QStringLiteral("ERROR: Ingrese Número de Cheque"), CampoCheque::Cheque};
    return {};
}

std::shared_ptr<cuotaPlan> NuevaCuotaCheque(qint16 nuCuota, const QString& banco, const QString& cheque,
                                            const QDate& vencimiento, double importe, const QDate& limite)
{
    auto c = std::make_shared<cuotaPlan>();
    c->SetNuCuota(nuCuota);
    c->SetBanco(banco.trimmed());
    c->SetFechaVencimiento(TextoFecha(vencimiento));
    c->SetImporte(importe);
    c->SetMedioPago(QStringLiteral("2"));
    c->SetNuCheque(cheque.trimmed());
    // Without a valid limit date, the payment date is FechaCero() instead of an invalid date.
    c->SetFechaPago(limite.isValid() ? limite : FechaCero());
    return c;
}

bool ValidarCuotasCheque(qint16 cdPlan, qint32 nuUnidad, const CuotasCheque& cuotas, QString& msg)
{
    if (cuotas.isEmpty()) {
        msg = QStringLiteral("ERROR: Seleccione al menos una cuota para el pago con Cheque Diferido.");
        return false;
    }
    const auto plan = LeerPlanCheque(cdPlan, nuUnidad);
    if (!plan) {
        msg = MensajeFaltanDatosPlan();
        return false;
    }
    const QDate hoy = Clock::today();
    for (const auto& cuota : cuotas) {
        const qint16 n = cuota->GetNuCuota();
        const QString nro = QString::number(n);
        // The due date comes from the plan's first due date, not from the list item, so a plan
        // without one makes every instalment count as overdue.
        const QDate vence = VencimientoCuota(n, plan->base);
        if (!vence.isValid() || hoy > vence) {
            msg = QStringLiteral("ERROR: La cuota signada como Nro. ") + nro +
                  QStringLiteral(" esta vencida. Cada una de las cuotas vencidas deben liquidarse ") +
                  QStringLiteral("por el Plan de pagos ") +
                  QStringLiteral("de cuotas normal con intereses compensatorios.");
            return false;
        }
        double sinConfirmar = 0;
        // Sums the amounts of the payments up to the due date whose state is not confirmed. Only a
        // total above 0 refuses the instalment, so unconfirmed payments of 0 do not count.
        for (const Row& r : db().select(QStringLiteral("SELECT qt_pago, ds_estado FROM Pago WHERE nu_unidad = ? "
                                                       "AND cd_plan = ? AND nu_cuota = ? AND date(dt_pago) <= "
                                                       "date(?) ORDER BY dt_pago ASC, id_pago ASC"),
                                        {nuUnidad, cdPlan, n, dbDate(vence)}))
            if (r.text(QStringLiteral("ds_estado")) != kPagoConfirmado)
                sinConfirmar += r.number(QStringLiteral("qt_pago"));
        if (sinConfirmar > 0) {
            msg = QStringLiteral("Atencion: Existen pagos sin confirmar a partir de la cuota Nro. ") + nro;
            return false;
        }
        double capital = 0;
        try {
            // If the interest calculation fails, the list is refused with the out-of-date interest
            // message and the error goes no further.
            capital = RedondearDosDecimales(SaldoCuotaPlan(nuUnidad, cdPlan, n, plan->qtCuota, vence).capital);
        } catch (const ErrorCalculo&) {
            msg = MensajeInteresesDesactualizados();
            return false;
        }
        // Both sides are rounded to cents. With an instalment of 1000.00, a capital of 400.00
        // counts as partly paid, 1000.00 passes, and 0 falls to the paid-in-full check below.
        if (capital > 0 && capital < RedondearDosDecimales(plan->qtCuota)) {
            msg = QStringLiteral("Atencion: la cuota Nro. ") + nro +
                  QStringLiteral(" ha sido parcialmente cancelada. No puede cancelarse con Cheque Diferido.");
            return false;
        }
        // A capital at or below 0 is paid in full (below 0: paid beyond it).
        if (capital <= 0) {
            msg = QStringLiteral("Atencion: la cuota Nro. ") + nro +
                  QStringLiteral(" ha sido previamente cancelada. Si necesita volver a cancelarla, elimine el pago "
                                 "con Cheque Diferido vigente.");
            return false;
        }
    }
    return true;
}

}  // namespace torven
