#include "planmodel/MoratoriaConPorcentajeDeCuota.h"

#include "planmodel/CuotaMoratoria.h"
#include "planmodel/FechasPlan.h"
#include "platform/Database.h"
#include "platform/DecimalText.h"
#include "registry/unidadAportante.h"

namespace torven {

CuotaDelMes GetCuotaDelMes(qint32 cdPlan, quint8 mes, qint16 anio, qint32 nuUnidad)
{
    CuotaDelMes r;
    r.mes = mes;
    r.anio = anio;
    if (mes < 1 || mes > 12 || cdPlan < 17 || cdPlan > 21)
        return r;

    const QDate mesDeclarado = fechasplan::armarFecha(anio, mes, 1);
    const Rows rangos = db().select(
        "SELECT * FROM Moratoria WHERE cd_plan = ? AND nu_unidad = ? ORDER BY id_rango ASC", {cdPlan, nuUnidad});
    for (const Row& rango : rangos) {
        const QDate adhesion = rango.date("fec_adhesion");
        if (!adhesion.isValid())
            continue;
        const int n = 1 + fechasplan::mesesEntre(fechasplan::armarFecha(adhesion.year(), adhesion.month(), 1),
                                                 mesDeclarado);
        if (rango.integer("cuota_desde") <= n && n <= rango.integer("cuota_hasta")) {
            r.nuCuota = static_cast<qint16>(n);
            // The instalment's latest payment: payments go in date order, then in the order recorded.
            const auto ultimo = db().first(
                "SELECT ds_estado FROM Pago WHERE cd_plan = ? AND nu_unidad = ? AND nu_cuota = ? "
                "ORDER BY dt_pago DESC, id_pago DESC",
                {cdPlan, nuUnidad, n});
            r.estado = ultimo ? ultimo->text("ds_estado") : QStringLiteral("I");
            return r;
        }
    }
    return r;
}

CuotaDelMes GetCuotaDelMes(qint32 cdPlan, quint8 mes, qint16 anio, const unidadAportante& unidad)
{
    return GetCuotaDelMes(cdPlan, mes, anio, unidad.GetNroUnidad());
}

void RegistrarPagoCuota(CuotaMoratoria& cuota, double a, double b, bool& parcial)
{
    cuota.SetPagoCuota(b);
    cuota.SetPagoInteres(a);
    cuota.setSaldoAdeudadoCuota(cuota.getSaldoDevCuota() - b);
    cuota.setSaldoAdeudadoInteres(cuota.getSaldoDevInteres() - a);
    // Compared in cents: the two parts are rounded apart from the total.
    const double pagado = roundHalfAway(a + b, 2);
    parcial = pagado != roundHalfAway(cuota.GetQtAdeudado(), 2) && pagado != 0;
}

}  // namespace torven
