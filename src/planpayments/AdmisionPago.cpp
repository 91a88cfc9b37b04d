/*
 * Decides, before any payment window opens, whether the chosen instalment of a plan may be paid,
 * and returns an Admision holding either a refusal or what the next window needs. A refusal
 * carries its message, icon, focus and refresh flags. AdmitirNuevoPago and AdmitirPagoManual find
 * the instalment's amount and due date from the plan row, a convenio range or a range row, chosen
 * by plan code and class. Both then ask SaldoCuotaPlan for the outstanding capital and interest,
 * and refuse an instalment whose balance rounds to zero. AdmitirPagoConCheques decides by plan
 * code and class alone.
 */
#include "planpayments/AdmisionPago.h"

#include <initializer_list>

#include "computation/ErrorCalculo.h"
#include "computation/Redondeo.h"
#include "planmodel/CuotasPlan.h"
#include "planmodel/MoratoriaConAnticipo.h"
#include "planmodel/PlanDao.h"
#include "planmodel/plan.h"
#include "shell/Fechas.h"
#include "shell/Lookups.h"

namespace torven {

namespace {

// Built once when the file's statics are initialised; the two plan-code refusals come first, and
// the rest answer the line, balance, pending-payment and missing-data checks.
const QString kSoloConDeclaracion =
    MensajeEnLineas({"Atención: ", "La modalidad de Pago seleccionada no es admitida para ",
              "la presente Resolución. Cada pago de este Plan debe ",
              "generarse junto con la Declaracion Jurada Mensual ", "correspondiente."});
const QString kPagoIndependiente =
    MensajeEnLineas({"Atención: ", "La presente modalidad de Pago no es admitida para ",
              "la presente Resolución. Cada pago de este Plan debe ", "generarse como un pago independiente a la ",
              "Declaracion Jurada Mensual."});
const QString kSinEleccion = QStringLiteral("ERROR: Seleccione la Cuota para agregar un Pago.");
const QString kInteresesDesactualizados = MensajeInteresesDesactualizados();
const QString kCancelada = MensajeEnLineas({"Atención: ", "La cuota está cancelada, no se pueden ingresar nuevos pagos."});
const QString kSaldoAFavor =
    MensajeEnLineas({"Atención: ", "La cuota está cancelada, no se pueden ingresar nuevos pagos.",
              "Si se ha generado un saldo a favor. ", "Por favor, reclámelo al VEM."});
const QString kCanceladaManual = QStringLiteral("La cuota está cancelada, no se pueden ingresar nuevos pagos");
const QString kPendientePosterior = QStringLiteral(
    "Existen pagos generados con fecha de pago posterior a la actual. Para generar un nuevo pago debe confirmar "
    "estos pagos o eliminarlos");
const QString kPendienteAnterior = QStringLiteral(
    "Existen pagos generados con fecha de pago anterior a la actual. Para generar un nuevo pago debe confirmar "
    "estos pagos o eliminarlos");
const QString kChequeNoAdmitido =
    QStringLiteral("Atención: La presente modalidad de pago no está admitida para este plan.");
const QString kFaltanDatos = MensajeFaltanDatosPlan();
// Used only by cancelada(); every other refusal keeps Admision's default title.
const QString kTituloCancelada = QStringLiteral(" TORVEN");

// A refusal keeps Admision's defaults: not admitted, default title, exclamation icon, no refresh.
// focoLista asks the caller to return focus to the instalment list, and is set for the plan-code
// and no-line refusals.
Admision rechazo(const QString& mensaje, bool focoLista = false)
{
    Admision a;
    a.mensaje = mensaje;
    a.focoLista = focoLista;
    return a;
}

// A paid instalment: critical icon, and the payments list is refreshed.
Admision cancelada(const QString& mensaje)
{
    Admision a = rechazo(mensaje);
    a.titulo = kTituloCancelada;
    a.icono = MsgIcon::Critical;
    a.refrescar = true;
    return a;
}

// Linear membership test of a plan code against a literal list; the qint16 code is widened to int
// for each comparison, so unoDe(21, {17, 18, 19}) is false.
bool unoDe(qint16 cd, std::initializer_list<int> codigos)
{
    for (int c : codigos)
        if (c == cd)
            return true;
    return false;
}

// The instalment being paid: its number, amount and due date (invalid: the
// zero date of a down payment or single payment).
struct Valores {
    // Starts as the line's number; the plan 21 branch forces it to 0 for the down payment.
    qint16 k = 0;
    double importe = 0;
    QDate vencimiento;
};

// Returns qt_cuota of the first matching Convenio row (lowest id_convenio), or nullopt when none
// matches. Callers pass the range 0..0 for the down payment and 1..n for the numbered instalments.
std::optional<double> cuotaDeConvenio(qint16 cdPlan, qint32 nuUnidad, int nuMin, int nuMax)
{
    const auto r = db().first(QStringLiteral("SELECT qt_cuota FROM Convenio WHERE cd_plan = ? AND nu_min = ? "
                                             "AND nu_max = ? AND nu_unidad = ? ORDER BY id_convenio"),
                              {cdPlan, nuMin, nuMax, nuUnidad});
    if (!r)
        return std::nullopt;
    return r->number(QStringLiteral("qt_cuota"));
}

// The due date of a class-4 instalment that its payment takes: the date
// shown for lines of plans with instalments; none for the others.
QDate vencimientoClaseCuatro(const CuotaElegida& c)
{
    const qint16 k = c.linea->numero;
    const bool conFecha = (EsPlanContado(c.cdPlan, c.nuUnidad) && k == 0) ||
                          (EsPlanConAnticipo(c.cdPlan, c.nuUnidad) && k > 0) ||
                          (EsPlanSinAnticipo(c.cdPlan, c.nuUnidad) && k > 0);
    return conFecha ? VencimientoDeLinea(c.cdPlan, c.nuUnidad, *c.linea) : QDate();
}

// Turns an invalid due date into FechaCero(), so SaldoCuotaPlan and the payment receive a date
// value rather than an invalid QDate.
QDate conFechaCero(const QDate& d) { return d.isValid() ? d : FechaCero(); }

}  // namespace

// Checks run in a fixed order: plan code, chosen line, amount and due date, balance, then pending
// payments. The first failing check's refusal is returned, so a cancelled instalment is reported
// as cancelled even when it also has pending payments.
Admision AdmitirNuevoPago(const CuotaElegida& c)
{
    const qint16 cd = c.cdPlan;
    const qint32 u = c.nuUnidad;
    // Plans 17 to 19 are refused before the chosen line is even looked at.
    if (unoDe(cd, {17, 18, 19}))
        return rechazo(kSoloConDeclaracion, true);
    if (!c.linea)
        return rechazo(kSinEleccion, true);
    const LineaCuota& linea = *c.linea;
    const qint16 clase = GetClasePlan(cd);

    Valores v;
    v.k = linea.numero;
    // Outside class 4, commitment plans, the listed codes and a list with a single line take the
    // plan-wide amount; a plan outside these whose list has several lines is valued in a later
    // branch.
    if (clase != kClaseCuotaFijaConAnticipo &&
        (clase == kClaseCompromisoDePago || unoDe(cd, {2, 3, 4, 15, 16, 22}) || c.lineas == 1)) {
        // One amount for every instalment: the plan's.
        if (cd == 22) {
            const QDate mostrada = VencimientoDeLinea(cd, u, linea);
            // For plan 22 the shown due date must be valid and have an index row for its day,
            // month and year; otherwise interest cannot be brought up to date and the payment is
            // refused.
            if (!mostrada.isValid() || !ExisteIndice(mostrada.day(), mostrada.month(), mostrada.year()))
                return rechazo(kInteresesDesactualizados);
        }
        const auto plan = FilaDelPlan(cd, u);
        if (!plan)
            return rechazo(kFaltanDatos);
        v.importe = plan->number(QStringLiteral("qt_cuota"));
        // An unnumbered line leaves the due date invalid, which later becomes FechaCero().
        if (linea.numerada())
            v.vencimiento = VencimientoCuota(linea.numero, PrimerVencimiento(*plan));
    } else if (cd == 20) {
        return rechazo(kSoloConDeclaracion, true);
    } else if (cd == 21) {
        // Only the down payment is paid apart from the declaration.
        if (linea.texto != kLineaAnticipoContado)
            return rechazo(kSoloConDeclaracion, true);
        // The down payment counts as instalment 0 and is valued by the convenio range 0..0; its
        // due date stays invalid.
        v.k = 0;
        const auto anticipo = cuotaDeConvenio(cd, u, 0, 0);
        if (!anticipo)
            return rechazo(kFaltanDatos);
        v.importe = *anticipo;
    } else if (clase == kClaseCuotaFijaConAnticipo) {
        v.vencimiento = vencimientoClaseCuatro(c);
        const auto plan = FilaDelPlan(cd, u);
        if (!plan)
            return rechazo(kFaltanDatos);
        const int n = static_cast<int>(plan->integer(QStringLiteral("nu_cuotas")));
        if (n == 0)
            v.importe = plan->number(QStringLiteral("qt_cuota"));
        else if (v.k >= 1 && v.k <= n)
            v.importe = cuotaDeConvenio(cd, u, 1, n).value_or(0);
        else if (v.k == 0)
            v.importe = cuotaDeConvenio(cd, u, 0, 0).value_or(0);
    } else {
        // The value of the range that holds the instalment.
        const auto rango = RangoDeCuota(cd, u, v.k);
        if (!rango)
            return rechazo(kFaltanDatos);
        v.importe = rango->number(QStringLiteral("qt_cuota"));
        if (linea.numerada())
            v.vencimiento = VencimientoCuota(linea.numero, PrimerVencimiento(*rango));
    }

    SaldoCuota saldo;
    try {
        // SaldoCuotaPlan signals missing interest data with ErrorCalculo, which becomes the
        // outdated-interest refusal instead of reaching the window.
        saldo = SaldoCuotaPlan(u, cd, v.k, v.importe, conFechaCero(v.vencimiento));
    } catch (const ErrorCalculo&) {
        return rechazo(kInteresesDesactualizados);
    }
    // Amounts of money compare to the cent.
    const double interes = RedondearDosDecimales(saldo.interes);
    const double capital = RedondearDosDecimales(saldo.capital);
    // Example: capital 0.004 and interest 0.003 both round to 0, so the instalment counts as paid.
    // The zero test runs before the negative one.
    if (interes == 0 && capital == 0)
        return cancelada(kCancelada);
    // A negative rounded part means more was paid than owed; like the paid case, this refusal
    // refreshes the payments list.
    if (interes < 0 || capital < 0)
        return cancelada(kSaldoAFavor);

    // habilitarPago reports payments still pending for this instalment. G is answered with the
    // message about payments dated after today, and S with the one about payments dated before it.
    const QString pendientes = habilitarPago(u, cd, v.k);
    if (pendientes == QLatin1String("G"))
        return rechazo(kPendientePosterior);
    if (pendientes == QLatin1String("S"))
        return rechazo(kPendienteAnterior);

    // The plan row is read again here because only some branches above read it.
    const auto plan = FilaDelPlan(cd, u);
    if (!plan)
        return rechazo(kFaltanDatos);
    // The payment takes the instalment's outstanding capital and interest as computed above, and
    // its due date with FechaCero() in place of an invalid date.
    auto pago = std::make_shared<PagoPlan>();
    pago->GetPlan()->setCdPlan(cd);
    pago->GetPlan()->SetDsPlan(c.dsPlan);
    pago->GetPlan()->setNuCuotas(static_cast<qint16>(plan->integer(QStringLiteral("nu_cuotas"))));
    pago->GetPlan()->setNuUnidad(u);
    // Only plan 5 gets the plan's instalment amount copied onto the plan object.
    if (cd == 5)
        pago->GetPlan()->setQtCuota(plan->number(QStringLiteral("qt_cuota")));
    pago->SetNuCuota(v.k);
    pago->SetVencimiento(conFechaCero(v.vencimiento));
    pago->SetSaldoCuota(saldo.capital);
    pago->SetSaldoInteres(saldo.interes);
    pago->SetImporteCuota(v.importe);
    pago->SetUltimoPago(saldo.ultimoPago);

    Admision a;
    a.admitida = true;
    a.pago = pago;
    // An empty last-payment date is passed on as an invalid QDate, which the header treats as
    // none.
    a.fechaPagoAnterior = isEmptyDate(saldo.ultimoPago) ? QDate() : saldo.ultimoPago;
    a.contado = c.lineas == 1;
    return a;
}

// Unlike AdmitirNuevoPago, this refuses every code from 17 to 22, plan 21's down payment included.
// It returns only the instalment number and due date, and its balance check refuses only a balance
// rounding to zero.
Admision AdmitirPagoManual(const CuotaElegida& c)
{
    const qint16 cd = c.cdPlan;
    const qint32 u = c.nuUnidad;
    if (cd >= 17 && cd <= 21)
        return rechazo(kSoloConDeclaracion, true);
    if (cd == 22)
        return rechazo(kPagoIndependiente, true);
    if (!c.linea)
        return rechazo(kSinEleccion, true);
    const LineaCuota& linea = *c.linea;
    const qint16 clase = GetClasePlan(cd);
    const qint16 k = linea.numero;

    // The plan's amount, or the range's for plans valued by range.
    const bool importeDelPlan = clase == kClaseCuotaFijaConAnticipo || clase == kClaseCompromisoDePago ||
                                unoDe(cd, {2, 3, 4, 15, 16}) || c.lineas == 1;
    const auto fila = importeDelPlan ? FilaDelPlan(cd, u) : RangoDeCuota(cd, u, k);
    if (!fila)
        return rechazo(kFaltanDatos);
    const double importe = fila->number(QStringLiteral("qt_cuota"));
    // The due date is derived from whichever row supplied the amount.
    const QDate vencimiento = linea.numerada() ? VencimientoCuota(linea.numero, PrimerVencimiento(*fila)) : QDate();

    SaldoCuota saldo;
    try {
        saldo = SaldoCuotaPlan(u, cd, k, importe, conFechaCero(vencimiento));
    } catch (const ErrorCalculo&) {
        return rechazo(kInteresesDesactualizados);
    }
    if (RedondearDosDecimales(saldo.interes) == 0 && RedondearDosDecimales(saldo.capital) == 0)
        return cancelada(kCanceladaManual);

    Admision a;
    a.admitida = true;
    a.nuCuota = k;
    // Class-4 plans report vencimientoClaseCuatro instead of the row's date, so the down-payment
    // line of a plan with down payment reports none.
    a.fechaVencimiento = clase == kClaseCuotaFijaConAnticipo ? vencimientoClaseCuatro(c) : vencimiento;
    return a;
}

Admision AdmitirPagoConCheques(qint16 cdPlan)
{
    // Decides by plan class and code only; neither the chosen line nor the balance is consulted.
    const qint16 clase = GetClasePlan(cdPlan);
    if (clase == kClaseCompromisoDePago || clase == kClaseCuotaFijaConAnticipo ||
        unoDe(cdPlan, {2, 3, 4, 6, 7, 15, 16})) {
        Admision a;
        a.admitida = true;
        return a;
    }
    return rechazo(kChequeNoAdmitido);
}

}  // namespace torven
