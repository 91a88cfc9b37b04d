/*
 * Computes and records the payment of a fines-only declaration for its payment-detail window,
 * working only on texts and numbers. The grid builders and the amount check turn the owed fine and
 * the amount typed into display texts. RechazosCalculo screens the inputs before ControlarImporte
 * compares the amounts. EmitirPagoMulta reads the period's earlier payments first. It then writes
 * the declaration row and a Boleta row keyed by that row's id, inside one transaction. BloquePlan
 * and FormulasBoletaMulta both use a moratoria from MoratoriaDeLaEscuela and count a plan only
 * when the school is adhered to it and its code is 17 to 19.
 */
#include "fines/PagoMulta.h"

#include "computation/SaldosDDJJ.h"
#include "computation/declaracionjurada.h"
#include "fines/Multa1.h"
#include "planmodel/moratoria.h"
#include "platform/DecimalText.h"
#include "platform/Database.h"
#include "registry/unidadAportante.h"
#include "shell/CodigosMes.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"
#include "voucherdata/CodigoBarra.h"
#include "voucherdata/VoucherRow.h"
#include "voucherdata/VoucherSources.h"
#include "vouchers/PagoDeclaracion.h"

namespace torven {

// The three texts are placed exactly as given, with no formatting. Only the fine row and the total
// row carry them, because a fines-only payment has no other concept, so both rows always agree.
QList<QStringList> FilasGrillaMulta(const QString& adeudado, const QString& aPagar, const QString& saldo)
{
    const QString cero = QStringLiteral("$ 0");
    return {
        {QStringLiteral("Concepto"), QStringLiteral("Importe Adeudado"), QStringLiteral("Importe a Pagar"),
         QStringLiteral("Saldo Adeudado")},
        {QStringLiteral("Intereses Compensatorios"), cero, cero, cero},
        {QStringLiteral("Aporte Personal"), cero, cero, cero},
        {QStringLiteral("Contribucion Patronal"), cero, cero, cero},
        {QStringLiteral("Incumplimientos Formales"), adeudado, aPagar, saldo},
        {QStringLiteral("Total"), adeudado, aPagar, saldo},
    };
}

// The contribution total is the sum of the two declared amounts, formatted once. For example,
// 100.50 and 200.25 show 300.75.
QList<QStringList> FilasGrillaDatoMulta(const declaracionjurada& dj, double multaTotal)
{
    return {
        {QStringLiteral("Aporte Personal"), FormatoImporte(dj.getAportePersonal())},
        {QStringLiteral("Contribución Patronal"), FormatoImporte(dj.getAportePatronal())},
        {QStringLiteral("Total"), FormatoImporte(dj.getAportePersonal() + dj.getAportePatronal())},
        {QString(), QString()},
        {QStringLiteral("Incumplimientos formales"), QString()},
        {QStringLiteral("Total incumplimiento formal"), FormatoImporte(multaTotal)},
        {QString(), QString()},
    };
}

// Proposes paying the whole fine, so the balance is always zero. The amount box gets
// FormatoImporte, while the paid and left columns get FormatoPesos.
ControlImporte SinControlImporte(double adeudado)
{
    ControlImporte c;
    c.pesos = FormatoImporte(adeudado);
    c.aPagar = FormatoPesos(adeudado);
    c.saldo = FormatoPesos(0);
    return c;
}

ControlImporte ControlarImporte(double adeudado, double pago)
{
    ControlImporte c;
    // The ceiling is checked before the amounts are compared, so a fine above 9999 is refused
    // whatever is paid. Both columns then show "$ 0".
    if (adeudado > kMultaMaxima) {
        c.aceptado = false;
        c.mensaje = QStringLiteral("El importe ingresado para la multa es erróneo, verifique el importe a pagar. No "
                                   "debe superar los $9999");
        c.pesos = FormatoImporte(adeudado);
        c.aPagar = c.saldo = QStringLiteral("$ 0");
        return c;
    }
    // Cents decide: an amount equal to the fine at the cent leaves 0.
    const double saldo = roundHalfAway(adeudado - pago, 2);
    // For example, owed 150 and paid 160 gives -10 and is refused. The amount box is reset to "0"
    // and the whole fine stays as the balance. Owed 150 and paid 120.50 gives a balance of 29.50.
    if (saldo < 0) {
        c.aceptado = false;
        c.mensaje = QStringLiteral("El importe ingresado supera el valor adeudado. Verifique el importe a pagar ");
        c.pesos = QStringLiteral("0");
        c.aPagar = FormatoPesos(0);
        c.saldo = FormatoPesos(adeudado);
        return c;
    }
    c.aPagar = FormatoPesos(pago);   // the amount box keeps what it holds
    c.saldo = FormatoPesos(saldo);
    return c;
}

// Blank or whitespace-only text, or text that EsNumero rejects, gives nullopt. Otherwise the
// trimmed text is converted by TextoADouble.
std::optional<double> LeerImporte(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || !EsNumero(t))
        return std::nullopt;
    return TextoADouble(t);
}

// For a cheque, at most one refusal is added, and a missing bank is reported before a missing
// cheque number. The amount yields either "missing" or "not a number", never both.
QStringList RechazosCalculo(const EntradaCalculo& e)
{
    QStringList r;
    if (e.medioCheque) {
        if (e.banco.isEmpty())
            r << QStringLiteral("Ingrese nombre del banco");
        else if (e.cheque.isEmpty())
            r << QStringLiteral("Ingrese el número de cheque");
    }
    if (e.pesos.isEmpty())
        r << QStringLiteral("Ingrese el importe a pagar");
    else if (!LeerImporte(e.pesos))
        r << QStringLiteral("ERROR: El importe a pagar no es un número.");
    return r;
}

namespace {

// The plan block of the voucher: filled only for the moratorium plans 17 to
// 19 the school is adhered to.
void BloquePlan(VoucherRow& r, const moratoria& mor)
{
    const qint32 plan = mor.getCodPlan();
    // A plan counts only when the school is adhered to it and its code lies from 17 to 19. Any
    // other plan fills the block with zeros and empty texts.
    const bool conPlan = mor.AdheridoAlPlan() && plan >= 17 && plan <= 19;
    r.set(QStringLiteral("planR11_situacEstablec"), mor.getDsSituacionEstablecimiento());
    r.set(QStringLiteral("planR11_promCargosDoc"), conPlan ? mor.getPromedioCargosDocentes() : 0);
    r.set(QStringLiteral("planR11_porcentajeCuota"), 0);
    r.set(QStringLiteral("planR11_vrsd"), 0);
    r.set(QStringLiteral("planR11_cantCuotasPlan"), conPlan ? mor.getCuotaHasta() : 0);
    r.set(QStringLiteral("planR11_adhesion"), dbBool(conPlan));
    const bool reprogramado = conPlan && mor.ReprogramacionPlan();
    r.set(QStringLiteral("planR11_reprogram"), dbBool(reprogramado));
    // The reprogramming date is written for a reprogrammed plan, and a fixed date is written when
    // there is no plan. An adhered plan that was not reprogrammed leaves the field unset.
    if (reprogramado)
        r.set(QStringLiteral("planR11_fecReprogram"), dbDate(mor.getFechaReprogramacion()));
    else if (!conPlan)
        r.set(QStringLiteral("planR11_fecReprogram"), dbDate(QDate(1899, 12, 31)));
    r.set(QStringLiteral("id_plan"), conPlan ? plan : 0);
    r.set(QStringLiteral("ds_plan"), conPlan ? mor.GetDsPlan().toUpper() : QString());
}

}  // namespace

qint64 EmitirPagoMulta(const declaracionjurada& dj, const moratoria& mor, const EmisionMulta& e)
{
    const auto u = dj.GetUnidad();
    const qint32 nu = u->GetNroUnidad();
    // Read before the transaction and before this payment's row is written, so the row added below
    // is not among the listed earlier payments.
    const auto [previosIzq, previosDer] =
        ListaPagosPrevios(PagosDelPeriodo(nu, dj.getmes(), dj.getanio()), false);

    // Both inserts share this transaction. Commit is reached only after the Boleta insert, so a
    // throw from the declaration row, the bar code or the insert skips it.
    Transaction tx(db());
    // The returned key becomes the voucher's "id", which ties the two rows together.
    const qint64 id = GrabarDDJJMulta(dj, nu, e.pagado, e.multaTotal);

    VoucherRow r;
    ArmarEncabezadoEscuela(r, *u, MailRule::AsStored);
    r.set(QStringLiteral("ds_Mes"), DescripcionMes(dj.getmes()));
    r.set(QStringLiteral("cd_Mes"), int(dj.getmes()));
    r.set(QStringLiteral("nu_Anio"), int(dj.getanio()));
    r.set(QStringLiteral("qt_Cargos_Doc"), int(dj.getCargos()));
    r.set(QStringLiteral("Qt_Cargos_Doc_Subv"), int(dj.getCargosSubvencionados()));
    r.set(QStringLiteral("qt_Rem_Doc"), dj.GetImporte());
    r.set(QStringLiteral("qt_Ap"), dj.getAportePersonal());
    r.set(QStringLiteral("Tp_DecJur"), dj.GetTipoDeclaracion());
    r.set(QStringLiteral("qt_Cp"), dj.getAportePatronal());
    r.set(QStringLiteral("tp_Boleta"), QStringLiteral("1"));
    r.set(QStringLiteral("Dt_P"), dbDate(dj.GetFechaPago()));
    r.set(QStringLiteral("ds_Termino"), QStringLiteral("INCUMP. FORMALES"));
    r.set(QStringLiteral("id"), id);
    r.set(QStringLiteral("dt_ven"), dbDate(dj.GetFechaVencimiento()));
    r.set(QStringLiteral("ds_cuenta"), QStringLiteral("138/6"));
    r.set(QStringLiteral("Cd_Moneda"), 1);
    // A fines-only voucher carries no contributions, interest or deductions, so every one of these
    // amounts is zero.
    for (const char* cero : {"qt_Total_Ap", "Qt_I_Ap", "qt_ap_ap", "qt_cp_ap", "Qt_si", "qt_sap", "qt_csp", "qt_di",
                             "qt_dap", "qt_dcp"})
        r.set(QString::fromLatin1(cero), 0.0);
    r.set(QStringLiteral("qt_dm"), e.adeudado);
    // What stays owing is the fine owed less what is paid now.
    r.set(QStringLiteral("qt_sm"), roundHalfAway(e.adeudado - e.pagado, 2));
    r.set(QStringLiteral("qt_m_ap"), e.pagado);
    // Dt_Saf is stored as a null value of string type.
    r.set(QStringLiteral("Dt_Saf"), QVariant(QMetaType(QMetaType::QString)));

    MultaBarData b;
    b.codigoVersion = state().codigoVersion;
    b.school = schoolCodeFor(dj);
    b.tipoDj = dj.GetNroTipoDeclaracion();
    b.cdMes = dj.getmes();
    b.anio = dj.getanio();
    b.cargos = dj.getCargos();
    // Read back from the row, where it was set from dj.getAportePersonal().
    b.aportePersonal = r.value(QStringLiteral("qt_Ap")).toDouble();
    b.medioPago = static_cast<int>(e.medioPago);
    b.multaAdeudada = e.adeudado;
    b.fechaPago = dj.GetFechaPago();
    b.importe = e.pagado;
    // The same number is stored twice: as text through BarraNoCod and encoded by CodificarI2de5
    // for printing.
    const QString numero = CodigoBarraMulta(b);
    r.set(QStringLiteral("BarraNoCod"), BarraNoCod(numero));
    r.set(QStringLiteral("barra"), CodificarI2de5(numero));

    r.set(QStringLiteral("Pimp_montos1"), previosIzq);
    r.set(QStringLiteral("Pimp_montos2"), previosDer);
    r.set(QStringLiteral("Cd_medio_pago"), e.medioPago);
    // Trimmed and upper-cased for storage. The printed cheque in FormulasBoletaMulta is trimmed
    // only.
    r.set(QStringLiteral("Nro_Cheque"), e.cheque.trimmed().toUpper());
    r.set(QStringLiteral("Ds_Banco"), e.banco.trimmed().toUpper());
    for (const char* cero : {"planR11_nroCuota", "planR11_devCuota", "planR11_devIntCuota", "planR11_aPagarCuota",
                             "planR11_aPagarIntCuota", "planR11_saldoCuota", "planR11_saldoIntCuota"})
        r.set(QString::fromLatin1(cero), 0);
    // Runs after the instalment columns are zeroed, and a fines payment leaves them at zero.
    BloquePlan(r, mor);
    r.insertInto(QStringLiteral("Boleta"));
    tx.commit();
    return id;
}

QList<FormulaReporte> FormulasBoletaMulta(const QString& formaPago, const QString& banco, const QString& cheque,
                                          const moratoria& mor)
{
    const qint32 plan = mor.getCodPlan();
    // Uses the same test as BloquePlan, so the printed plan name matches the stored ds_plan.
    const bool conPlan = mor.AdheridoAlPlan() && plan >= 17 && plan <= 19;
    return {FormulaReporte::conValor(formula::formaPago, formaPago),
            FormulaReporte::conValor(formula::dsBanco, banco.trimmed().toUpper()),
            FormulaReporte::conValor(formula::nroCheque, cheque.trimmed()),
            FormulaReporte::conValor(formula::txtDsResolucion, conPlan ? mor.GetDsPlan().toUpper() : QString()),
            FormulaReporte::conValor(formula::txtLeyendaResolucion, QString())};
}

moratoria MoratoriaDeLaEscuela(qint32 nuUnidad)
{
    const auto r = db().first(QStringLiteral("SELECT max(cd_plan) AS plan FROM Plan WHERE nu_unidad = ?"), {nuUnidad});
    // Takes the highest plan code over all of the school's Plan rows. When no row comes back, plan
    // 0 is handed to IniciarMoratoria.
    const qint32 plan = r ? static_cast<qint32>(r->integer(QStringLiteral("plan"))) : 0;
    moratoria mor;
    mor.IniciarMoratoria(plan, nuUnidad);
    return mor;
}

}  // namespace torven
