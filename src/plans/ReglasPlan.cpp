/*
 * Checks the values typed in a plan creation window before GrabarPlan writes them, returning the
 * first rejection found or nullopt. VerificarPlan runs ChequeosIniciales, then ChequeosContado or
 * ChequeosCuotas according to the Contado mark, then ChequeosFinales. Each stage returns at its
 * first failure, so at most one message comes back. A rejection carries the message, the field to
 * focus and whether to select its text; some checks also add a day to write back or a request to
 * enable the min box. The database is reached only through the ConsultasPlan callbacks, which
 * ConsultasDeBase binds to one school and a month and year.
 */
#include "plans/ReglasPlan.h"

#include "computation/Multa.h"
#include "planmodel/MoratoriaConAnticipo.h"
#include "planmodel/PlanDao.h"
#include "platform/MessageService.h"
#include "shell/Fechas.h"
#include "shell/GruposControles.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

const QString kFechaAdhesion = QStringLiteral("ERROR: Ingrese una fecha de Adhesion al plan valida.");
const QString kIndices = QStringLiteral("ERROR: Debe actualizar la tabla de intereses compensatorios.");
const QString kVencimientos = QStringLiteral("ERROR: Debe actualizar la tabla de vencimientos.");
const QString kSinRango = QStringLiteral("ERROR: No se especificó el rango de cuotas y porcentaje aplicado a las "
                                         "mismas en la grilla de la moratoria. ");
const QString kPorcentaje = QStringLiteral("ERROR: Ingrese el porcentaje que aplicará a las cuotas de la moratoria. ");
const QString kAnticipoMoratoria = QStringLiteral("ERROR: Ingrese valor del Anticipo corresponciente a la moratoria. ");
const QString kVencimientoValido = QStringLiteral("ERROR: Ingrese una fecha de Vencimiento válida para el plan .");
const QString kCircunscripta = QStringLiteral(
    "Atencion: La Fecha de Vencimiento de la primer cuota debe estar circunscripta entre la Fecha de Adhesión y "
    "Reconocimiento de la deuda y el último día hábil del mes de adhesión a la presente resolución.");

// Builds the situation message with the adhesion year box's text exactly as typed.
QString situacionAlAnio(const ValoresPlan& v)
{
    return QStringLiteral("ERROR: Verifique la Situacion del Establecimiento al año ") + v.fechaAd[2] +
           QStringLiteral(" de la Unidad Aportante. ");
}

// The count: the box admits digits only.
int cuenta(const ValoresPlan& v) { return TextoALong(v.cantCuota); }
// A value that does not parse counts as 0, so it fails every minimum below.
double valor(const ValoresPlan& v) { return LeerNumeroRegional(v.valorCuota).value_or(0); }

// The adhesion date, each box read by its leading digits.
bool adhesionValida(const ValoresPlan& v)
{
    // Each box is reduced to its leading digits before the date test, so "12a" is read as 12.
    return EsFechaValida(QString::number(EnteroInicial(v.fechaAd[0])), QString::number(EnteroInicial(v.fechaAd[1])),
                         QString::number(EnteroInicial(v.fechaAd[2])));
}
bool vencimientoValido(const ValoresPlan& v) { return EsFechaValida(v.fechaVCuo1[0], v.fechaVCuo1[1], v.fechaVCuo1[2]); }
// True if any one of the three due-date boxes is empty, even when the others are filled.
bool vencimientoVacio(const ValoresPlan& v)
{
    return Vacio(v.fechaVCuo1[0]) || Vacio(v.fechaVCuo1[1]) || Vacio(v.fechaVCuo1[2]);
}

// Codes 2, 3, 4, 6 and 7: the codes whose first due day must fall between 16 and 20.
bool conCuotas(int cd) { return cd == 2 || cd == 3 || cd == 4 || cd == 6 || cd == 7; }

}  // namespace

QString MensajeImporteMinimo(int n)
{
    return QStringLiteral("ERROR: El importe de la cuota debe ser mayor o igual a %1. ").arg(n);
}
QString MensajeCuotasMaximo(int n)
{
    return QStringLiteral("ERROR: La cantidad de cuotas debe ser menor o igual a %1. ").arg(n);
}
QString MensajeCorrijaCantidad(const QString& dsPlan)
{
    return QStringLiteral("ERROR: Corrija la cantidad de cuotas para ") + dsPlan + kCrLf +
           QStringLiteral(" o bien marque 'CONTADO' y especifique el importe de la cuota de contado si desea abonar "
                          "en un pago. ");
}
// seleccionarTexto asks that the focused field's text be selected.
RechazoPlan RechazarPlan(const QString& m, CampoPlan f, bool sel)
{
    RechazoPlan r;
    r.mensaje = m;
    r.foco = f;
    r.seleccionarTexto = sel;
    return r;
}

// Used by both the cuotas and the contado paths of moratorium codes. The adhesion date must be
// valid; then the interest index for that day and the due-date table for that month and year must
// exist. The two table failures focus SALIR.
ResultadoPlan ChequeoAdhesionMoratoria(const ValoresPlan& v, const ConsultasPlan& c)
{
    if (!adhesionValida(v))
        return RechazarPlan(kFechaAdhesion, CampoPlan::FechaAd);
    const int d = EnteroInicial(v.fechaAd[0]), m = EnteroInicial(v.fechaAd[1]), a = EnteroInicial(v.fechaAd[2]);
    if (!c.existeIndice(d, m, a))
        return RechazarPlan(kIndices, CampoPlan::SALIR);
    if (!c.existeVencimiento(m, a))
        return RechazarPlan(kVencimientos, CampoPlan::SALIR);
    return std::nullopt;
}

ConsultasPlan ConsultasDeBase(qint32 nuUnidad, int mes, int anio)
{
    ConsultasPlan c;
    // Each callback queries only when called, so a check that never reaches it never touches the
    // database.
    c.tienePlan = [nuUnidad](int cd) { return TienePlan(nuUnidad, cd); };
    c.dsPlanEntreComillas = [](int cd) { return GetDsPlanEntreComillas(static_cast<qint16>(cd)); };
    c.existeIndice = [](int d, int m, int a) { return ExisteIndice(d, m, a); };
    c.existeVencimiento = [](int m, int a) { return ExisteVencimiento(m, a); };
    // Captures the school, month and year by value, so the returned object stays usable after the
    // caller's variables are gone.
    c.vencimientoPresentacionValido = [=] { return VencimientoPresentacionValido(mes, anio, nuUnidad); };
    c.rangosConvenio = [] { return AuxiliarConvenio::Listar(); };
    return c;
}

ResultadoPlan ChequeosIniciales(const ValoresPlan& v, const ConsultasPlan& c)
{
    // A code of 0 means no plan was selected.
    if (v.cdPlan == 0)
        return RechazarPlan(QStringLiteral("ERROR: Seleccione un Plan. "), CampoPlan::desplan);
    if (c.tienePlan(v.cdPlan))
        return RechazarPlan(QStringLiteral("ATENCION: No es posible suscribir a la Resolución ") +
                       c.dsPlanEntreComillas(v.cdPlan) +
                       QStringLiteral(" ya que el establecimiento está adherido a la misma."));
    // Codes 18 and 19 exclude each other: whichever one the school holds blocks the other.
    if (v.cdPlan == 19 && c.tienePlan(18))
        return RechazarPlan(QStringLiteral("ATENCION: No es posible adherir a 'Resolución 04/2014' ya que el establecimiento ") +
                       v.nombreEscuela + QStringLiteral(" está suscripto a 'Resolucion 09/2012'."));
    if (v.cdPlan == 18 && c.tienePlan(19))
        return RechazarPlan(QStringLiteral("ATENCION: No es posible adherir a 'Resolucion 09/2012' ya que el establecimiento ") +
                       v.nombreEscuela + QStringLiteral(" está suscripto a 'Resolucion 04/2014'."));
    return std::nullopt;
}

ResultadoPlan ChequeosFechasPorCodigo(const ValoresPlan& v, const ConsultasPlan& c)
{
    const int cd = v.cdPlan;
    // The count caps run before the moratorium branch, so codes 17 to 21 are capped even though
    // their due-date checks are skipped.
    if (cd >= 17 && cd <= 19 && cuenta(v) > 180)
        return RechazarPlan(QStringLiteral("ERROR: La cantidad de Cuotas no puede superar a 180. "), CampoPlan::cantCuota);
    if ((cd == 20 || cd == 21) && cuenta(v) > 60)
        return RechazarPlan(QStringLiteral("ERROR: La cantidad de Cuotas no puede superar a sesenta (60). "),
                       CampoPlan::cantCuota);
    // Moratorium codes end here with the adhesion and table checks; their first due date is not
    // required.
    if (EsMoratoria(cd))
        return ChequeoAdhesionMoratoria(v, c);
    // The first due date is required for codes 1 to 4, 6 and 7 and for class 0 plans; other plans
    // may leave it empty at this stage.
    const bool requerida = conCuotas(cd) || cd == 1 || v.clase == 0;
    if (requerida && vencimientoVacio(v))
        return RechazarPlan(QStringLiteral("ERROR: Ingrese la Fecha de Vencimiento. "), CampoPlan::FechaVCuo1);
    if (conCuotas(cd)) {
        const int dia = EnteroInicial(v.fechaVCuo1[0]);
        // Only the day is tested: "15" or "21" is rejected, "18" passes whatever the month.
        if (dia < 16 || dia > 20)
            return RechazarPlan(QStringLiteral("ERROR: El día de la Fecha de Vencimiento de la primer cuota debe ser el 20 o "
                                          "hábil anterior. "),
                           CampoPlan::FechaVCuo1);
    }
    return std::nullopt;
}

// Used by codes 15 and 16: the first due date must fall on the last day of its month.
ResultadoPlan CorreccionUltimoDia(const ValoresPlan& v)
{
    if (!vencimientoValido(v))
        return RechazarPlan(kVencimientoValido, CampoPlan::FechaVCuo1);
    const int n = DiasDelMes(EnteroInicial(v.fechaVCuo1[1]), EnteroInicial(v.fechaVCuo1[2]));
    // The day count is zero-padded to two digits and compared as text with the day box, so "9"
    // never matches "09"; for a month of 30 days s is "30".
    const QString s = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    if (v.fechaVCuo1[0] == s)
        return std::nullopt;
    RechazoPlan r = RechazarPlan(QStringLiteral("ATENCION: El dia de la fecha de vencimiento de la primer cuota ") + kCrLf +
                        QStringLiteral("no corresponde al ultimo dia del mes de adhesion al plan.") + kCrLf +
                        QStringLiteral("El dia sera recalculado para proseguir con el Alta de '") + v.dsPlan +
                        QStringLiteral("'"));
    // The rejection carries the corrected day, e.g. "30" when the box held "28", for the window to
    // write back before it continues.
    r.diaVencimiento = s;
    return r;
}

// For 2 to 12 instalments the plan must have no anticipo: the mark off and the box empty. For any
// other count both are required. For example, 18 instalments with the mark on and "500" typed
// pass, while 6 instalments with "500" typed are rejected.
ResultadoPlan ChequeoAnticipoPorCuotas(int n, bool anticipo, const QString& textAnticipo)
{
    if (n >= 2 && n <= 12) {
        if (textAnticipo.isEmpty() && !anticipo)
            return std::nullopt;
        return RechazarPlan(QStringLiteral("Atención: El plan seleccionado junto a la cantidad de cuotas (entre 2 y 12) "
                                      "especificada no requiere pago de Anticipo."),
                       CampoPlan::valorCuota);
    }
    if (!textAnticipo.isEmpty() && anticipo)
        return std::nullopt;
    return RechazarPlan(QStringLiteral("Atención: El plan seleccionado junto a la cantidad de cuotas (superior a 12) "
                                  "especificada requiere pago de Anticipo."),
                   CampoPlan::valorCuota);
}

ResultadoPlan ChequeoVencimientoClase4(const ValoresPlan& v)
{
    const int n = cuenta(v);
    const QDate a = FechaDeValores(v.fechaAd[0], v.fechaAd[1], v.fechaAd[2]);
    const QDate d = FechaDeValores(v.fechaVCuo1[0], v.fechaVCuo1[1], v.fechaVCuo1[2]);
    if (n >= 2 && n <= 12) {
        // The last day of the adhesion month, built from its day count.
        const QDate ultimo = ArmarFecha(a.year(), a.month(), DiasDelMes(a.month(), a.year()));
        // With 2 to 12 instalments the first due date must lie between the adhesion date and the
        // end of its month, both included: for an adhesion on 10/05, a due date of 31/05 passes
        // and one of 01/06 fails.
        if (a <= d && d <= ultimo)
            return std::nullopt;
        return RechazarPlan(kCircunscripta, CampoPlan::FechaAd);
    }
    // When the adhesion boxes form no date, the expected due date is computed from FechaCero
    // instead.
    QDate adhesion = FechaCero();
    if (const auto f = FechaDeDiaMesAnio(v.fechaAd[0], v.fechaAd[1], v.fechaAd[2]))
        adhesion = *f;
    // Any other count must match exactly the date GetFechaVencPrimeraCuota derives from the count,
    // the anticipo mark and the adhesion date.
    const QDate r = GetFechaVencPrimeraCuota(0, v.anticipo ? 1 : 0, static_cast<qint16>(n), adhesion);
    if (d == r && EsFechaValidaValor(d))
        return std::nullopt;
    return RechazarPlan(QStringLiteral("Atencion: La Fecha de Vencimiento de la primer cuota debe ser 20 o día hábil del mes "
                                  "que sigue a la Adhesión y reconocimiento de la deuda."),
                   CampoPlan::FechaAd);
}

ResultadoPlan ChequeosPorCodigo(const ValoresPlan& v, const ConsultasPlan& c)
{
    const int cd = v.cdPlan;
    const int n = cuenta(v);
    const double x = valor(v);
    switch (cd) {
    case 2:
    case 3:
    case 4: {
        // Codes 2 and 3 allow 120 instalments and code 4 allows 60. Beyond 3, 10 or 24 instalments
        // respectively, the value must reach 200: code 3 with 12 instalments of 150 is rejected,
        // with 10 instalments of 150 it passes.
        const int maximo = cd == 4 ? 60 : 120;
        const int sinMinimo = cd == 2 ? 3 : cd == 3 ? 10 : 24;
        if (n > maximo)
            return RechazarPlan(MensajeCuotasMaximo(maximo), CampoPlan::cantCuota);
        if (n > sinMinimo && x < 200)
            return RechazarPlan(MensajeImporteMinimo(200), CampoPlan::valorCuota);
        return std::nullopt;
    }
    case 6:
    case 7: {
        // On the cuotas path, codes 6 and 7 need the Anticipo mark, then a count of up to 96 or
        // 120, and a value and a down payment of at least 200 each.
        if (!v.anticipo)
            return RechazarPlan(QStringLiteral("ERROR: Debe seleccionar si es Contado o Anticipo. "), CampoPlan::Contado);
        const int maximo = cd == 6 ? 96 : 120;
        if (n > maximo)
            return RechazarPlan(MensajeCuotasMaximo(maximo), CampoPlan::cantCuota);
        if (x < 200)
            return RechazarPlan(MensajeImporteMinimo(200), CampoPlan::valorCuota);
        const auto anticipo = LeerNumeroRegional(v.textAnticipo);
        // Both tests must pass: EsNumero on the text and a successful regional parse.
        if (!EsNumero(v.textAnticipo) || !anticipo)
            return RechazarPlan(QStringLiteral("ERROR: Ingrese un importe válido en el anticipo. "), CampoPlan::TextAnticipo);
        if (*anticipo < 200)
            return RechazarPlan(QStringLiteral("ERROR: El importe del anticipo debe ser mayor o igual a 200. "),
                           CampoPlan::TextAnticipo);
        return std::nullopt;
    }
    case 15:
    case 16:
        if (n > 72)
            return RechazarPlan(MensajeCuotasMaximo(72), CampoPlan::cantCuota);
        // Counts of 1 or less are exempt from the 700 minimum; the last-day correction runs only
        // once both limits pass.
        if (n > 1 && x < 700)
            return RechazarPlan(MensajeImporteMinimo(700), CampoPlan::valorCuota);
        return CorreccionUltimoDia(v);
    case 17:
    case 18:
    case 19:
        // A single instalment is refused on this path; the message asks the user to mark CONTADO
        // instead.
        if (n == 1)
            return RechazarPlan(MensajeCorrijaCantidad(v.dsPlan));
        if (!EsNumero(v.porcentaje))
            return RechazarPlan(kPorcentaje, CampoPlan::msk_porcentaje);
        // Only the leading integer counts: "19,9" is read as 19 and rejected.
        if (EnteroInicial(v.porcentaje) < 20)
            return RechazarPlan(QStringLiteral("ERROR: Ingrese porcentaje mayor o igual al 20 % del valor de la cuota. "),
                           CampoPlan::msk_porcentaje);
        if (!v.hayRangoMoratoria)
            return RechazarPlan(kSinRango, CampoPlan::cmd_agrega_cuota);
        // Tests the presentation due date for the month and year that ConsultasDeBase was given.
        if (!c.vencimientoPresentacionValido())
            return RechazarPlan(kVencimientos);
        if (!EsNumero(v.cargosPromedio))
            return RechazarPlan(QStringLiteral(
                "ERROR: Verifique la Cantidad de Cargos Promedio al 2010 de la Unidad Aportante. "));
        if (v.estadoEstablec < 0)
            return RechazarPlan(QStringLiteral(
                "ERROR: Verifique no ha cargado Estado del Establecimiento al 2010 de la Unidad Aportante. "));
        return std::nullopt;
    case 20:
    case 21: {
        // Code 20 needs at least 20 % and code 21 at least 10 %.
        const int minimo = cd == 20 ? 20 : 10;
        if (!EsNumero(v.porcentaje))
            return RechazarPlan(kPorcentaje, CampoPlan::msk_porcentaje);
        if (EnteroInicial(v.porcentaje) < minimo)
            return RechazarPlan(QStringLiteral("ERROR: Ingrese porcentaje mayor o igual al %1 % del valor de la cuota. ")
                               .arg(minimo),
                           CampoPlan::msk_porcentaje);
        // Code 21's down payment is judged by its leading integer, so "0,50" is read as 0 and
        // rejected.
        if (cd == 21 && (!EsNumero(v.textAnticipo) || EnteroInicial(v.textAnticipo) <= 0))
            return RechazarPlan(kAnticipoMoratoria, CampoPlan::TextAnticipo);
        if (!v.hayRangoMoratoria)
            return RechazarPlan(kSinRango, CampoPlan::cmd_agrega_cuota);
        if (!EsNumero(v.cargosPromedio))
            return RechazarPlan(QStringLiteral("ERROR: Verifique la Cantidad de Cargos Promedio al año ") + v.fechaAd[2] +
                           QStringLiteral(" de la Unidad Aportante. "));
        if (v.estadoEstablec < 0)
            return RechazarPlan(situacionAlAnio(v));
        return std::nullopt;
    }
    case 22:
        if (!adhesionValida(v))
            return RechazarPlan(kFechaAdhesion, CampoPlan::FechaAd);
        // Code 22 needs a count from 1 to 24 and a value of at least 3000; nothing else is checked
        // for it here.
        if (n < 1 || n > 24)
            return RechazarPlan(QStringLiteral("ERROR: La cantidad de cuotas debe ser entre 1 y 24. "), CampoPlan::cantCuota);
        if (x < 3000)
            return RechazarPlan(QStringLiteral("ERROR: Ingrese un valor de cuota mayor a $3000"), CampoPlan::valorCuota);
        return std::nullopt;
    default:
        break;
    }
    // Code 1's ranges are checked later, in ChequeosFinales.
    if (cd == 1)
        return std::nullopt;
    // Compromiso de pago plans need a count of at least 1, a value above 0 and a valid first due
    // date.
    if (v.clase == kClaseCompromisoDePago) {
        if (TextoALong(v.cantCuota) < 1)
            return RechazarPlan(QStringLiteral("ERROR: La cantidad de cuotas debe ser mayor a 0. "), CampoPlan::cantCuota);
        if (!(x > 0))
            return RechazarPlan(
                QStringLiteral("ERROR: El importe de la cuota para un Compromiso de Pago debe ser mayor a 0."),
                CampoPlan::valorCuota);
        if (!vencimientoValido(v))
            return RechazarPlan(kVencimientoValido, CampoPlan::FechaVCuo1);
        return std::nullopt;
    }
    if (v.clase == kClaseCuotaFijaConAnticipo) {
        if (!EsFechaValida(v.fechaAd[0], v.fechaAd[1], v.fechaAd[2]))
            return RechazarPlan(kFechaAdhesion, CampoPlan::FechaAd, true);
        if (TextoALong(v.cantCuota) < 1)
            return RechazarPlan(QStringLiteral("ERROR: La cantidad de cuotas para la presente resolución debe ser mayor a 0. "),
                           CampoPlan::cantCuota);
        if (n > 72)
            return RechazarPlan(MensajeCuotasMaximo(72), CampoPlan::cantCuota);
        // The anticipo rule runs before the value test, so a mismatch between count and anticipo
        // is reported first.
        if (const auto r = ChequeoAnticipoPorCuotas(n, v.anticipo, v.textAnticipo))
            return r;
        if (!(x > 0))
            return RechazarPlan(QStringLiteral("ERROR: El importe de la Cuota para la presente resolución debe ser mayor a 0."),
                           CampoPlan::valorCuota);
        if (!vencimientoValido(v))
            return RechazarPlan(QStringLiteral("ATENCION: La Fecha de Vencimiento para la presente resolución es Inválida. "),
                           CampoPlan::FechaVCuo1, true);
        return ChequeoVencimientoClase4(v);
    }
    // Codes and classes not handled above pass with no further checks.
    return std::nullopt;
}

ResultadoPlan ChequeoCadenaConvenio(const std::vector<RangoAuxiliar>& rangos, const QString& cantCuota)
{
    QString m;
    // The count is read by its leading integer; all three failure kinds focus min and enable it.
    switch (AuxiliarConvenio::VerificarCadena(rangos, EnteroInicial(cantCuota))) {
    case AuxiliarConvenio::Cadena::Completa:
        return std::nullopt;
    case AuxiliarConvenio::Cadena::SinMinimoUno:
        m = QStringLiteral("ERROR: Verifique que exista un Rango con Mínimo 1. ");
        break;
    case AuxiliarConvenio::Cadena::Discontinua:
        m = QStringLiteral("ERROR: Verifique los Rangos ingresados para el Convenio. ");
        break;
    case AuxiliarConvenio::Cadena::MaximoDistinto:
        m = QStringLiteral("ERROR: Verifique que exista un Rango con Máximo igual a la Cantidad de Cuotas. ");
        break;
    }
    RechazoPlan r = RechazarPlan(m, CampoPlan::min);
    // habilitarMin asks the window to enable the min box so the ranges can be corrected.
    r.habilitarMin = true;
    return r;
}

ResultadoPlan ChequeosCantidadYValor(const QString& cantCuota, const QString& valorCuota)
{
    if (!EsNumero(cantCuota))
        return RechazarPlan(QStringLiteral("ERROR: Verifique la Cantidad de Cuotas. "), CampoPlan::cantCuota);
    if (!EsNumero(valorCuota))
        return RechazarPlan(QStringLiteral("ERROR: Ingrese el Valor de la Cuota."), CampoPlan::valorCuota);
    // Only the part before the first comma is tested, with dots removed as thousand separators:
    // "1.234.567,00" becomes 1234567 and is rejected, while "999.999,99" passes.
    QString entera = valorCuota.section(QLatin1Char(','), 0, 0);
    if (EnteroInicial(entera.remove(QLatin1Char('.'))) > 999999)
        return RechazarPlan(QStringLiteral("ERROR: El valor de la cuota excede el importe máximo permitido para el plan."));
    return std::nullopt;
}

ResultadoPlan ChequeosCuotas(const ValoresPlan& v, const ConsultasPlan& c)
{
    if (auto r = ChequeosCantidadYValor(v.cantCuota, v.valorCuota))
        return r;
    if (auto r = ChequeosFechasPorCodigo(v, c))
        return r;
    // Code 1 needs at least one range in the scratch list before the per-code checks run.
    if (v.cdPlan == 1 && c.rangosConvenio().empty()) {
        RechazoPlan r = RechazarPlan(QStringLiteral("ERROR: Ingrese Cuotas del Convenio. "), CampoPlan::min);
        r.habilitarMin = true;
        return r;
    }
    return ChequeosPorCodigo(v, c);
}

ResultadoPlan ChequeosContado(const ValoresPlan& v, const ConsultasPlan& c)
{
    const int cd = v.cdPlan;
    // Moratorium codes paid at once need a count of at most 1, a valid adhesion date with its
    // tables, a range, the average posts, the code 21 down payment and a situation, in that order.
    if (EsMoratoria(cd)) {
        // A failed parse counts as 0, so only a count that parses above 1 fails the second test.
        if (!EsNumero(v.cantCuota) || LeerNumeroRegional(v.cantCuota).value_or(0) > 1)
            return RechazarPlan(MensajeCorrijaCantidad(v.dsPlan), CampoPlan::cantCuota);
        if (auto r = ChequeoAdhesionMoratoria(v, c))
            return r;
        if (!v.hayRangoMoratoria)
            return RechazarPlan(kSinRango, CampoPlan::cmd_agrega_cuota);
        if (!EsNumero(v.cargosPromedio))
            return RechazarPlan(QStringLiteral(
                "ERROR: Verifique la Cantidad de Cargos Promedio a la Adhesion del Establecimiento. "));
        if (cd == 21 && (!EsNumero(v.textAnticipo) || EnteroInicial(v.textAnticipo) <= 0))
            return RechazarPlan(kAnticipoMoratoria, CampoPlan::TextAnticipo);
        if (v.estadoEstablec < 0)
            return RechazarPlan(situacionAlAnio(v));
        return std::nullopt;
    }
    // Code 22 paid at once needs a count of exactly 1, tested after the adhesion date, and a value
    // of at least 3000.
    if (cd == 22) {
        if (!EsNumero(v.cantCuota))
            return RechazarPlan(QStringLiteral("ERROR: La cantidad de cuotas debe ser entre 1 y 24. "), CampoPlan::cantCuota);
        if (!adhesionValida(v))
            return RechazarPlan(kFechaAdhesion, CampoPlan::FechaAd);
        if (EnteroInicial(v.cantCuota) != 1)
            return RechazarPlan(QStringLiteral("ERROR: Existe una inconsistencia entre el indicador de CONTADO Y la cantidad "
                                          "de cuotas especificadas. "),
                           CampoPlan::cantCuota);
        if (!EsNumero(v.valorCuota) || valor(v) < 3000)
            return RechazarPlan(QStringLiteral("ERROR: Ingrese un valor de cuota mayor a $3000"), CampoPlan::valorCuota);
        return std::nullopt;
    }
    if (v.clase == kClaseCuotaFijaConAnticipo) {
        if (!EsNumero(v.textAnticipo) || !(LeerNumeroRegional(v.textAnticipo).value_or(0) > 0))
            return RechazarPlan(QStringLiteral("ATENCION: Ingrese un importe de cancelación en la forma de pago 'Contado' "
                                          "para este plan."),
                           CampoPlan::TextAnticipo);
        if (!EsFechaValida(v.fechaAd[0], v.fechaAd[1], v.fechaAd[2]))
            return RechazarPlan(QStringLiteral("ATENCION: La Fecha de Adhesión para la presente resolución es inválida. "),
                           CampoPlan::FechaAd, true);
        if (!vencimientoValido(v))
            return RechazarPlan(QStringLiteral("ATENCION: La Fecha de Vencimiento para la presente resolución es inválida. "),
                           CampoPlan::FechaVCuo1, true);
        const QDate a = FechaDeValores(v.fechaAd[0], v.fechaAd[1], v.fechaAd[2]);
        const QDate d = FechaDeValores(v.fechaVCuo1[0], v.fechaVCuo1[1], v.fechaVCuo1[2]);
        const QDate ultimo = ArmarFecha(a.year(), a.month(), DiasDelMes(a.month(), a.year()));
        // The cash payment's due date must lie within the adhesion month, from the adhesion day
        // on.
        if (d < a || d > ultimo)
            return RechazarPlan(kCircunscripta, CampoPlan::FechaAd);
        return std::nullopt;
    }
    // Any other plan paid at once needs only a non-blank cash amount.
    if (v.textAnticipo.trimmed().isEmpty())
        return RechazarPlan(QStringLiteral("ERROR: Ingrese el importe a pagar al Contado. "), CampoPlan::TextAnticipo);
    return std::nullopt;
}

ResultadoPlan ChequeosFinales(const ValoresPlan& v, const ConsultasPlan& c)
{
    double importe = 0;
    // An empty box skips parsing and leaves 0. Text that does not parse is rejected when either
    // mark is on or the text is not blank, so a box of spaces with neither mark passes as 0.
    if (!v.textAnticipo.isEmpty()) {
        const auto x = LeerNumeroRegional(v.textAnticipo);
        if (!x && (v.contado || v.anticipo || !v.textAnticipo.trimmed().isEmpty()))
            return RechazarPlan(QStringLiteral("ERROR: Ingrese un importe válido en el anticipo. "), CampoPlan::TextAnticipo);
        importe = x.value_or(0);
    }
    // Both marks read the same box; each is limited to 999999.99.
    if (v.anticipo && importe > 999999.99)
        return RechazarPlan(QStringLiteral("ERROR: El valor del anticipo debe ser menor a 1.000.000. "),
                       CampoPlan::TextAnticipo);
    if (v.contado && importe > 999999.99)
        return RechazarPlan(QStringLiteral("ERROR: El valor del contado debe ser menor a 1.000.000. "),
                       CampoPlan::TextAnticipo);
    // The chain of code 1 ranges is checked only here, after the path's own checks.
    if (v.cdPlan == 1)
        if (auto r = ChequeoCadenaConvenio(c.rangosConvenio(), v.cantCuota))
            return r;
    // A first due date that is typed must be a date (the plan stores it as one).
    if (!TodosVacios(std::span<const QString>(v.fechaVCuo1, 3)) && !vencimientoValido(v))
        return RechazarPlan(kVencimientoValido, CampoPlan::FechaVCuo1);
    return std::nullopt;
}

// Stops at the first stage that rejects; nullopt means the plan may be written.
ResultadoPlan VerificarPlan(const ValoresPlan& v, const ConsultasPlan& c)
{
    if (auto r = ChequeosIniciales(v, c))
        return r;
    if (auto r = v.contado ? ChequeosContado(v, c) : ChequeosCuotas(v, c))
        return r;
    return ChequeosFinales(v, c);
}

}  // namespace torven
