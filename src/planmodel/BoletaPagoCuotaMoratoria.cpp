#include "planmodel/BoletaPagoCuotaMoratoria.h"

#include "computation/Redondeo.h"
#include "planmodel/CuotaMoratoria.h"
#include "planmodel/moratoria.h"
#include "platform/Database.h"
#include "shell/Lookups.h"
#include "shell/ProgramState.h"
#include "voucherdata/CodigoBarra.h"
#include "voucherdata/VoucherRow.h"
#include "voucherdata/VoucherSources.h"

namespace torven {

CuotaBarData datosBarraCuota(const declaracionjurada& dec, const CuotaMoratoria& cuota)
{
    CuotaBarData c;
    c.codigoVersion = state().codigoVersion;
    c.school = schoolCodeFor(dec);
    c.cdPlan = cuota.getCodPlan();
    c.nuCuota = cuota.GetNuCuota();
    c.importeCuota = cuota.GetImporteCuota();
    c.pagoInteres = cuota.GetPagoInteres();
    c.medioPago = cuota.GetCdMedioPago();
    c.fechaPago = cuota.getFechaPagoCuota();
    c.importePago = cuota.GetImportePago();
    return c;
}

double NumeroDeCheque(const QString& cheque)
{
    const QString t = cheque.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128)
        ++n;
    return n == 0 ? 0 : t.left(n).toDouble();
}

void BorrarPagoYBoletaCuota(qint64 idPago, qint64 idBoleta)
{
    db().exec(QStringLiteral("DELETE FROM BoletaPlan WHERE Id_Boleta_Plan = ?"), {idBoleta});
    db().exec(QStringLiteral("DELETE FROM Pago WHERE id_pago = ?"), {idPago});
}

ClavesCuotaMoratoria GrabarBoletaYPagoCuotaMoratoria(const moratoria& mor, const CuotaMoratoria& cuota)
{
    const QString digitos = cuota.getCodBarra();
    const QString cheque = cuota.getNroCheque().trimmed().toUpper();
    const QString banco = cuota.GetDsBanco().trimmed().toUpper();
    const qint32 unidad = mor.nroUnidad();

    VoucherRow r;
    ArmarBoletaPlan(r);
    r.set(QStringLiteral("nu_unidad"), unidad);
    r.set(QStringLiteral("cd_plan"), mor.getCodPlan());
    r.set(QStringLiteral("ds_cuenta"), QStringLiteral("138/6"));
    r.set(QStringLiteral("ds_plan"), mor.GetDsPlan());
    r.set(QStringLiteral("nu_cuota"), cuota.GetNuCuota());
    r.set(QStringLiteral("dt_vencimiento"), dbDate(cuota.getFechaVencCuota()));
    r.set(QStringLiteral("qt_cuota"), cuota.GetImporteCuota());
    r.set(QStringLiteral("ds_pago"), DescripcionMedioPago(cuota.GetCdMedioPago()));
    r.set(QStringLiteral("qt_sa_interes"), cuota.getSaldoDevInteres());
    r.set(QStringLiteral("qt_sa_cuota"), cuota.getSaldoDevCuota());
    r.set(QStringLiteral("qt_pago_int"), cuota.GetPagoInteres());
    r.set(QStringLiteral("qt_pago_cuo"), cuota.GetPagoCuota());
    r.set(QStringLiteral("qt_int_ade"), cuota.getSaldoAdeudadoInteres());
    r.set(QStringLiteral("qt_cuo_ade"), cuota.getSaldoAdeudadoCuota());
    r.set(QStringLiteral("ds_pa_fechas"), cuota.getDsPagofechas());
    r.set(QStringLiteral("ds_pa_importe"), cuota.getDsPagoImporte());
    r.set(QStringLiteral("dt_pago"), dbDate(cuota.getFechaPagoCuota()));
    r.set(QStringLiteral("qt_pago"), cuota.GetImportePago());
    r.set(QStringLiteral("dt_saf"), dbDate(QDate(1899, 12, 31)));
    r.set(QStringLiteral("qt_saf"), 0);
    r.set(QStringLiteral("BarraNoCod"), BarraNoCod(digitos));
    r.set(QStringLiteral("qt_tasa"), 0);
    r.set(QStringLiteral("Cd_medio_pago"), cuota.GetCdMedioPago());
    r.set(QStringLiteral("Nro_Cheque"), cheque);
    r.set(QStringLiteral("Ds_Banco"), banco);
    r.set(QStringLiteral("cd_barra"), CodificarI2de5(digitos));

    ClavesCuotaMoratoria k;
    k.idBoletaPlan = r.insertInto(QStringLiteral("BoletaPlan"));

    // Bank and cheque number go into the payment only for means code 0.
    const bool conCheque = cuota.GetCdMedioPago() == 0;
    k.idPago = db().insert(
        QStringLiteral("INSERT INTO Pago (nu_unidad, cd_plan, id_convenio, dt_pago, qt_pago, qt_saf, qt_interes, "
                       "qt_sa_interes, qt_sa_cuota, ds_estado, nu_cuota, cd_pago, ds_banco, nu_cheque, cd_barra, "
                       "id_boleta) VALUES (?, ?, 0, ?, ?, 0, ?, ?, ?, 'G', ?, ?, ?, ?, ?, ?)"),
        {unidad, cuota.getCodPlan(), dbDate(cuota.getFechaPagoCuota()), RedondearDosDecimales(cuota.GetImportePago()),
         RedondearDosDecimales(cuota.GetPagoInteres()), RedondearDosDecimales(cuota.getSaldoAdeudadoInteres()),
         RedondearDosDecimales(cuota.getSaldoAdeudadoCuota()), cuota.GetNuCuota(), cuota.GetCdMedioPago(),
         conCheque ? banco : QStringLiteral(" "), conCheque ? NumeroDeCheque(cheque) : 0.0, digitos, k.idBoletaPlan});
    return k;
}

}  // namespace torven
