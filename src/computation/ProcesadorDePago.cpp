/*
 * Holds the balances of the statement being paid. Asignar_Saldo fills the interest, personal,
 * employer and fine balances from the stored rows, the late-payment interest and the fine rules.
 * It then calls Instantanea, which takes the snapshot read by getSaldoDevengado. Asignar_Importes
 * walks the payment lines, applying each one to the live balances in turn. CalcularMultaMensual is
 * called from inside Asignar_Saldo with this object, so the balances it reads must be set before
 * it runs.
 */
#include "computation/ProcesadorDePago.h"

#include "computation/Hacedor.h"
#include "computation/MultasMensuales.h"
#include "computation/Redondeo.h"
#include "computation/SaldosDDJJ.h"
#include "computation/declaracionjurada.h"

namespace torven {

QString ProcesadorDePago::MensajeSaldoAFavor()
{
    // Every line after the first is indented by 15 spaces.
    const QString sangria(15, QLatin1Char(' '));
    return QStringLiteral("\r\n") + sangria + QStringLiteral("El saldo a favor ingresado excede el total \r\n") + sangria +
           QStringLiteral("de aportes personales y patronales.\r\n") + sangria +
           QStringLiteral("Vuelva a la pantalla anterior y corrija el importe.");
}

double ProcesadorDePago::GetSaldoAdeudado_InteresesYAportes() const
{
    return RedondearDosDecimales(SaldoPersonal + SaldoInteres + SaldoPatronal);
}

double ProcesadorDePago::getSaldoDevengado() const
{
    // Reads the snapshot taken by Instantanea, unrounded.
    return SaldoPatronal1 + SaldoPersonal1 + SaldoInteres1 + SaldoMulta1;
}

double ProcesadorDePago::GetSaldoAdeudado() const
{
    return RedondearDosDecimales(SaldoPersonal + SaldoInteres + SaldoPatronal + SaldoMulta);
}

double ProcesadorDePago::GetSaldoAdeudadoInteresYAportes() const
{
    return SaldoPatronal + SaldoInteres + SaldoPersonal;
}

double ProcesadorDePago::GetSaldoCapital() const
{
    return RedondearDosDecimales(SaldoPatronal + SaldoPersonal);
}

double ProcesadorDePago::SaldoAdeudadoMulta() const
{
    return RedondearDosDecimales(SaldoMulta);
}

int ProcesadorDePago::getMultaEstado() const
{
    // 0 means a rule charged the fine, 1 that none charged, and -1 that the fine is excluded.
    if (multa_calculada)
        return 0;
    if (sin_multa_declarada)
        return 1;
    return -1;
}

ProcesadorDePago ProcesadorDePago::Clone() const
{
    // Only the three debt balances are copied; the fine, the base, the snapshot and the flags keep
    // their defaults.
    ProcesadorDePago p;
    p.SaldoInteres = SaldoInteres;
    p.SaldoPersonal = SaldoPersonal;
    p.SaldoPatronal = SaldoPatronal;
    return p;
}

void ProcesadorDePago::Instantanea()
{
    SaldoInteres1 = SaldoInteres;
    SaldoPersonal1 = SaldoPersonal;
    SaldoPatronal1 = SaldoPatronal;
    SaldoMulta1 = SaldoMulta;
    double excedente = -1;
    // Applying a payment of 0 reports through `excedente` what the three balances leave over, and
    // a positive excess is taken off the fine snapshot.
    ImputarPagoConExcedente(SaldoInteres1, SaldoPersonal1, SaldoPatronal1, 0, excedente);
    // SaldoMulta1 equals SaldoMulta at this point: an excess of 30 on a fine of 100 leaves 70, and
    // an excess of 150 leaves 0.
    if (excedente > 0 && SaldoMulta1 > 0)
        SaldoMulta1 = excedente > SaldoMulta ? 0 : SaldoMulta1 - excedente;
}

void ProcesadorDePago::Asignar_Saldo(const declaracionjurada& dj, bool imputa_prox_pago, qint64 importe_multa_manual,
                                     QString* err_saf)
{
    const qint32 u = dj.NroUnidad();
    const QDate venc = dj.GetFechaVencimiento();
    const QDate fechaPago = dj.GetFechaPago();
    double interes = 0, personal = 0, patronal = 0, multa = 0;
    QDate ultimoPago;

    // Type 0 is a first declaration; any other type is rectifying.
    if (dj.GetNroTipoDeclaracion() == 0) {
        CalcularSaldoDDJJ(dj, dj.getAportePersonal(), dj.getAportePatronal(), interes, personal, patronal, multa,
                          ultimoPago);
        SaldoPersonal = RedondearDosDecimales(personal);
        SaldoPatronal = RedondearDosDecimales(patronal);
        BaseInteres = RedondearDosDecimales(personal + patronal);

        // A credit balance dated by the due date lowers the base of the interest.
        if (err_saf)
            err_saf->clear();
        // A credit balance with no date, or dated by the due date, is applied. One larger than the
        // base is refused with the message, and the base stays as it is.
        if (isEmptyDate(dj.getFechaSaldo()) || dj.getFechaSaldo() <= venc) {
            if (dj.getSaldoAFavor() > BaseInteres) {
                if (err_saf)
                    *err_saf = MensajeSaldoAFavor();
            } else {
                BaseInteres -= dj.getSaldoAFavor();
            }
        }

        // Interest runs only when the payment is after the due date. CalcularInteres throws
        // ErrorCalculo on a missing index, and the balances already set above stay as they are.
        if (fechaPago > venc) {
            const PagosCollection filas = PagosDDJJ(u, dj.getanio(), dj.getmes(), dj.GetNroTipoDeclaracion());
            QDate desde = venc;
            // Interest runs from the due date, or from ultimoPago when the last stored payment row
            // is after the due date. With due 15/03, a last row paid 10/04 and a payment now on
            // 20/05, it runs from ultimoPago to 20/05.
            if (filas.GetNroPagos() > 0 && filas.GetPago(filas.GetNroPagos())->getFechaDePago() > venc)
                desde = ultimoPago;
            const ResultadoInteres r = CalcularInteres(fechaPago, desde, BaseInteres);
            // The interest owed by the rows, from CalcularSaldoDDJJ, is added to the new interest.
            SaldoInteres = RedondearDosDecimales(r.interes + interes);
            CoeficienteInteres = r.coeficiente;
        } else {
            SaldoInteres = 0;
            CoeficienteInteres = 0;
        }

        // Runs after the balances and SaldoInteres are set, because the fine rules read them
        // through *this; the notice goes to MensajeProcesador.
        CalcularMultaMensual(dj, dj.getEntregadaMensualmente(), multa_calculada, Multa, sin_multa_declarada, *this,
                             imputa_prox_pago, &MensajeProcesador);
        // When no rule charged, the fine owed by the rows stands.
        SaldoMulta = multa_calculada ? Multa : multa;
        // A manual fine overrides both: a manual 500 with 200 already paid leaves 300, and an
        // overpayment floors at 0.
        if (importe_multa_manual > 0) {
            Multa = static_cast<double>(importe_multa_manual);
            const double resto = Multa - MultaPagada(dj);
            SaldoMulta = resto < 0 ? 0 : resto;
        }
    } else {
        double acumulador = 0;
        CalcularSaldoRectificativa(dj, interes, personal, patronal, multa, ultimoPago, std::nullopt, acumulador);
        SaldoPersonal = RedondearDosDecimales(personal);
        SaldoPatronal = RedondearDosDecimales(patronal);
        SaldoInteres = RedondearDosDecimales(interes);
        // The rectifying base is not reduced by a credit balance.
        BaseInteres = SaldoPersonal + SaldoPatronal;

        double otro = 0;
        // This never charges, so SaldoMulta below is the rows' fine unless a manual fine is given.
        SinMultaDeclarada(dj, dj.getEntregadaMensualmente(), multa_calculada, Multa, otro, sin_multa_declarada, *this,
                          imputa_prox_pago);
        SaldoMulta = multa_calculada ? Multa : multa;
        if (importe_multa_manual > 0) {
            Multa = static_cast<double>(importe_multa_manual);
            const double pagada = MultaPagada(dj);
            // Set only when a manual fine is given: true when more was paid than the manual
            // amount.
            IndicSaldoFavorMulta = Multa < pagada;
            const double resto = Multa - pagada;
            SaldoMulta = resto < 0 ? 0 : resto;
        }

        if (fechaPago > venc) {
            // Confirmed payments of every type count here, unlike the first-declaration branch.
            const PagosCollection filas = PagosDDJJ(u, dj.getanio(), dj.getmes(), std::nullopt, QStringLiteral("A"));
            QDate desde = venc;
            if (filas.GetNroPagos() > 0) {
                const QDate ultima = filas.GetPago(filas.GetNroPagos())->getFechaDePago();
                if (ultima > venc)
                    desde = ultima;
            }
            const ResultadoInteres r = CalcularInteres(fechaPago, desde, BaseInteres);
            SaldoInteres = RedondearDosDecimales(r.interes + interes);
            CoeficienteInteres = r.coeficiente;
        } else {
            SaldoInteres = 0;
            CoeficienteInteres = 0;
        }
    }
    // The snapshot is taken once the fine is final.
    Instantanea();
}

void ProcesadorDePago::Asignar_Importes(std::vector<moneda>& col, const declaracionjurada*, int tipo_multa,
                                        double mon_mul_ingres)
{
    for (moneda& linea : col) {
        // The balances before this line, recorded as what was owed.
        const double di = SaldoInteres, dp = SaldoPersonal, de = SaldoPatronal;
        linea.SetDevengadoInteres(di);
        linea.SetDevengadoPersonal(dp);
        linea.SetDevengadoPatronal(de);
        // Lines are applied in order, each to what the previous lines left.
        ImputarPago(SaldoInteres, SaldoPersonal, SaldoPatronal, linea.GetImporte());
        linea.SetSaldoInteres(SaldoInteres);
        linea.SetSaldoPersonal(SaldoPersonal);
        linea.SetSaldoPatronal(SaldoPatronal);
        // What the line paid of each; the binary tail of the difference is dropped.
        linea.SetImporteInteres(ValorLeido(di - SaldoInteres));
        linea.SetImportePersonal(ValorLeido(dp - SaldoPersonal));
        linea.SetImportePatronal(ValorLeido(de - SaldoPatronal));

        // With a fine type and a fine that is not excluded, every line is measured against the
        // entered fine mon_mul_ingres, not the previous line's remainder.
        if (tipo_multa != 0 && getMultaEstado() != -1) {
            linea.SetDevengadoMulta(mon_mul_ingres);
            linea.SetSaldoMulta(ValorLeido(mon_mul_ingres - linea.GetImporteMulta()));
        } else {
            // Otherwise the fine chains from line to line: 300 owed and 100 paid on this line
            // leaves 200 for the next.
            linea.SetDevengadoMulta(SaldoMulta);
            linea.SetSaldoMulta(ValorLeido(SaldoMulta - linea.GetImporteMulta()));
        }
        // In both cases the fine balance ends as this line's remainder.
        SaldoMulta = linea.GetSaldoMulta();
    }
}

}  // namespace torven
