/*
 * Records plan-instalment vouchers. For each payment it writes a voucher row and then a payment
 * row that points to that voucher by key. Both loops read the unit before opening the transaction.
 * They build the bar code first, so a code that cannot be formed aborts before that item is
 * written. Both commit only after the last item. Voucher keys are returned in input order,
 * narrowed to 32 bits.
 */
#include "planpayments/GrabacionPagoPlan.h"

#include "computation/Redondeo.h"
#include "computation/declaracionjurada.h"
#include "planmodel/BoletaPagoCuotaMoratoria.h"
#include "planmodel/plan.h"
#include "planpayments/PagoCuotaPlan.h"
#include "platform/Database.h"
#include "registry/unidadAportante.h"
#include "shell/Fechas.h"
#include "shell/Lookups.h"
#include "shell/ProgramState.h"
#include "voucherdata/CodigoBarra.h"
#include "voucherdata/VoucherError.h"
#include "voucherdata/VoucherSources.h"
#include "vouchers/PagoDeclaracion.h"

namespace torven {

namespace {

// Fails with a `VoucherError` when the declaration has no unit. Callers run this before the
// transaction opens, so nothing has been written yet.
qint32 UnidadDe(const declaracionjurada& dec)
{
    if (!dec.GetUnidad())
        throw VoucherError(QStringLiteral("ERROR: No hay un establecimiento elegido."));
    return dec.GetUnidad()->GetNroUnidad();
}

// The date a voucher row stores for "no date": the empty date.
QDate FechaOCero(const QDate& d) { return d.isValid() ? d : FechaCero(); }

}  // namespace

// The transaction stays uncommitted if anything below throws, so the run writes all of its rows or
// none of them.
QList<qint32> GrabarPagosParciales(const declaracionjurada& dec, const PagoCuotaPlan& pago)
{
    const qint32 unidad = UnidadDe(dec);
    QList<qint32> claves;
    Transaction tx(db());
    for (const auto& p : pago.pagosParciales()) {
        // If the bar code cannot be built, the error escapes and the whole run stays uncommitted.
        const QString digitos = pago.ArmarCodigoDeBarra(dec, *p);
        // The instalment's earlier payments are printed on the voucher, as dates and amounts, with
        // zero amounts formatted without a zero.
        const auto [fechas, importes] =
            ListaPagosCuota(unidad, pago.cdPlan(), p->GetNuCuota(), FormatoImporteSinCero);

        DatosBoletaPlan b;
        b.nuUnidad = unidad;
        b.cdPlan = p->GetPlan()->getCdPlan();
        b.dsPlan = p->GetPlan()->GetDsPlan();
        b.nuCuota = p->GetNuCuota();
        b.dtVencimiento = FechaOCero(p->GetVencimiento());
        b.qtCuota = p->GetImporteCuota();
        b.dsPago = p->GetTipoPago();
        b.saldoInteres = p->GetSaldoInteres();
        b.saldoCuota = p->GetSaldoCuota();
        b.pagoInteres = p->GetPagoInteres();
        b.pagoCuota = p->GetPagoCuota();
        b.interesAde = p->GetInteresAde();
        b.cuotaAde = p->GetCuotaAde();
        b.fechasAnt = fechas;
        b.importesAnt = importes;
        b.dtPago = p->GetFechaPago();
        b.qtPago = p->GetImportePago();
        b.dtSaf = FechaOCero(p->GetFechaSaf());
        b.qtSaf = p->GetImporteSaf();
        b.cuenta = p->GetCuenta();
        b.digitos = digitos;
        b.qtTasa = p->GetImporteTasa();
        b.medioPago = p->GetCdMedioPago();
        b.nroCheque = p->GetNuCheque();
        b.banco = p->GetDsBanco();
        // The key of the new voucher row links the payment row to it below.
        const qint64 clave = GrabarBoletaPlan(b);

        // Bank and cheque number go into the payment only for the means "CHEQUE".
        const bool cheque = DescripcionMedioPago(p->GetCdMedioPago()) == QLatin1String("CHEQUE");
        FilaPago f;
        // The payment row uses the program's current unit when it is non-zero, and otherwise the
        // declaration's unit.
        f.nuUnidad = state().nuUnidadActual != 0 ? state().nuUnidadActual : unidad;
        f.cdPlan = pago.cdPlan();
        f.idConvenio = pago.idConvenio();
        f.dtPago = pago.dtPago();
        f.qtPago = p->GetImportePago();
        // Each partial's payment row carries the whole interest accrued at load, the same value on
        // every row. Its balances are what stays owed after that partial.
        f.qtInteres = pago.qtInteres();
        f.saldoInteres = p->GetInteresAde();
        f.saldoCuota = p->GetCuotaAde();
        f.estado = QStringLiteral("G");
        f.nuCuota = pago.nuCuota();
        f.cdPago = p->GetCdMedioPago();
        // For other means, the bank is a single space and the cheque number is 0.
        f.banco = cheque ? p->GetDsBanco() : QStringLiteral(" ");
        f.nuCheque = cheque ? NumeroDeCheque(p->GetNuCheque()) : 0.0;
        f.digitos = digitos;
        f.idBoleta = clave;
        InsertarPago(f);
        // Keys are kept in insertion order, matching the order of the partials.
        claves << static_cast<qint32>(clave);
    }
    tx.commit();
    return claves;
}

// The amount is rounded to two decimals, and the limit date is the instalment's payment date.
QString CodigoChequeDiferido(const declaracionjurada& dec, qint32 cdPlan, const cuotaPlan& cuota)
{
    ChequeBarData c;
    c.codigoVersion = state().codigoVersion;
    c.school = schoolCodeFor(dec);
    c.cdPlan = cdPlan;
    c.nuCuota = cuota.GetNuCuota();
    c.importe = RedondearDosDecimales(cuota.GetImporte());
    c.fechaLimite = cuota.GetFechaPago();
    return CodigoBarraChequeDiferido(c);
}

QList<qint32> GrabarChequesDiferidos(const declaracionjurada& dec, qint32 cdPlan, const QString& dsPlan,
                                     const QList<std::shared_ptr<cuotaPlan>>& cuotas)
{
    const qint32 unidad = UnidadDe(dec);
    QList<qint32> claves;
    Transaction tx(db());
    for (const auto& c : cuotas) {
        const QString digitos = CodigoChequeDiferido(dec, cdPlan, *c);
        const auto [fechas, importes] = ListaPagosCuota(unidad, cdPlan, c->GetNuCuota(), FormatoImporteSinCero);
        // The amount is rounded once and used as the instalment amount, the instalment payment and
        // the total paid, so each instalment is paid whole.
        const double importe = RedondearDosDecimales(c->GetImporte());

        DatosBoletaPlan b;
        b.nuUnidad = unidad;
        b.cdPlan = cdPlan;
        b.dsPlan = dsPlan;
        b.nuCuota = c->GetNuCuota();
        b.dtVencimiento = c->GetFechaVencimiento();
        b.qtCuota = importe;
        // No interest fields are set, so the voucher shows no interest.
        b.dsPago = QStringLiteral("EN TERMINO");
        b.pagoCuota = importe;
        b.fechasAnt = fechas;
        b.importesAnt = importes;
        b.dtPago = c->GetFechaPago();
        b.qtPago = importe;
        b.digitos = digitos;
        b.medioPago = 2;
        b.nroCheque = c->GetNuCheque();
        b.banco = c->GetBanco();
        const qint64 clave = GrabarBoletaPlan(b);

        FilaPago f;
        f.nuUnidad = state().nuUnidadActual != 0 ? state().nuUnidadActual : unidad;
        f.cdPlan = cdPlan;
        f.dtPago = c->GetFechaPago();
        f.qtPago = importe;
        // Payment rows here are written in state "C", whereas partial payments are written in
        // state "G". The bank field is empty and no cheque number is set; the cheque and bank go
        // only on the voucher.
        f.estado = QStringLiteral("C");
        f.nuCuota = c->GetNuCuota();
        f.cdPago = c->GetMedioPago();
        f.banco = QStringLiteral("");
        f.digitos = digitos;
        f.idBoleta = clave;
        InsertarPago(f);
        claves << static_cast<qint32>(clave);
    }
    tx.commit();
    return claves;
}

}  // namespace torven
