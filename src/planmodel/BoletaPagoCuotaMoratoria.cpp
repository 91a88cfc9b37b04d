/*
 * Writes and deletes the two rows of a moratorium instalment paid with a declaration.
 * GrabarBoletaYPagoCuotaMoratoria fills a DatosBoletaPlan from the adhesion and the instalment and
 * inserts it through GrabarBoletaPlan. It then builds a FilaPago whose id_boleta is the voucher
 * key just returned, and inserts it through InsertarPago. datosBarraCuota and NumeroDeCheque
 * derive values from the same instalment: the fields of its bar-code number and the numeric cheque
 * column.
 */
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
    // Gathers the program's version code, the declaration's school code, and the instalment's
    // plan, number, amounts, means of payment and payment date; the payment amount is interest
    // plus capital paid now.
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
    // Counts only leading ASCII digits, so any other character, including a non-ASCII digit, stops
    // the scan. Example: " 00123-A" trims to "00123-A", which has five digits and gives 123; "ABC"
    // gives 0.
    while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128)
        ++n;
    return n == 0 ? 0 : t.left(n).toDouble();
}

void BorrarPagoYBoletaCuota(qint64 idPago, qint64 idBoleta)
{
    db().exec(QStringLiteral("DELETE FROM BoletaPlan WHERE Id_Boleta_Plan = ?"), {idBoleta});
    db().exec(QStringLiteral("DELETE FROM Pago WHERE id_pago = ?"), {idPago});
}

qint64 GrabarBoletaPlan(const DatosBoletaPlan& d)
{
    VoucherRow r;
    // ArmarBoletaPlan prepares the row before any payment field is set on it.
    ArmarBoletaPlan(r);
    r.set(QStringLiteral("nu_unidad"), d.nuUnidad);
    r.set(QStringLiteral("cd_plan"), d.cdPlan);
    r.set(QStringLiteral("ds_cuenta"), d.cuenta);
    r.set(QStringLiteral("ds_plan"), d.dsPlan);
    r.set(QStringLiteral("nu_cuota"), d.nuCuota);
    r.set(QStringLiteral("dt_vencimiento"), dbDate(d.dtVencimiento));
    r.set(QStringLiteral("qt_cuota"), d.qtCuota);
    r.set(QStringLiteral("ds_pago"), d.dsPago);
    r.set(QStringLiteral("qt_sa_interes"), d.saldoInteres);
    r.set(QStringLiteral("qt_sa_cuota"), d.saldoCuota);
    r.set(QStringLiteral("qt_pago_int"), d.pagoInteres);
    r.set(QStringLiteral("qt_pago_cuo"), d.pagoCuota);
    r.set(QStringLiteral("qt_int_ade"), d.interesAde);
    r.set(QStringLiteral("qt_cuo_ade"), d.cuotaAde);
    r.set(QStringLiteral("ds_pa_fechas"), d.fechasAnt);
    r.set(QStringLiteral("ds_pa_importe"), d.importesAnt);
    r.set(QStringLiteral("dt_pago"), dbDate(d.dtPago));
    r.set(QStringLiteral("qt_pago"), d.qtPago);
    r.set(QStringLiteral("dt_saf"), dbDate(d.dtSaf));
    r.set(QStringLiteral("qt_saf"), d.qtSaf);
    // Both bar-code columns come from the same digit string: BarraNoCod's text here, and the
    // CodificarI2de5 encoding in cd_barra below.
    r.set(QStringLiteral("BarraNoCod"), BarraNoCod(d.digitos));
    r.set(QStringLiteral("qt_tasa"), d.qtTasa);
    r.set(QStringLiteral("Cd_medio_pago"), d.medioPago);
    // Cheque and bank are cut to their first 50 characters, so longer input is truncated rather
    // than rejected.
    r.set(QStringLiteral("Nro_Cheque"), d.nroCheque.left(50));
    r.set(QStringLiteral("Ds_Banco"), d.banco.left(50));
    r.set(QStringLiteral("cd_barra"), CodificarI2de5(d.digitos));
    return r.insertInto(QStringLiteral("BoletaPlan"));
}

qint64 InsertarPago(const FilaPago& f)
{
    return db().insert(
        QStringLiteral("INSERT INTO Pago (nu_unidad, cd_plan, id_convenio, dt_pago, qt_pago, qt_saf, qt_interes, "
                       "qt_sa_interes, qt_sa_cuota, ds_estado, nu_cuota, cd_pago, ds_banco, nu_cheque, cd_barra, "
                       "id_boleta) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {f.nuUnidad, f.cdPlan, f.idConvenio, dbDate(f.dtPago), RedondearDosDecimales(f.qtPago),
         RedondearDosDecimales(f.qtSaf), RedondearDosDecimales(f.qtInteres), RedondearDosDecimales(f.saldoInteres),
         RedondearDosDecimales(f.saldoCuota), f.estado, f.nuCuota, f.cdPago, f.banco, f.nuCheque, f.digitos,
         f.idBoleta});
}

ClavesCuotaMoratoria GrabarBoletaYPagoCuotaMoratoria(const moratoria& mor, const CuotaMoratoria& cuota)
{
    const QString digitos = cuota.getCodBarra();
    // Trimmed and uppercased once, so the voucher and the payment row carry the same cheque and
    // bank text.
    const QString cheque = cuota.getNroCheque().trimmed().toUpper();
    const QString banco = cuota.GetDsBanco().trimmed().toUpper();
    const qint32 unidad = mor.nroUnidad();

    DatosBoletaPlan d;
    d.nuUnidad = unidad;
    d.cdPlan = mor.getCodPlan();
    d.dsPlan = mor.GetDsPlan();
    d.nuCuota = cuota.GetNuCuota();
    d.dtVencimiento = cuota.getFechaVencCuota();
    d.qtCuota = cuota.GetImporteCuota();
    d.dsPago = DescripcionMedioPago(cuota.GetCdMedioPago());
    d.saldoInteres = cuota.getSaldoDevInteres();
    d.saldoCuota = cuota.getSaldoDevCuota();
    d.pagoInteres = cuota.GetPagoInteres();
    d.pagoCuota = cuota.GetPagoCuota();
    d.interesAde = cuota.getSaldoAdeudadoInteres();
    d.cuotaAde = cuota.getSaldoAdeudadoCuota();
    d.fechasAnt = cuota.getDsPagofechas();
    d.importesAnt = cuota.getDsPagoImporte();
    d.dtPago = cuota.getFechaPagoCuota();
    d.qtPago = cuota.GetImportePago();
    // The voucher's dt_saf is always this fixed date, and qt_saf stays 0.
    d.dtSaf = QDate(1899, 12, 31);
    d.digitos = digitos;
    d.medioPago = cuota.GetCdMedioPago();
    d.nroCheque = cheque;
    d.banco = banco;

    ClavesCuotaMoratoria k;
    // The voucher is inserted first because its key becomes the payment's id_boleta.
    k.idBoletaPlan = GrabarBoletaPlan(d);

    // Bank and cheque number go into the payment only for means code 0.
    const bool conCheque = cuota.GetCdMedioPago() == 0;
    FilaPago f;
    f.nuUnidad = unidad;
    f.cdPlan = mor.getCodPlan();
    f.dtPago = cuota.getFechaPagoCuota();
    f.qtPago = cuota.GetImportePago();
    f.qtInteres = cuota.GetPagoInteres();
    // The voucher's saldoInteres and saldoCuota take what was owed before; the payment row records
    // what stays owed after.
    f.saldoInteres = cuota.getSaldoAdeudadoInteres();
    f.saldoCuota = cuota.getSaldoAdeudadoCuota();
    f.estado = QStringLiteral("G");
    f.nuCuota = cuota.GetNuCuota();
    f.cdPago = cuota.GetCdMedioPago();
    f.banco = conCheque ? banco : QStringLiteral(" ");
    // Any other means gets a one-space bank and cheque number 0; id_convenio and qt_saf stay 0.
    f.nuCheque = conCheque ? NumeroDeCheque(cheque) : 0.0;
    f.digitos = digitos;
    f.idBoleta = k.idBoletaPlan;
    k.idPago = InsertarPago(f);
    return k;
}

}  // namespace torven
