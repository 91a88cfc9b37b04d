/*
 * Decides, before anything is written, whether a plan rectification may be confirmed.
 * ConfirmarRectificacion picks one branch by "Contado" and plan code: instalments, cash
 * moratorium, code 22 or the other cash plans. It then runs the down-payment ceilings and the
 * convenio chain and, last, the check that no recorded payment loses its instalment. Database
 * questions come through the lambdas of ConsultasRectificacion, built by
 * ConsultasRectificacionDeBase, and the window's own checks through ChequeosVentanaRectificacion,
 * so the rules run on plain values. Only the first failing rule is returned.
 */
#include "reprogramming/ConfirmacionRectificacion.h"

#include <cmath>

#include "planmodel/PlanDao.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "reprogramming/ReescrituraPlan.h"
#include "reprogramming/ReglasRectificacion.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

const QString kNoRectificado = QStringLiteral("ATENCION: No se rectificó el plan de la moratoria.");

// Readings of a box.
int entero(const QString& s) { return TextoALong(s); }                                  // blank: 0
double importe(const QString& s) { return TextoADouble2(s); }                           // blank or ",": 0
double numero(const QString& s) { return LeerNumeroRegional(s).value_or(0); }
double redondeado(const QString& s) { return std::nearbyint(numero(s)); }               // halves to the even one
double truncado(const QString& s) { return std::trunc(numero(s)); }
double inicial(const QString& s) { return ValorNumericoInicial(s.trimmed()); }

// A date as the regional settings read day "/" month "/" year, its month 1 to 12.
bool fechaDeCajas(const QString (&cajas)[3])
{
    // The month is tested on its own: the date must parse, and the month box must also read as 1
    // to 12.
    const double mes = numero(cajas[1]);
    return FechaDeDiaMesAnio(cajas[0], cajas[1], cajas[2]).has_value() && mes >= 1 && mes <= 12;
}

// These are the codes whose first due date must fall on day 16 to 20.
bool conDiaVeinte(int cd) { return cd == 2 || cd == 3 || cd == 4 || cd == 6 || cd == 7; }

// The rules of code 22, with or without "Contado".
ResultadoPlan reglas22(const ValoresRectificacion& v)
{
    const double n = inicial(v.cantCuota);
    // The count must be a number from 1 to 24 and the value at least 3000; a value of 2999.99 is
    // refused with the focus on the value box.
    if (!EsNumero(v.cantCuota) || n < 1 || n > 24)
        return RechazarPlan(QStringLiteral("ERROR: La cantidad de cuotas debe ser entre 1 y 24. "), CampoPlan::cantCuota);
    if (!EsNumero(v.valorCuota) || numero(v.valorCuota) < 3000)
        return RechazarPlan(QStringLiteral("ERROR: Ingrese un valor de cuota mayor a $3000"), CampoPlan::valorCuota);
    return std::nullopt;
}

// Codes 6, 7 and 8: the down payment is chosen, count, value and down-payment limits.
ResultadoPlan reglasConAnticipo(const ValoresRectificacion& v, int maximo, int minimo)
{
    // Order: a chosen down payment, a count of at most `maximo`, then value and down payment of at
    // least `minimo`. A blank count reads 0 and passes; for code 8 a count of 40 exceeds 36.
    if (!v.anticipo)
        return RechazarPlan(QStringLiteral("ERROR: Debe seleccionar si es Contado o Anticipo. "), CampoPlan::Contado);
    if (entero(v.cantCuota) > maximo)
        return RechazarPlan(MensajeCuotasMaximo(maximo), CampoPlan::cantCuota);
    if (importe(v.valorCuota) < minimo)
        return RechazarPlan(MensajeImporteMinimo(minimo), CampoPlan::valorCuota);
    if (importe(v.textAnticipo) < minimo)
        return RechazarPlan(QStringLiteral("ERROR: El importe del anticipo debe ser mayor o igual a %1. ").arg(minimo),
                       CampoPlan::TextAnticipo);
    return std::nullopt;
}

// The new range and the reprogramming date of a reprogrammed moratorium.
ResultadoPlan reprogramacion(const ValoresRectificacion& v, const ConsultasRectificacion& c)
{
    const std::vector<RangoMoratoria> guardados = c.rangosMoratoria();
    const size_t n = guardados.size();
    // The window must hold exactly one range more than is stored, the new one, so two stored
    // ranges need three.
    if (v.rangos.size() != n + 1)
        return RechazarPlan(QStringLiteral("ATENCION: No se ha reprogramado el plan ") + v.planText);
    const QString prefijo = QStringLiteral("ATENCION: La fecha de reprogramación del Plan ") + v.planText;
    if (!EsFechaValida(v.fechaReprog[0], v.fechaReprog[1], v.fechaReprog[2]))
        return RechazarPlan(prefijo + QStringLiteral(" es incorrecta o no fue especificada."));
    if (n == 0)
        return std::nullopt;
    const QDate fecha = FechaDeValores(v.fechaReprog[0], v.fechaReprog[1], v.fechaReprog[2]);
    // With one stored range the new date is compared with its adhesion date; with more, with the
    // last range's reprogramming date. Equal dates are refused, and an invalid earlier date skips
    // the comparison.
    const QDate anterior = n == 1 ? guardados.back().fecAdhesion : guardados.back().fecReprogramacion;
    if (anterior.isValid() && !(fecha > anterior))
        return RechazarPlan(prefijo + (n == 1 ? QStringLiteral(" debe ser superior a la Fecha de Adhesion al Plan.")
                                         : QStringLiteral(" debe ser superior a la ultima Fecha de Reprogramacion del "
                                                          "Plan.")));
    return std::nullopt;
}

// Codes 17 to 21 without "Contado".
ResultadoPlan moratoria(const ValoresRectificacion& v, const ConsultasRectificacion& c,
                        const ChequeosVentanaRectificacion& ventana)
{
    const int cd = v.cdPlan;
    // Codes 17 to 19 allow 180 instalments; 20 and 21 allow 60.
    const int limite = cd <= 19 ? 180 : 60;
    if (cd == 21 && (!EsNumero(v.textAnticipo) || !(numero(v.textAnticipo) > 0)))
        return RechazarPlan(QStringLiteral("ERROR: El importe para el anticipo de la Resolucion 05/15, Plan B debe ser "
                                      "mayor a 0."),
                       CampoPlan::TextAnticipo);
    // The count is truncated here, so 60.9 becomes 60 and passes the limit of 60.
    if (truncado(v.cantCuota) > limite)
        return RechazarPlan(QStringLiteral("ERROR: La cantidad de Cuotas debe ser menor o igual a %1. ").arg(limite));
    if (cd == 21 && !c.anticipoModificable(numero(v.textAnticipo)))
        return RechazarPlan(TextoAnticipoPagado);
    // Rounded with halves to the even number, so 1.4 gives 1 and is refused, while 1.5 (2) and 0.5
    // (0) pass this test.
    if (redondeado(v.cantCuota) == 1)
        return RechazarPlan(MensajeCorrijaCantidad(v.planText));
    // In reprogramming mode only the range and date rules follow; the window, percentage and
    // down-payment checks below are skipped.
    if (v.modoReprogramacion)
        return reprogramacion(v, c);
    // A true answer from the window refuses with an empty text, as the window's down-payment check
    // does below.
    if (ventana.rangosMoratoria())
        return RechazarPlan(QString());
    if (!v.rangos.empty() && !EsNumero(v.rangos.back().porcentaje))
        return RechazarPlan(kNoRectificado, v.porcentajeHabilitado ? CampoPlan::msk_porcentaje : CampoPlan::Ninguno);
    if (cd == 21) {
        if (ventana.anticipo())
            return RechazarPlan(QString());
        if (!c.anticipoModificable(numero(v.textAnticipo)))
            return RechazarPlan(TextoAnticipoPagado);
    }
    return std::nullopt;
}

// A class-4 count of 1 left in the box, which its check refused: refused
// again by the box's own judgement of the cash plan the count makes
// (ChequeoPagosDeLaCantidad).  The payments of any other count are judged
// last, on the plan as the window leaves it (pagosSinCuota).
ResultadoPlan unaCuotaAlContado(const ValoresRectificacion& v, const ConsultasRectificacion& c)
{
    // Nothing is refused when LineasAlContado gives nothing or the plan has no payments.
    DatosCantidad d;
    d.cdPlan = v.cdPlan;
    d.clase = v.clase;
    d.cantCuota = v.cantCuota;
    d.lineasAlContado = LineasAlContado(v);
    if (!d.lineasAlContado)
        return std::nullopt;
    d.pagos = c.pagosDelPlan();
    if (d.pagos.empty())
        return std::nullopt;
    d.lineas = c.lineasCuota();
    if (const auto texto = ChequeoPagosDeLaCantidad(d))
        return RechazarPlan(*texto);
    return std::nullopt;
}

// Without "Contado".  Past the date checks the value box takes "." turned into ",".
ResultadoPlan enCuotas(const ValoresRectificacion& v, const ConsultasRectificacion& c,
                       const ChequeosVentanaRectificacion& ventana, QString& valorCuota)
{
    const int cd = v.cdPlan;
    if (auto r = ChequeosCantidadYValor(v.cantCuota, v.valorCuota))
        return r;
    // Where the plan's ranges end at the count, the count box's own rule:
    // a count of "3,5" would give the Plan row one count and the range another.
    if (RangosHastaLaCantidad(cd) && !EsCantidadEntera(v.cantCuota))
        return RechazarPlan(TextosCantidad::NoEntera, CampoPlan::cantCuota);
    if (auto r = unaCuotaAlContado(v, c))
        return r;
    // Each of the three date boxes must hold text before the day and date tests run.
    for (const QString& caja : v.fechaVCuo1)
        if (caja.trimmed().isEmpty())
            return RechazarPlan(QStringLiteral("ERROR: Ingrese la Fecha de Vencimiento. "), CampoPlan::FechaVCuo1);
    // For codes 2, 3, 4, 6 and 7, day 21 or day 15 is refused, while 16 to 20 pass.
    if (conDiaVeinte(cd) && (entero(v.fechaVCuo1[0]) < 16 || entero(v.fechaVCuo1[0]) > 20))
        return RechazarPlan(QStringLiteral("ERROR: El día de la Fecha de Vencimiento de la primer cuota debe ser el 20 o "
                                      "hábil anterior. "),
                       CampoPlan::FechaVCuo1);
    if (cd == 1 && c.plan.rangosConvenio().empty())
        return RechazarPlan(QStringLiteral("ERROR: Ingrese Cuotas del Convenio. "), CampoPlan::min);
    if (!fechaDeCajas(v.fechaVCuo1))
        return RechazarPlan(QStringLiteral("ERROR: Fecha Inválida. "), CampoPlan::FechaVCuo1, true);
    // The converted value is handed back before the number test, so the caller gets "1500,50" for
    // "1500.50" even when a later rule refuses.
    const QString valor = QString(v.valorCuota).replace(QLatin1Char('.'), QLatin1Char(','));
    valorCuota = valor;
    if (!EsNumero(valor))
        return RechazarPlan(QStringLiteral("ERROR: El valor de la cuota debe ser un número. "), CampoPlan::valorCuota);
    // The per-code rules see the converted value through this copy; `v` keeps what the window
    // held.
    ValoresRectificacion w = v;
    w.valorCuota = valor;
    // Codes with their own limits return here. The rest go on to the moratorium, convenio,
    // commitment and fixed-instalment classes, and any other code passes.
    switch (cd) {
    case 2:
    case 3:
    case 4:
        return ChequeosPorCodigo(ValoresPlanDe(w), c.plan);
    case 6:
        return reglasConAnticipo(w, 96, 200);
    case 7:
        return reglasConAnticipo(w, 120, 200);
    case 8:
        return reglasConAnticipo(w, 36, 1000);
    case 15:
        // Code 15 allows at most 72 instalments and at least 700 per instalment; a value of 699 is
        // refused.
        if (inicial(w.cantCuota) > 72)
            return RechazarPlan(MensajeCuotasMaximo(72), CampoPlan::cantCuota);
        if (numero(w.valorCuota.trimmed()) < 700)
            return RechazarPlan(MensajeImporteMinimo(700), CampoPlan::valorCuota);
        return std::nullopt;
    case 22:
        return reglas22(w);
    default:
        break;
    }
    if (EsMoratoria(cd))
        return moratoria(w, c, ventana);
    if (cd == 1 || cd == 16)
        return std::nullopt;
    // A commitment-class plan needs a count of at least 1 and a value above 0; a blank count reads
    // 0 and is refused.
    if (w.clase == kClaseCompromisoDePago) {
        if (entero(w.cantCuota) < 1)
            return RechazarPlan(QStringLiteral("ERROR: La cantidad de cuotas para este plan debe ser mayor a 0. "),
                           CampoPlan::cantCuota);
        if (!(numero(w.valorCuota) > 0))
            return RechazarPlan(QStringLiteral("ERROR: El importe de la cuota para este plan debe ser mayor a 0."),
                           CampoPlan::valorCuota);
        return std::nullopt;
    }
    if (w.clase == kClaseCuotaFijaConAnticipo)
        return ChequeosPorCodigo(ValoresPlanDe(w), c.plan);
    return std::nullopt;
}

// With "Contado", codes 17 to 21.
ResultadoPlan moratoriaContado(const ValoresRectificacion& v, const ConsultasRectificacion& c,
                               const ChequeosVentanaRectificacion& ventana, bool& hayError)
{
    // No confirmed payment gives -1 and one confirmed instalment gives 1, and both are accepted; a
    // confirmed instalment 2 or higher refuses the cash adjustment.
    if (c.ultimaCuotaConfirmada() > 1)
        return RechazarPlan(QStringLiteral("ERROR: No es posible ajustar la resolucion al pago") + v.planText + kCrLf +
                       QStringLiteral(" 'CONTADO' debido a la existencia de múltiples pagos. "));
    // The count must be a number no greater than 1, so "2" is refused.
    if (!EsNumero(v.cantCuota) || numero(v.cantCuota) > 1)
        return RechazarPlan(MensajeCorrijaCantidad(v.planText));
    if (auto r = ChequeoAdhesionMoratoria(ValoresPlanDe(v), c.plan))
        return r;
    // The last range must read exactly "CONTADO", so the user has to press Rectificar first.
    if (!v.rangos.empty() && v.rangos.back().porcentaje != QStringLiteral("CONTADO"))
        return RechazarPlan(QStringLiteral("ERROR: No se rectificó el plan de la moratoria. Presione el boton 'Rectificar'"),
                       CampoPlan::cmd_agrega_cuota);
    if (!EsNumero(v.valorCuota) || !(numero(v.valorCuota) > 0))
        return RechazarPlan(QStringLiteral("ERROR: Ingrese un valor de cuota mayor a cero"), CampoPlan::valorCuota);
    if (!EsNumero(v.cargosPromedio)) {
        // hayError is set only by these two checks on the adhesion data.
        hayError = true;
        return RechazarPlan(QStringLiteral("ERROR: Verifique la Cantidad de Cargos Promedio a la fecha de adhesion al Plan ") +
                       v.planText + QStringLiteral(" para la Unidad Aportante. "));
    }
    if (v.estadoEstablec < 0) {
        hayError = true;
        return RechazarPlan(QStringLiteral("ERROR: Verifique no ha cargado Estado de establecimiento a la fecha de adhesion "
                                      "al Plan ") +
                       v.planText + QStringLiteral(" para la Unidad Aportante. "));
    }
    if (v.cdPlan == 21)
        ventana.anticipo();   // it shows its own message; the confirmation goes on
    return std::nullopt;
}

// The down-payment and cash ceilings and the convenio's chain of ranges.
ResultadoPlan comunes(const ValoresRectificacion& v, const ConsultasRectificacion& c)
{
    const double anticipo = importe(v.textAnticipo);
    // Both ceilings read the same box: 1000000 is refused whether it is a down payment or a cash
    // amount, while 999999.99 passes.
    if (v.anticipo && anticipo > 999999.99)
        return RechazarPlan(QStringLiteral("ERROR: El valor del anticipo debe ser menor a 1.000.000. "),
                       CampoPlan::TextAnticipo);
    if (v.contado && anticipo > 999999.99)
        return RechazarPlan(QStringLiteral("ERROR: El valor del contado debe ser menor a 1.000.000. "),
                       CampoPlan::TextAnticipo);
    if (v.cdPlan == 1)
        if (auto r = ChequeoCadenaConvenio(c.plan.rangosConvenio(), v.cantCuota)) {
            // A convenio chain failure moves the focus to the convenio editor, with habilitarMin
            // false.
            r->foco = CampoPlan::EditarConv;
            r->habilitarMin = false;
            return r;
        }
    return std::nullopt;
}

// Last, before anything is written: no payment loses the instalment it is
// recorded under.
ResultadoPlan pagosSinCuota(const ValoresRectificacion& v, const ConsultasRectificacion& c)
{
    const std::vector<PagoDeCuota> pagos = c.pagosDelPlan();
    if (pagos.empty())
        return std::nullopt;
    // Compares the instalment lines stored now with the lines the rewrite would leave; only a plan
    // with payments is checked.
    if (const auto texto = ChequeoPagosSinCuota(c.lineasCuota(), LineasTrasReescribir(v), pagos))
        return RechazarPlan(*texto);
    return std::nullopt;
}

}  // namespace

ValoresPlan ValoresPlanDe(const ValoresRectificacion& v)
{
    ValoresPlan p;
    p.cdPlan = v.cdPlan;
    p.dsPlan = v.planText;
    p.clase = v.clase;
    p.contado = v.contado;
    p.anticipo = v.anticipo;
    p.textAnticipo = v.textAnticipo;
    p.cantCuota = v.cantCuota;
    p.valorCuota = v.valorCuota;
    for (int i = 0; i < 3; ++i) {
        p.fechaAd[i] = v.fechaAd[i];
        p.fechaVCuo1[i] = v.fechaVCuo1[i];
    }
    p.porcentaje = v.porcentaje;
    // Only these fields carry over; the moratorium ranges become a flag, and the reprogramming
    // values stay behind.
    p.hayRangoMoratoria = !v.rangos.empty();
    p.cargosPromedio = v.cargosPromedio;
    p.estadoEstablec = v.estadoEstablec;
    return p;
}

ConsultasRectificacion ConsultasRectificacionDeBase(qint32 nuUnidad, int cdPlan)
{
    ConsultasRectificacion c;
    c.plan = ConsultasDeBase(nuUnidad, 0, 0);
    // Each lambda captures unit and code by value and queries only when called, so every call
    // reads the database again.
    c.rangosMoratoria = [=] { return LeerRangosPlan(nuUnidad, cdPlan).moratoria; };
    c.ultimaCuotaConfirmada = [=] {
        const auto r = db().scalar(QStringLiteral("SELECT max(nu_cuota) FROM Pago WHERE cd_plan = ? AND nu_unidad = ? "
                                                  "AND ds_estado = 'C'"),
                                   {cdPlan, nuUnidad});
        // This is the highest confirmed ('C') instalment, or -1 when no payment matches.
        return r && !r->isNull() ? r->toInt() : -1;
    };
    c.anticipoModificable = [=](double anticipo) {
        return Evaluar_Moratoria_Variable_CambioDeAnticipo(cdPlan, nuUnidad, anticipo);
    };
    c.pagosDelPlan = [=] { return PagosDelPlan(nuUnidad, cdPlan); };
    c.lineasCuota = [=] { return LineasCuota(static_cast<qint16>(cdPlan), nuUnidad); };
    return c;
}

ResultadoConfirmacion ConfirmarRectificacion(const ValoresRectificacion& v, const ConsultasRectificacion& c,
                                             const ChequeosVentanaRectificacion& ventana)
{
    ResultadoConfirmacion r;
    // Only the instalment branch changes the value, turning "." into ","; the other branches
    // return it as given.
    r.valorCuota = v.valorCuota;
    if (!v.contado) {
        r.rechazo = enCuotas(v, c, ventana, r.valorCuota);
    } else if (EsMoratoria(v.cdPlan)) {
        r.rechazo = moratoriaContado(v, c, ventana, r.hayErrorValidacion);
    } else if (v.cdPlan == 22) {
        r.rechazo = reglas22(v);
    } else {
        r.rechazo = ChequeosContado(ValoresPlanDe(v), c.plan);
    }
    if (r.rechazo)
        return r;
    // The common checks read the possibly converted value, and the payment check runs only after
    // they pass.
    ValoresRectificacion w = v;
    w.valorCuota = r.valorCuota;
    r.rechazo = comunes(w, c);
    if (!r.rechazo)
        r.rechazo = pagosSinCuota(w, c);
    return r;
}

}  // namespace torven
