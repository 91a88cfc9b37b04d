#include "planmodel/MoratoriaConPorcentajeDeCuota.h"

#include "computation/Hacedor.h"
#include "computation/Multa.h"
#include "computation/Redondeo.h"
#include "planmodel/CuotaMoratoria.h"
#include "planmodel/moratoria.h"
#include "shell/Fechas.h"
#include "platform/Database.h"
#include "registry/unidadAportante.h"

namespace torven {

CuotaDelMes GetCuotaDelMes(qint32 cdPlan, quint8 mes, qint16 anio, qint32 nuUnidad)
{
    CuotaDelMes r;
    r.mes = mes;
    r.anio = anio;
    if (mes < 1 || mes > 12 || cdPlan < 17 || cdPlan > 21)
        return r;

    const QDate mesDeclarado = ArmarFecha(anio, mes, 1);
    const Rows rangos = db().select(
        "SELECT * FROM Moratoria WHERE cd_plan = ? AND nu_unidad = ? ORDER BY id_rango ASC", {cdPlan, nuUnidad});
    for (const Row& rango : rangos) {
        const QDate adhesion = rango.date("fec_adhesion");
        if (!adhesion.isValid())
            continue;
        const int n = 1 + static_cast<int>(MesesEntre(adhesion, mesDeclarado));
        if (rango.integer("cuota_desde") <= n && n <= rango.integer("cuota_hasta")) {
            r.nuCuota = static_cast<qint16>(n);
            // The state of the payment row recorded last, whatever its date:
            // a payment recorded outside the system may carry a date earlier
            // than a voucher still waiting for confirmation.
            const auto ultimo = db().first(
                "SELECT ds_estado FROM Pago WHERE cd_plan = ? AND nu_unidad = ? AND nu_cuota = ? "
                "ORDER BY id_pago DESC",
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

void ActualizarSaldoCuotaMoratoria(const moratoria& adhesion, CuotaMoratoria& cuota)
{
    const qint32 n = cuota.GetNuCuota();
    const QDate vencimiento = cuota.getFechaVencCuota();
    const QDate fechaPago = cuota.getFechaPagoCuota();
    const QVariantList clave{adhesion.nroUnidad(), adhesion.getCodPlan(), n, dbDate(vencimiento)};
    const QString pagos = QStringLiteral(
        "SELECT dt_pago, qt_pago FROM Pago WHERE nu_unidad = ? AND cd_plan = ? AND nu_cuota = ? AND ds_estado = 'C' ");

    // Capital: the amount less the confirmed payments up to the due date.
    double suma = 0;
    for (const Row& r : db().select(pagos + "AND date(dt_pago) <= date(?) ORDER BY dt_pago ASC, id_pago ASC", clave))
        suma += r.number("qt_pago");
    double capital = cuota.GetImporteCuota() - suma;

    // Later confirmed payments, in date order: interest on the capital since
    // the due date or the previous payment (not on the down payment), then
    // the payment to interest and capital.
    double interes = 0;
    QDate anterior = vencimiento;
    for (const Row& r : db().select(pagos + "AND date(dt_pago) > date(?) ORDER BY dt_pago ASC, id_pago ASC", clave)) {
        const QDate d = r.date("dt_pago");
        if (n != 0) {
            double i = 0, coeficiente = 0;
            CalcularInteresPlan(d, anterior, capital, i, coeficiente);
            interes += i;
        }
        anterior = d;
        const double qt = r.number("qt_pago");
        if (qt != 0)
            ImputarPagoCuota(interes, capital, qt);
    }

    // Interest from the last of them (or the due date) to the payment date.
    double interesFinal = 0;
    if (fechaPago > vencimiento) {
        double coeficiente = 0;
        CalcularInteresPlan(fechaPago, anterior, capital, interesFinal, coeficiente);
    }

    const double total = RedondearDosDecimales(interes + capital + interesFinal);
    if (total >= 0) {
        cuota.SetQtAdeudado(total);
        cuota.setSaldoDevCuota(RedondearDosDecimales(capital));
        cuota.setSaldoDevInteres(RedondearDosDecimales(interes + interesFinal));
        cuota.setSafCuota(0);
    } else {
        cuota.SetQtAdeudado(0);
        cuota.setSaldoDevCuota(0);
        cuota.setSaldoDevInteres(0);
        cuota.setSafCuota(-total);
    }
    // The default split pays everything.
    cuota.SetPagoCuota(cuota.getSaldoDevCuota());
    cuota.SetPagoInteres(cuota.getSaldoDevInteres());
    cuota.setSaldoAdeudadoCuota(0);
    cuota.setSaldoAdeudadoInteres(0);
}

void RegistrarPagoCuota(CuotaMoratoria& cuota, double a, double b, bool& parcial)
{
    cuota.SetPagoCuota(b);
    cuota.SetPagoInteres(a);
    cuota.setSaldoAdeudadoCuota(cuota.getSaldoDevCuota() - b);
    cuota.setSaldoAdeudadoInteres(cuota.getSaldoDevInteres() - a);
    // Compared in cents: the two parts are rounded apart from the total.
    const double pagado = RedondearDosDecimales(a + b);
    parcial = pagado != RedondearDosDecimales(cuota.GetQtAdeudado()) && pagado != 0;
}

}  // namespace torven
