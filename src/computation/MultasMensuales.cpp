/*
 * Decides whether a monthly statement owes a fine and how much, by running the rules of its period
 * in a fixed order, and provides the look-ups those rules and the payment windows share. The rules
 * read the statement, its stored obligation rows from FilasObligacion and the calling processor's
 * balances. The processor's interest must be set beforehand, because QuedaDeuda adds it. A charged
 * fine comes from CalcularMultaConAviso, and its notice of a table lacking the row is passed back
 * through `aviso`.
 */
#include "computation/MultasMensuales.h"

#include <algorithm>

#include "computation/FilasObligacion.h"
#include "computation/Hacedor.h"
#include "computation/Multa.h"
#include "computation/ProcesadorDePago.h"
#include "computation/Redondeo.h"
#include "computation/SaldosDDJJ.h"
#include "computation/declaracionjurada.h"
#include "platform/Clock.h"
#include "shell/CodigosMes.h"
#include "shell/Fechas.h"

namespace torven {

namespace {

QDate VencimientoSemestral(int x, int y)
{
    // The same choice of due-date code as the 1997-2001 filing due date, but applied to any year.
    return FechaVencimiento(x >= 1 && x <= 6 ? 20 : 21, y);
}

// Interest, personal or employer still owed after the rows (up to `corte`),
// with the processor's interest added.
bool QuedaDeuda(const declaracionjurada& dj, const ProcesadorDePago& procesador, std::optional<QDate> corte,
                double aplicar = 0, bool conPago = false)
{
    double i = 0, p = 0, e = 0, multa = 0;
    QDate ultimo;
    // Recomputes the balances from the rows alone, up to `corte` when one is given, with the
    // statement's own contributions as the base.
    CalcularSaldoDDJJ(dj, dj.getAportePersonal(), dj.getAportePatronal(), i, p, e, multa, ultimo, corte);
    i += procesador.GetSaldoInteres();
    // With conPago the amount is applied to interest first, then personal, then employer; the
    // excess is not used here.
    if (conPago) {
        double excedente = 0;
        ImputarPagoConExcedente(i, p, e, aplicar, excedente);
    }
    // Any balance above 0 counts, even a few cents.
    return i > 0 || p > 0 || e > 0;
}

}  // namespace

QDate FechaPresentacionEfectiva(const declaracionjurada& dj)
{
    // The latest filing date as stored (Nulls skipped).
    QVariant mayor;
    // Only confirmed rows ("A") of the statement's type with a stored filing date count, and their
    // values are compared as stored, not as parsed dates.
    for (const FilaObligacion& f : *FilasObligacion(dj.NroUnidad(), dj.getmes(), dj.getanio()))
        if (f.estadoIgual(QStringLiteral("A")) && f.tipoIgual(dj.GetNroTipoDeclaracion()) && !f.dtPDoc.isNull() &&
            (mayor.isNull() || CompararValorSql(f.dtPDoc, mayor) > 0))
            mayor = f.dtPDoc;
    const QDate ultima = parseDbDate(mayor);
    // When there is no such row, or the value does not parse, the statement's own filing date is
    // returned.
    if (!ultima.isValid())
        return dj.getFechaPresentacion();
    return dj.getFechaPresentacion() > ultima ? dj.getFechaPresentacion() : ultima;
}

QDate FechaPagoEfectiva(const declaracionjurada& dj)
{
    // The earliest payment date as stored (Nulls skipped): the rows come in
    // that order, so the first confirmed row of the type with a date holds it.
    QVariant menor;
    for (const FilaObligacion& f : *FilasObligacion(dj.NroUnidad(), dj.getmes(), dj.getanio()))
        if (f.estadoIgual(QStringLiteral("A")) && f.tipoIgual(dj.GetNroTipoDeclaracion()) && f.conFechaPago()) {
            menor = f.dtP;
            break;
        }
    const QDate primera = parseDbDate(menor);
    if (!primera.isValid())
        return dj.GetFechaPago();
    // When the two dates are equal, the stored date is returned.
    return dj.GetFechaPago() >= primera ? primera : dj.GetFechaPago();
}

bool PagadoEnTermino(const declaracionjurada& dj)
{
    const QDate venc = FechaVencimiento(dj.getmes(), dj.getanio());
    double s = 0;
    // Each row paid by the due date adds its total and its credit balance.
    for (const FilaObligacion& f : FilasPorTipo(*FilasObligacion(dj.NroUnidad(), dj.getmes(), dj.getanio())))
        if (f.pagadaHasta(venc))
            s += f.qtTotal + f.qtSaf;
    if (dj.GetFechaPago() <= venc)
        s += dj.GetImportePago() + dj.getSaldoAFavor();
    // Rounding first keeps a tiny floating remainder from failing the test. For example, 800 from
    // the rows plus an on-time 200 against a personal contribution of 1000 gives 0, which passes.
    return RedondearDosDecimales(s - dj.getAportePersonal()) >= 0;
}

bool CorrespondeMultaSAC(const declaracionjurada& dj)
{
    const int m = dj.getmes();
    if (m != 13 && m != 14)
        return false;
    const FilasDeObligacion filas = FilasPorClave(*FilasObligacion(dj.NroUnidad(), NormalizarCodigoMes(m), dj.getanio()));
    // The rows of the normalized month decide, and no rows means no fine.
    if (filas.empty())
        return false;
    double suma = 0;
    for (const FilaObligacion& f : filas)
        suma += f.qtTotalMulta;
    // True when the rows' fines sum to 0 or less.
    return !(suma > 0);
}

double MultaDeclarada(const declaracionjurada& dj)
{
    // Returns the first matching row's fine, not a sum.
    for (const FilaObligacion& f : FilasPorClave(*FilasObligacion(dj.NroUnidad(), dj.getmes(), dj.getanio())))
        if (f.qtTotalMulta > 0 && f.tipoIgual(dj.GetNroTipoDeclaracion()))
            return f.qtTotalMulta;
    return 0;
}

double MultaPagada(const declaracionjurada& dj)
{
    // Every type and state in the period counts; with no rows the sum is Null, which is read as 0.
    const auto v = db().scalar(QStringLiteral("select sum(qt_multa) from DDJJ where cd_mes=? and nu_anio=? "
                                              "and nu_unidad=?"),
                               {dj.getmes(), dj.getanio(), dj.NroUnidad()});
    return v && !v->isNull() ? v->toDouble() : 0;
}

QString PeriodicidadMulta(const declaracionjurada& dj)
{
    return dj.getanio() > 2001 ? QStringLiteral("CUATRIMESTRAL") : QStringLiteral("SEMESTRAL");
}

bool CorrespondeMultaPorMora(const declaracionjurada& dj, const ProcesadorDePago& procesador)
{
    // May throw ErrorCalculo through VencimientoPresentacion, and a payment made on the due date
    // itself owes nothing here.
    if (dj.GetFechaPago() <= VencimientoPresentacion(dj.getmes(), dj.getanio(), dj.NroUnidad()))
        return false;
    return procesador.GetSaldoAdeudado_InteresesYAportes() > 0 || procesador.GetSaldoAdeudado() > 0;
}

bool EsPeriodoDesde1999(const declaracionjurada& dj)
{
    const int y = dj.getanio(), m = dj.getmes();
    return y >= 2000 || (y == 1999 && (m == 11 || m == 12 || m == 14 || m == 19));
}

void SinMultaDeclarada(const declaracionjurada& dj, bool, bool& multa_calculada, double&, double&,
                       bool& sin_multa_declarada, const ProcesadorDePago&, bool)
{
    // Always false, because a rectifying declaration never has a fine computed; the amount outputs
    // are left as they were.
    multa_calculada = false;
    bool hay = false;
    double suma = 0;
    for (const FilaObligacion& f : *FilasObligacion(dj.NroUnidad(), dj.getmes(), dj.getanio()))
        if (f.tipoIgual(dj.GetNroTipoDeclaracion()) && f.estadoIgual(QStringLiteral("A"))) {
            hay = true;
            suma += f.qtTotalMulta;
        }
    // With no confirmed row of its type, the statement counts as having no declared fine.
    if (!hay) {
        sin_multa_declarada = true;
        return;
    }
    // The exact sum is compared with 0.
    sin_multa_declarada = suma == 0;
}

void CalcularMultaMensual(const declaracionjurada& dj, bool entregada_mensual, bool& multa_calculada,
                          double& importe_multa, bool& sin_multa_declarada, const ProcesadorDePago& procesador,
                          bool imputa_prox_pago, QString* aviso)
{
    const int m = dj.getmes(), y = dj.getanio();
    const qint32 u = dj.NroUnidad();

    // 1. A fine already declared in the period excludes a new one.
    const auto filas = FilasObligacion(u, m, y);
    // Any row of the period counts here, whatever its type or state.
    if (std::any_of(filas->cbegin(), filas->cend(), [](const FilaObligacion& f) { return f.qtTotalMulta > 0; })) {
        multa_calculada = false;
        sin_multa_declarada = false;
        return;
    }
    // 2. A SAC statement owes a fine only as its June or December statements say.
    if ((m == 13 || m == 14) && !CorrespondeMultaSAC(dj)) {
        multa_calculada = false;
        sin_multa_declarada = false;
        return;
    }
    // 3.
    multa_calculada = false;
    // From here the default is that no rule charged; importe_multa is not reset, so it keeps the
    // caller's value until a rule charges.
    sin_multa_declarada = true;

    const QDate venc = dj.GetFechaVencimiento();
    const QDate pago = dj.GetFechaPago();
    const QDate presentacion = dj.getFechaPresentacion();
    const int nm = NormalizarCodigoMes(m);

    auto cobrar = [&](int x) {
        // Charges the fine of month x. The SAC blocks pass the normalized month, so the regime and
        // table follow that month. Each call overwrites both the amount and the notice.
        const ResultadoMulta r = CalcularMultaConAviso(x, y, dj.getCargos(), u, presentacion, entregada_mensual, pago);
        importe_multa = r.importe;
        multa_calculada = true;
        sin_multa_declarada = true;
        if (aviso)
            *aviso = r.faltaFila;
    };
    // Each test charges when it holds; the rules stop once a positive fine is found.
    auto probar = [&](bool cumple, int x) {
        if (cumple)
            cobrar(x);
        // Reports whether the current amount is positive, so a charge of 0 (a table lacking the
        // row) lets the next rule run and charge again.
        return importe_multa > 0;
    };
    // True when the payment is after the due date and either nothing was declared to pay or the
    // on-time payments fall short of the personal contribution.
    auto pagoNoCubierto = [&]() { return FechaPagoEfectiva(dj) > venc && (dj.GetImporte() == 0 || !PagadoEnTermino(dj)); };

    const QDate hoy = Clock::today();
    const bool fin1996 = PeriodoEnRango(10, 1996, 12, 1996, m, y);

    // A: late filing, up to 09/1996 (or to 12/1996 when delivered monthly).
    if (PeriodoEnRango(1, 1992, 9, 1996, m, y) || (fin1996 && entregada_mensual)) {
        if (probar(FechaPresentacionEfectiva(dj) > VencimientoPresentacion(m, y, u), m))
            return;
    }
    // B: late payment, and late filing against the half-year due date.
    if (PeriodoEnRango(1, 1997, 10, 1999, m, y) || (fin1996 && !entregada_mensual)) {
        if (probar(FechaPagoEfectiva(dj) > venc, m))
            return;
        if (probar(FechaPresentacionEfectiva(dj) > VencimientoSemestral(m, y), m))
            return;
    }
    // C: from 11/1999 to the current month.
    if (PeriodoEnRango(1, 2000, hoy.month(), hoy.year(), m, y) || (y == 1999 && (m == 11 || m == 12))) {
        if (probar(pagoNoCubierto(), m))
            return;
        const QDate vp = VencimientoPresentacion(m, y, u);
        if (probar(FechaPresentacionEfectiva(dj) > vp, m))
            return;
        // Applies only when the payment is imputed to the next one: the payment is late and not
        // covered on time.
        if (imputa_prox_pago && probar(pago > venc && !PagadoEnTermino(dj), m))
            return;
        // The last rule: a payment after the filing due date that still leaves a debt, counting
        // the processor's interest.
        if (probar(pago > vp && QuedaDeuda(dj, procesador, std::nullopt), m))
            return;
    }
    // D: SAC, late filing (up to 1996).
    if (((m == 14 || m == 19) && y == 1996 && entregada_mensual) || (EsCodigoSAC(m) && y >= 1992 && y <= 1995) ||
        (m == 18 && y == 1996)) {
        // The due date is that of the normalized month, not of the code.
        if (probar(FechaPresentacionEfectiva(dj) > VencimientoPresentacion(nm, y, u), nm))
            return;
    }
    // E: SAC, late payment and six-monthly filing (1996 to 1999).
    if (((m == 14 || m == 19) && y == 1996 && !entregada_mensual) || (EsCodigoSAC(m) && y >= 1997 && y <= 1998) ||
        ((m == 13 || m == 18) && y == 1999)) {
        probar(FechaPagoEfectiva(dj) > venc, nm);
        // Unlike the other rules, the stop test here is a non-zero amount.
        if (importe_multa != 0)
            return;
        if (probar(FechaPresentacionEfectiva(dj) > VencimientoSemestral(nm, y), nm))
            return;
    }
    // F: SAC from 12/1999.
    if ((EsCodigoSAC(m) && y >= 2000) || ((m == 14 || m == 19) && y == 1999)) {
        if (probar(pagoNoCubierto(), nm))
            return;
        // vp starts as the code's filing due date; the imputed branch replaces it with the
        // normalized month's, and the final test uses whichever is current.
        QDate vp = VencimientoPresentacion(m, y, u);
        if (probar(FechaPresentacionEfectiva(dj) > vp, nm))
            return;
        if (imputa_prox_pago) {
            // The payment is measured against the due date of the code, not the statement's stored
            // due date.
            if (probar(pago > FechaVencimiento(m, y) && !PagadoEnTermino(dj), nm))
                return;
            vp = VencimientoPresentacion(nm, y, u);
            // Filed by the normalized month's due date and paid exactly on it. The credit balance
            // plus this payment are applied to the balances of the rows up to that date, and any
            // debt left charges the fine.
            const bool queda = presentacion <= vp && pago == vp &&
                               QuedaDeuda(dj, procesador, vp, dj.getSaldoAFavor() + dj.GetImportePago(), true);
            if (probar(queda, nm))
                return;
        }
        if (probar(pago > vp && QuedaDeuda(dj, procesador, std::nullopt), nm))
            return;
    }
}

}  // namespace torven
