/*
 * Computes an instalment's due date and the balance left after its confirmed payments.
 * SaldoCuotaPlan splits those payments at the due date. Earlier payments only reduce capital;
 * later ones accrue interest through CalcularInteresPlan and are imputed by ImputarPagoCuota. The
 * overload with reference arguments just unpacks the struct.
 */
#include "planmodel/CuotasPlan.h"

#include "computation/Hacedor.h"
#include "planmodel/FechasPlan.h"
#include "planmodel/PlanDao.h"
#include "platform/Database.h"
#include "shell/Fechas.h"

namespace torven {

QDate VencimientoCuota(qint16 n, const QDate& base)
{
    if (n < 2 || !base.isValid())
        return base;
    // Example: with base 15/03/2024 and n = 3, the month is May 2024 and the day is 20 because 15
    // > 9. That gives Monday 20/05/2024, which stays unchanged.
    const QDate mes = base.addMonths(n - 1);
    const int dia = base.day() > 9 ? 20 : 9;
    return fechasplan::sinFinDeSemana(QDate(mes.year(), mes.month(), dia));
}

SaldoCuota SaldoCuotaPlan(qint32 nuUnidad, qint16 cdPlan, qint16 nuCuota, double importe, const QDate& vencimiento)
{
    SaldoCuota s;
    s.ultimoPago = FechaCero();
    const QString pagos = QStringLiteral(
        "SELECT dt_pago, qt_pago FROM Pago WHERE nu_unidad = ? AND cd_plan = ? AND nu_cuota = ? AND ds_estado = 'C' ");
    const QString orden = QStringLiteral(" ORDER BY dt_pago ASC, id_pago ASC");

    const auto capitalTrasPagos = [&](const Rows& rows) {
        double suma = 0;
        for (const Row& r : rows)
            suma += r.number("qt_pago");
        return importe - suma;
    };
    if (!EsFechaValidaValor(vencimiento)) {
        // Without a valid due date, all confirmed payments lower the capital, interest stays 0 and
        // ultimoPago keeps FechaCero.
        s.capital = capitalTrasPagos(db().select(pagos + orden, {nuUnidad, cdPlan, nuCuota}));
        return s;
    }

    const QVariant v = dbDate(vencimiento);
    double capital =
        capitalTrasPagos(db().select(pagos + "AND date(dt_pago) <= date(?)" + orden, {nuUnidad, cdPlan, nuCuota, v}));

    const bool devengaInteres =
        nuCuota != 0 &&
        !(GetClasePlan(cdPlan) == kClaseCuotaFijaConAnticipo && GetPlanUnidad(cdPlan, nuUnidad)->getNuCuotas() == 0);
    double interes = 0;
    QDate anterior = vencimiento;
    for (const Row& r : db().select(pagos + "AND date(dt_pago) > date(?)" + orden, {nuUnidad, cdPlan, nuCuota, v})) {
        const QDate d = r.date("dt_pago");
        if (devengaInteres) {
            double i = 0, coeficiente = 0;
            CalcularInteresPlan(d, anterior, capital, i, coeficiente);
            interes += i;
        }
        // Each later payment moves the interest start and the last-payment date, even when its
        // amount is 0; only nonzero amounts are imputed.
        anterior = d;
        s.ultimoPago = d;
        const double qt = r.number("qt_pago");
        if (qt != 0)
            ImputarPagoCuota(interes, capital, qt);
    }
    s.interes = interes;
    s.capital = capital;
    return s;
}

void SaldoCuotaPlan(qint32 nuUnidad, qint16 cdPlan, qint16 nuCuota, double importe, const QDate& vencimiento,
                    double& interes, double& capital, QDate& ultimoPago)
{
    const SaldoCuota s = SaldoCuotaPlan(nuUnidad, cdPlan, nuCuota, importe, vencimiento);
    interes = s.interes;
    capital = s.capital;
    ultimoPago = s.ultimoPago;
}

}  // namespace torven
