/*
 * Records a declaration's payment. The function first checks that the declaration has a school and
 * that `pago` holds computed lines, and builds the earlier-payment texts outside the transaction.
 * Inside one transaction it writes, in this order, the moratorium instalment's voucher and payment
 * (when the instalment is included), one DDJJ row per currency line, and one Boleta row per line.
 * The order is required: each DDJJ row carries the instalment's Pago key, so that key must exist
 * first, and the Boleta rows are keyed by the last DDJJ insert.
 */
#include "vouchers/GrabacionPago.h"

#include "computation/SaldosDDJJ.h"
#include "computation/declaracionjurada.h"
#include "planmodel/BoletaPagoCuotaMoratoria.h"
#include "planmodel/CuotaMoratoria.h"
#include "planmodel/moratoria.h"
#include "platform/Database.h"
#include "registry/unidadAportante.h"
#include "shell/CodigosMes.h"
#include "shell/Numeros.h"
#include "voucherdata/CodigoBarra.h"
#include "vouchers/PagoDeclaracion.h"
#include "voucherdata/VoucherError.h"
#include "voucherdata/VoucherRow.h"
#include "voucherdata/VoucherSources.h"

namespace torven {

namespace {

// Inserts one DDJJ row for each currency line of `pago` and returns the key of the last insert.
// For example, lines for currencies 1 and 2 give two rows, and the second row's key becomes the
// voucher key. The caller has already rejected an empty line list, so 0 is never returned here.
qint64 grabar_ddjj(const declaracionjurada& dj, const PagoDeclaracion& pago, const ControlesGrabacion& c,
                   qint64 idPlan, qint64 idPagoPlan)
{
    qint64 ultima = 0;
    // The fine box is parsed once and the same value goes into qt_multa on every row. The computed
    // fine from pago.procesador() goes into qt_total_multa beside it.
    const double qtMulta = TextoADouble(c.pesosMulta);
    for (const moneda& m : pago.lineas()) {
        // Every row gets state 'I' and qt_saf 0. The declaration's own fields repeat on each row;
        // only cd_moneda and qt_total change per line. qt_total is 0 for every line when
        // pago.nadaPagado(), otherwise it is the line's amount.
        ultima = db().insert(
            QStringLiteral("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, qt_cargos_doc, qt_rem_doc, tp_dj, dt_p, "
                           "dt_p_doc, ds_estado, sn_multa, qt_multa, qt_total_multa, dt_v, cd_pago, ds_banco, "
                           "nu_cheque, aporte_pers, contrib_pat, qt_cargos_doc_subv, cd_moneda, id_pago_plan, id_plan, "
                           "qt_total, qt_saf) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'I', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {dj.GetUnidad()->GetNroUnidad(), dj.getmes(), dj.getanio(), dj.getCargos(), dj.GetImporte(),
             dj.GetNroTipoDeclaracion(), dbDate(dj.GetFechaPago()), dbDate(dj.getFechaPresentacion()),
             dbBool(c.snMulta), qtMulta, pago.procesador().GetMulta(), dbDate(dj.GetFechaVencimiento()),
             dj.GetCdPago(), dj.GetDsBanco(), dj.GetNuCheque(), dj.getAportePersonal(), dj.getAportePatronal(),
             dj.getCargosSubvencionados(), m.GetCdMoneda(), idPagoPlan, idPlan,
             pago.nadaPagado() ? 0.0 : m.GetImporte()});
    }
    return ultima;
}

// Writes one Boleta row per currency line, all under the same `id` (the last DDJJ key), so the
// voucher's rows are found together by that id. The instalment fields are written from `cuota` and
// `mor` whether or not the instalment was included in this payment.
void grabar_boleta(qint64 id, const declaracionjurada& dj, const PagoDeclaracion& pago, const moratoria& mor,
                   const CuotaMoratoria& cuota, const ControlesGrabacion& c, const QString& previosIzq,
                   const QString& previosDer)
{
    // GetUnidad() is dereferenced without a check because GrabarPagoDeclaracion has already thrown
    // when it is null.
    const unidadAportante& u = *dj.GetUnidad();
    for (const moneda& m : pago.lineas()) {
        VoucherRow r;
        r.set(QStringLiteral("id"), id);
        ArmarEncabezadoEscuela(r, u, MailRule::AsStored);
        r.set(QStringLiteral("ds_Mes"), DescripcionMes(dj.getmes()));
        r.set(QStringLiteral("nu_Anio"), dj.getanio());
        r.set(QStringLiteral("qt_Cargos_Doc"), dj.getCargos());
        r.set(QStringLiteral("qt_Rem_Doc"), dj.GetImporte());
        r.set(QStringLiteral("qt_Ap"), dj.getAportePersonal());
        r.set(QStringLiteral("Tp_DecJur"), dj.GetTipoDeclaracion());
        r.set(QStringLiteral("qt_Cp"), dj.getAportePatronal());
        r.set(QStringLiteral("dt_ven"), dbDate(dj.GetFechaVencimiento()));
        r.set(QStringLiteral("dt_creacion"), dbDate(dj.getFechaPresentacion()));
        r.set(QStringLiteral("tp_Boleta"), QStringLiteral("1"));
        r.set(QStringLiteral("Dt_P"), dbDate(dj.GetFechaPago()));
        r.set(QStringLiteral("ds_Termino"), dj.EnTermino() ? QStringLiteral("EN TERMINO") : QStringLiteral("FUERA DE TERMINO"));
        r.set(QStringLiteral("ds_cuenta"), m.GetCuenta());
        r.set(QStringLiteral("Cd_Moneda"), m.GetCdMoneda());
        r.set(QStringLiteral("qt_Total_Ap"), m.GetImporte());
        r.set(QStringLiteral("Qt_I_Ap"), m.GetImporteInteres());
        r.set(QStringLiteral("qt_ap_ap"), m.GetImportePersonal());
        r.set(QStringLiteral("qt_cp_ap"), m.GetImportePatronal());
        r.set(QStringLiteral("Qt_si"), m.GetSaldoInteres());
        r.set(QStringLiteral("qt_sap"), m.GetSaldoPersonal());
        r.set(QStringLiteral("qt_csp"), m.GetSaldoPatronal());
        r.set(QStringLiteral("qt_di"), m.GetDevengadoInteres());
        r.set(QStringLiteral("qt_dap"), m.GetDevengadoPersonal());
        r.set(QStringLiteral("qt_dcp"), m.GetDevengadoPatronal());
        r.set(QStringLiteral("qt_dm"), m.GetDevengadoMulta());
        r.set(QStringLiteral("qt_m_ap"), m.GetImporteMulta());
        r.set(QStringLiteral("qt_sm"), m.GetSaldoMulta());
        // The balance in favour and its date go only on the currency-1 row, and only when the
        // balance is nonzero.
        if (m.GetCdMoneda() == 1 && dj.getSaldoAFavor() != 0) {
            r.set(QStringLiteral("Dt_Saf"), dbDate(dj.getFechaSaldo()));
            r.set(QStringLiteral("Qt_Saf"), dj.getSaldoAFavor());
        }
        // The earlier-payment texts are the same on every row of the voucher.
        r.set(QStringLiteral("Pimp_montos1"), previosIzq);
        r.set(QStringLiteral("Pimp_montos2"), previosDer);
        r.set(QStringLiteral("Cd_medio_pago"), c.medioPago);
        // Cheque and bank are stored trimmed and upper-cased, as the instalment's are.
        r.set(QStringLiteral("Nro_Cheque"), c.cheque.trimmed().toUpper());
        r.set(QStringLiteral("Ds_Banco"), c.banco.trimmed().toUpper());
        // The bar-code number is built from the qt_Ap value just set on this row, read back as a
        // double, plus the line and the means-of-payment code. BarraNoCod keeps the plain digits,
        // and barra stores their CodificarI2de5 form.
        const QString numero = CodigoBarraDDJJ(
            datosBarraDDJJ(dj, m, r.value(QStringLiteral("qt_Ap")).toDouble(), static_cast<int>(c.medioPago)));
        const QString barra = BarraNoCod(numero);
        r.set(QStringLiteral("BarraNoCod"), barra);
        r.set(QStringLiteral("barra"), CodificarI2de5(barra));
        r.set(QStringLiteral("planR11_reprogram"), dbBool(mor.ReprogramacionPlan()));
        r.set(QStringLiteral("planR11_adhesion"), dbBool(mor.AdheridoAlPlan()));
        // The reprogramming date is stored only when the plan was reprogrammed; otherwise the
        // column is left unset.
        if (mor.ReprogramacionPlan())
            r.set(QStringLiteral("planR11_fecReprogram"), dbDate(mor.getFechaReprogramacion()));
        r.set(QStringLiteral("planR11_nroCuota"), cuota.GetNuCuota());
        r.set(QStringLiteral("planR11_devCuota"), cuota.getSaldoDevCuota());
        r.set(QStringLiteral("planR11_devIntCuota"), cuota.getSaldoDevInteres());
        r.set(QStringLiteral("planR11_aPagarCuota"), cuota.GetPagoCuota());
        r.set(QStringLiteral("planR11_aPagarIntCuota"), cuota.GetPagoInteres());
        r.set(QStringLiteral("planR11_saldoCuota"), cuota.getSaldoAdeudadoCuota());
        r.set(QStringLiteral("planR11_saldoIntCuota"), cuota.getSaldoAdeudadoInteres());
        r.set(QStringLiteral("planR11_situacEstablec"), mor.getDsSituacionEstablecimiento());
        r.set(QStringLiteral("planR11_promCargosDoc"), mor.getPromedioCargosDocentes());
        r.set(QStringLiteral("planR11_porcentajeCuota"), cuota.getPorcentajeCuota());
        r.set(QStringLiteral("planR11_vrsd"), mor.GetValorRepresentativoSalarioDocente(cuota));
        r.set(QStringLiteral("planR11_cantCuotasPlan"), mor.getCuotaHasta());
        r.set(QStringLiteral("Qt_Cargos_Doc_Subv"), dj.getCargosSubvencionados());
        r.set(QStringLiteral("id_plan"), mor.getCodPlan());
        r.set(QStringLiteral("ds_plan"), mor.GetDsPlan().toUpper());
        r.insertInto(QStringLiteral("Boleta"));
    }
}

}  // namespace

ClavesGrabacion GrabarPagoDeclaracion(const declaracionjurada& dj, const PagoDeclaracion& pago, const moratoria& mor,
                                      CuotaMoratoria& cuota, const ControlesGrabacion& c)
{
    // Checked before any write, since both the earlier-payment query and grabar_boleta dereference
    // the school.
    if (!dj.GetUnidad())
        throw VoucherError(QStringLiteral("ERROR: La declaración no tiene establecimiento."));
    // Without computed lines there would be no DDJJ row to supply the voucher key.
    if (pago.lineas().empty())
        throw VoucherError(QStringLiteral("ERROR: No hay importes calculados para grabar. Presione \"Calcular\"."));

    // Reads the payments already recorded for the school's month and year. They become the two
    // text columns printed on each voucher row.
    const auto [previosIzq, previosDer] =
        ListaPagosPrevios(PagosDelPeriodo(dj.GetUnidad()->GetNroUnidad(), dj.getmes(), dj.getanio()), true);

    ClavesGrabacion k;
    // No row is committed until tx.commit() runs after the last Boleta row. Any throw from the
    // steps in between leaves that call unreached.
    Transaction tx(db());
    qint64 idPlan = 0;
    // When the instalment is paid with this declaration, its means, cheque, bank, bar code and
    // earlier-payment texts are set on `cuota` ahead of the write that records its voucher and
    // payment.
    if (CuotaIncluida(mor, cuota, dj)) {
        cuota.SetCdMedioPago(static_cast<qint16>(c.medioCuota));
        cuota.setNroCheque(c.chequeCuota.trimmed().toUpper());
        cuota.SetDsBanco(c.bancoCuota.trimmed().toUpper());
        cuota.setCodBarra(CodigoBarraCuota(datosBarraCuota(dj, cuota)));
        const auto [fechas, importes] =
            ListaPagosCuota(mor.nroUnidad(), cuota.getCodPlan(), cuota.GetNuCuota(), FormatoImporte);
        cuota.setDsPagofechas(fechas);
        cuota.setDsPagoImporte(importes);
        const ClavesCuotaMoratoria kc = GrabarBoletaYPagoCuotaMoratoria(mor, cuota);
        k.idBoletaPlan = kc.idBoletaPlan;
        k.idPago = kc.idPago;
        // idPlan and k.idPago stay 0 without the instalment, so the DDJJ rows then carry 0 in
        // id_plan and id_pago_plan.
        idPlan = mor.getCodPlan();
    }
    // The voucher key is the key of the last DDJJ row, and grabar_boleta reuses it for every
    // Boleta row.
    k.idBoleta = grabar_ddjj(dj, pago, c, idPlan, k.idPago);
    grabar_boleta(k.idBoleta, dj, pago, mor, cuota, c, previosIzq, previosDer);
    tx.commit();
    return k;
}

}  // namespace torven
