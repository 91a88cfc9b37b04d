/*
 * Turns the rectification window's values into verdicts without touching any widget.
 * ReglaCantidadCuotas is the hub: it validates the count by plan code and hands off to
 * reglasMoratoria and reglasClase4. Those fill a ResultadoCantidad with range boxes, cash flags or
 * a first due date. Every check answers with an AvisoRectificacion (message, focus, flag), and the
 * window applies it. Payment rows from PagosDelPlan are judged by comparing the stored instalment
 * list with the list the rewrite would leave. AplicarRango and EstadoDeshacer build the moratorium
 * grid rows for the range button and its undo, and the convenio helpers check the range editor's
 * boxes.
 */
#include "reprogramming/ReglasRectificacion.h"

#include <algorithm>
#include <cmath>

#include "planmodel/MoratoriaConAnticipo.h"
#include "planmodel/PlanDao.h"
#include "platform/Database.h"
#include "plans/ReglasPlan.h"
#include "shell/Fechas.h"
#include "shell/GruposControles.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

using C = CampoRectificacion;

// Zero-padded to three digits, as the range boxes show them: 7 gives "007", 25 gives "025".
QString tresDigitos(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }
// Two digits for the day and month boxes: 5 gives "05".
QString dosDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
// An invalid date gives an empty text, so the grid cell stays blank instead of showing a formatted
// null date.
QString textoFecha(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

AvisoRectificacion aviso(const QString& m, C foco, std::optional<bool> bandera)
{
    return AvisoRectificacion{m, foco, bandera};
}

// Any text that is not a regional number reads as 0, so EsNumero is checked first wherever 0 would
// be taken as a real value.
double numero(const QString& s) { return LeerNumeroRegional(s.trimmed()).value_or(0); }

// Keeps payments whose instalment lies in [desde, hasta] inclusive and whose state is "G" (when
// generados) or "C" (when confirmados). With both flags false nothing passes, and the input order
// is kept.
std::vector<PagoDeCuota> pagosEntre(const std::vector<PagoDeCuota>& pagos, int desde, int hasta, bool generados,
                                    bool confirmados)
{
    std::vector<PagoDeCuota> v;
    for (const auto& p : pagos)
        if (p.nuCuota >= desde && p.nuCuota <= hasta &&
            ((generados && p.estado == QLatin1String("G")) || (confirmados && p.estado == QLatin1String("C"))))
            v.push_back(p);
    return v;
}

// A generated or confirmed payment of instalments 1 to 12 at or above the count.
bool hayPagoPosterior(const std::vector<PagoDeCuota>& pagos, int n)
{
    // Only nuCuota is compared, because the caller has already filtered by range and state. With n
    // = 5, a payment of instalment 7 refuses the count while one of 4 does not.
    for (const auto& p : pagos)
        if (p.nuCuota >= n)
            return true;
    return false;
}

// Three empty texts; given as vencimiento they empty the first due date boxes.
std::array<QString, 3> vacias() { return {QString(), QString(), QString()}; }

// A class-4 count of 1: the plan paid at once.
bool alContadoPorCantidad(int clase, const QString& cantCuota)
{
    // Any other class, or any other count, leaves the plan's shape to the window's check boxes.
    return clase == kClaseCuotaFijaConAnticipo && EsCantidadEntera(cantCuota) && numero(cantCuota) == 1;
}

// A count that leaves a payment without its instalment: refused, the flag
// set and the focus left where it is.
bool quitaPagos(const DatosCantidad& d, ResultadoCantidad& r)
{
    // The after-list is the cash list for a class-4 count of 1, and the rewritten list otherwise.
    const auto texto = ChequeoPagosDeLaCantidad(d);
    if (texto)
        r.aviso = aviso(*texto, C::Ninguno, true);
    return texto.has_value();
}

// Fills the moratorium range boxes for count n, or refuses. When rectifying, a payment of 1 to 12
// at or above n refuses; otherwise the range in force stretches from its own start to n. When
// reprogramming, a new range starts after the last one, so n must exceed its end. Example: last
// range 13 to 24, n = 30 gives "025" to "030", while n = 24 refuses with the minimum 25.
void reglasMoratoria(const DatosCantidad& d, int n, ResultadoCantidad& r)
{
    // With no stored range there is nothing to extend: the result stays empty and the focus does
    // not move.
    if (d.rangos.empty())
        return;
    // Ranges come in id_rango order, so the last one is the range in force.
    const RangoMoratoria& actual = d.rangos.back();
    if (!d.reprogramacion) {
        const auto pagos = pagosEntre(d.pagos, 1, 12, true, true);
        if (hayPagoPosterior(pagos, n)) {
            r.aviso = aviso(TextosCantidad::PagosPosteriores, C::Ninguno, true);
            return;
        }
        if (quitaPagos(d, r))
            return;
        r.desde = tresDigitos(actual.cuotaDesde);
        r.hasta = tresDigitos(n);
        // Cash only when no payment of 1 to 12 exists. With payments, a one-instalment range stays
        // instalments and the focus goes to the range button.
        if (pagos.empty() && n == 1) {
            r.pasarAContado = true;
            r.aviso.foco = C::valorCuota;
        } else {
            r.aviso.foco = C::cmd_agrega_cuota;
        }
        return;
    }
    // Reprogramming needs every instalment 1 to 12 confirmed. A single generated one blocks it,
    // whatever the count.
    if (!pagosEntre(d.pagos, 1, 12, true, false).empty()) {
        r.aviso = aviso(TextosCantidad::ConfirmarGenerados(1, 12), C::Ninguno, true);
        return;
    }
    // With only one stored range the new range starts at 13, whatever that range covers. So n = 12
    // refuses with minimum 13, while n = 36 gives "013" to "036".
    if (d.rangos.size() == 1) {
        if (n <= 12) {
            r.aviso = aviso(TextosCantidad::MinimoRequerido(13), C::Ninguno, true);
            return;
        }
        r.desde = tresDigitos(13);
    } else {
        const int desde = actual.cuotaDesde, hasta = actual.cuotaHasta;
        // The generated payments inside the range in force must also be confirmed before that
        // range can be closed.
        if (!pagosEntre(d.pagos, desde, hasta, true, false).empty()) {
            r.aviso = aviso(TextosCantidad::ConfirmarGenerados(desde, hasta), C::Ninguno, true);
            return;
        }
        if (n <= hasta) {
            r.aviso = aviso(TextosCantidad::MinimoRequerido(hasta + 1), C::Ninguno, true);
            return;
        }
        r.desde = tresDigitos(hasta + 1);
    }
    r.hasta = tresDigitos(n);
}

// Class-4 consequences of count n. A count of 1 ticks Contado and drops the down payment; any
// other count may be refused by ChequeoAnticipoPorCuotas. A plan that stays in instalments gets
// its first due date derived from the adhesion date.
void reglasClase4(const DatosCantidad& d, int n, ResultadoCantidad& r)
{
    // Local copies, so a count of 1 can change what follows without touching d.
    bool contado = d.contado, anticipo = d.anticipo;
    if (n == 1) {
        r.marcarContado = true;
        contado = true;
        anticipo = false;
    } else if (const auto rechazo = ChequeoAnticipoPorCuotas(n, d.anticipo, d.textAnticipo)) {
        // The class-4 rules leave the focus where it is.
        r.aviso.mensaje = rechazo->mensaje;
        // A refusal also empties the first due date, so no date derived from a rejected count
        // stays on screen.
        r.vencimiento = vacias();
        return;
    }
    // A cash plan has no first due date to derive: vencimiento stays unset and the boxes keep
    // their text.
    if (contado)
        return;
    // When the three adhesion boxes do not form a date, FechaCero is what the due-date calculation
    // receives.
    QDate adhesion = FechaCero();
    if (const auto f = FechaDeDiaMesAnio(d.fechaAd[0], d.fechaAd[1], d.fechaAd[2]))
        adhesion = *f;
    // The second argument is 1 with a down payment and 0 without. If the result is not a valid
    // date, the boxes are emptied rather than left with an older date.
    const QDate v = GetFechaVencPrimeraCuota(0, anticipo ? 1 : 0, static_cast<qint16>(n), adhesion);
    if (EsFechaValidaValor(v))
        r.vencimiento = std::array<QString, 3>{dosDigitos(v.day()), dosDigitos(v.month()), QString::number(v.year())};
    else
        r.vencimiento = vacias();
}

}  // namespace

QString TextosCantidad::Maximo(int tope)
{
    return QStringLiteral("ERROR: El valor maximo permitido para la 'Cantidad de Cuotas' es %1.").arg(tope);
}

QString TextosCantidad::ConfirmarGenerados(int desde, int hasta)
{
    return QStringLiteral("ATENCION: Para reprogramar el plan debe Confirmar las cuotas entre %1 y %2 con estado "
                          "'GENERADO'.")
        .arg(desde)
        .arg(hasta);
}

QString TextosCantidad::MinimoRequerido(int minimo)
{
    return QStringLiteral("ATENCION: el valor minimo requerido para 'Cant. Cuotas' es %1").arg(minimo);
}

// EsNumero runs first, so a non-number is refused by that test rather than read as 0. The floor
// comparison is exact on the double, so any fractional part refuses.
bool EsCantidadEntera(const QString& cantCuota)
{
    if (!EsNumero(cantCuota))
        return false;
    const double x = numero(cantCuota);
    return x >= 1 && x == std::floor(x);
}

// Rows are ordered by instalment, then payment id. The state is trimmed before the "G"/"C"
// comparisons made elsewhere.
std::vector<PagoDeCuota> PagosDelPlan(qint32 nuUnidad, int cdPlan)
{
    std::vector<PagoDeCuota> v;
    for (const Row& r : db().select("SELECT nu_cuota, ds_estado FROM Pago WHERE nu_unidad = ? AND cd_plan = ? "
                                    "ORDER BY nu_cuota, id_pago",
                                    {nuUnidad, cdPlan}))
        v.push_back({static_cast<int>(r.integer("nu_cuota")), r.text("ds_estado").trimmed()});
    return v;
}

// Any payment row of instalment 0 counts as paid, whatever its state. Amounts compare in whole
// cents via llround: 1500.004 and 1500 match, while 1500.01 does not.
bool Evaluar_Moratoria_Variable_CambioDeAnticipo(int cd_plan, qint32 unidad_ap, double antiActual)
{
    bool pagado = false;
    for (const PagoDeCuota& p : PagosDelPlan(unidad_ap, cd_plan))
        pagado = pagado || p.nuCuota == 0;
    if (!pagado)
        return true;
    const auto guardado = LeerRangosPlan(unidad_ap, cd_plan).anticipo();
    const double monto = guardado ? guardado->qtCuota : 0.0;
    return std::llround(monto * 100.0) == std::llround(antiActual * 100.0);
}

std::optional<QString> ChequeoPagosSinCuota(const QList<LineaCuota>& lineas,
                                            const std::optional<QList<LineaCuota>>& trasReescribir,
                                            const std::vector<PagoDeCuota>& pagos)
{
    // Without a rewritten list the plan keeps its stored list, so no line can be lost.
    if (!trasReescribir)
        return std::nullopt;
    // A list holds an instalment when any of its lines carries that number.
    const auto tiene = [](const QList<LineaCuota>& l, int cuota) {
        return std::any_of(l.begin(), l.end(), [cuota](const LineaCuota& x) { return x.numero == cuota; });
    };
    for (const PagoDeCuota& p : pagos) {
        // Only generated or confirmed payments matter. A payment whose instalment was not in the
        // stored list is not judged here.
        const bool registrado = p.estado == kPagoGenerado || p.estado == kPagoConfirmado;
        if (registrado && tiene(lineas, p.nuCuota) && !tiene(*trasReescribir, p.nuCuota))
            return p.nuCuota == 0 ? TextoAnticipoPagado : TextosCantidad::PagosSuperiores;
    }
    return std::nullopt;
}

std::optional<QString> ChequeoPagosDeLaCantidad(const DatosCantidad& d)
{
    return ChequeoPagosSinCuota(d.lineas, alContadoPorCantidad(d.clase, d.cantCuota) ? d.lineasAlContado
                                                                                     : d.lineasTrasReescribir,
                                d.pagos);
}

LecturaCantidad LecturaDeCantidad(int clase, LecturaCantidad l)
{
    // Clearing the fields the cash plan ignores makes two readings equal whatever those boxes
    // hold. A change to them therefore does not re-run the count check.
    if (alContadoPorCantidad(clase, l.cantCuota)) {
        l.contado = l.anticipo = false;
        l.textAnticipo.clear();
        l.fechaAd = {};
    }
    return l;
}

// Checks run in order: numeric, then bounds on the whole part, then whole count, then the per-code
// rules. Because bounds come first, "200,5" on a moratorium reports the maximum, not the fraction.
ResultadoCantidad ReglaCantidadCuotas(const DatosCantidad& d)
{
    ResultadoCantidad r;
    const int cd = d.cdPlan;
    if (!EsNumero(d.cantCuota)) {
        r.aviso = aviso(TextosCantidad::NoNumerica, C::Ninguno, std::nullopt);
        return r;
    }
    const double x = numero(d.cantCuota);
    const double parteEntera = std::floor(x);
    // Returns a copy of r, so each branch can refuse in one statement.
    const auto noEntera = [&r] {
        r.aviso = aviso(TextosCantidad::NoEntera, C::cantCuota, true);
        return r;
    };
    if (EsMoratoria(cd)) {
        // Codes up to 19 allow 180 and later moratoria allow 60: a count of 61 on code 20 refuses
        // with Maximo(60).
        const int tope = cd <= 19 ? 180 : 60;
        if (parteEntera > tope) {
            r.aviso = aviso(TextosCantidad::Maximo(tope), C::cantCuota, std::nullopt);
            return r;
        }
        if (!EsCantidadEntera(d.cantCuota))
            return noEntera();
        reglasMoratoria(d, static_cast<int>(x), r);
        return r;
    }
    if (cd == 22) {
        // A whole part of 0 ("0" or "0,5") gets the 1-to-24 message rather than NoEntera.
        if (parteEntera > 24 || parteEntera == 0) {
            r.aviso = aviso(TextosCantidad::Entre1y24, C::cantCuota, std::nullopt);
            return r;
        }
        if (!EsCantidadEntera(d.cantCuota))
            return noEntera();
        // When rectifying code 22, payments of 1 to 12 at or above the count refuse first.
        // Otherwise, with payments present and none lost, the focus goes to the value.
        // Reprogramming only runs the lost-payment check.
        if (!d.reprogramacion) {
            const auto pagos = pagosEntre(d.pagos, 1, 12, true, true);
            if (hayPagoPosterior(pagos, static_cast<int>(x)))
                r.aviso = aviso(TextosCantidad::PagosPosteriores, C::Ninguno, true);
            else if (!quitaPagos(d, r) && !pagos.empty())
                r.aviso.foco = C::valorCuota;
        } else {
            quitaPagos(d, r);
        }
        return r;
    }
    if (!EsCantidadEntera(d.cantCuota))
        return noEntera();
    // A class-4 count of 1 is judged as the cash plan it makes, before
    // anything is ticked or emptied (ChequeoPagosDeLaCantidad).
    if (quitaPagos(d, r))
        return r;
    // Code 1: the value is forced to 0 and the focus goes to the first due date.
    if (cd == 1) {
        r.valorCuotaCero = true;
        r.aviso.foco = C::FechaVCuo1;
    } else if (d.clase == kClaseCuotaFijaConAnticipo) {
        reglasClase4(d, static_cast<int>(x), r);
    } else {
        r.aviso.foco = C::valorCuota;
    }
    return r;
}

AvisoRectificacion ChequeoPorcentaje(int cdPlan, bool contado, const QString& porcentaje)
{
    // A cash moratorium accepts only the exact text "CONTADO", with no trimming.
    if (contado) {
        if (porcentaje != QLatin1String("CONTADO"))
            return aviso(QStringLiteral("ERROR: el porcentaje que aplicará a la cuota debe ser contado. "), C::Ninguno,
                         true);
        return aviso({}, C::Ninguno, false);
    }
    if (!EsNumero(porcentaje))
        return aviso(QStringLiteral("ERROR: Ingrese el porcentaje que se aplicara al valor de las cuota de la "
                                    "moratoria. "),
                     C::msk_porcentaje, true);
    // Minimum by code: 17 to 20 need 20, 21 needs 10, and other codes accept any number. On code
    // 21, "9,5" refuses and "10" passes.
    const int minimo = (cdPlan >= 17 && cdPlan <= 20) ? 20 : cdPlan == 21 ? 10 : 0;
    if (minimo > 0 && numero(porcentaje) < minimo)
        return aviso(QStringLiteral("ERROR: El valor del porcentaje que aplicará al valor de la cuota de la moratoria "
                                    "debe ser igual o superior al %1 % del valor de la cuota. ")
                         .arg(minimo),
                     C::Ninguno, true);
    // Passing returns bandera false, which clears an error left by an earlier check.
    return aviso({}, C::Ninguno, false);
}

AvisoRectificacion ChequeoCargos(const QString& cargos, const QString& planText)
{
    // Only numeric-ness is checked; the plan's name ends the refusal text.
    if (EsNumero(cargos))
        return aviso({}, C::Ninguno, false);
    return aviso(QStringLiteral("ERROR: Verifique la Cantidad de Cargos Promedio a la fecha de adhesion para el Plan ") +
                     planText,
                 C::Ninguno, true);
}

AvisoRectificacion ChequeoAnticipoPlanB(int cdPlan, const QString& textAnticipo)
{
    // For any code but 21, and for code 21 with a positive amount, the default AvisoRectificacion
    // leaves the flag unset.
    if (cdPlan != 21 || (EsNumero(textAnticipo) && numero(textAnticipo) > 0))
        return {};
    return aviso(QStringLiteral("ERROR: El importe para el anticipo de la Resolucion 05/15, Plan B debe ser mayor a 0."),
                 C::Ninguno, true);
}

FilaRangoRectificacion FilaDeRango(const RangoMoratoria& r, const QString& porcentaje)
{
    // Column order: id, from, to, percentage, average posts, reprogramming date.
    return {QString::number(r.idRango), QString::number(r.cuotaDesde),   QString::number(r.cuotaHasta),
            porcentaje,                 QString::number(r.promedioCargos), textoFecha(r.fecReprogramacion)};
}

// Rectifying rewrites the last grid row so it ends at the count. Reprogramming closes the range in
// force at desde − 1 and appends a new row from desde to hasta with the reprogramming date.
// Example: range 13 to 24 with boxes "025" and "036" gives rows 13 to 24 and 25 to 36.
ResultadoRango AplicarRango(const DatosRango& d)
{
    ResultadoRango r;
    // Nothing stored or nothing shown: the window does nothing and shows no message.
    if (d.rangos.empty() || d.grilla.empty()) {
        r.sinRangos = true;
        return r;
    }
    if (!EsNumero(d.cantCuota)) {
        r.aviso = aviso(TextosCantidad::NoNumerica, C::cantCuota, std::nullopt);
        return r;
    }
    const double x = numero(d.cantCuota);
    // The cap here is 180 for every code, unlike the count check's 60 for codes above 19.
    if (std::floor(x) > 180) {
        r.aviso = aviso(TextosCantidad::Maximo(180), C::Ninguno, std::nullopt);
        return r;
    }
    if (!EsCantidadEntera(d.cantCuota)) {
        r.aviso = aviso(TextosCantidad::NoEntera, C::cantCuota, std::nullopt);
        return r;
    }
    const QString p = FormatoPorcentaje(d.porcentaje);
    const RangoMoratoria& ultimo = d.rangos.back();
    // The grid comes from the window, and only its last row is replaced.
    r.grilla = d.grilla;
    if (!d.reprogramacion) {
        // Rectifying keeps the stored id and start, takes the typed count as the end and leaves
        // the date cell empty.
        r.grilla.back() = {QString::number(ultimo.idRango), QString::number(ultimo.cuotaDesde),
                           QString::number(static_cast<int>(x)), p, d.cargosPromedio, QString()};
        return r;
    }
    const QString base = QStringLiteral("ATENCION: La fecha de reprogramación del Plan ") + d.planText;
    if (!EsFechaValida(d.fechaReprog[0], d.fechaReprog[1], d.fechaReprog[2])) {
        r.aviso = aviso(base + QStringLiteral(" es incorrecta o no fue especificada."), C::FechaReprog, std::nullopt);
        return r;
    }
    const QDate fecha = *FechaDeDiaMesAnio(d.fechaReprog[0], d.fechaReprog[1], d.fechaReprog[2]);
    if (d.rangos.size() == 1) {
        // An invalid stored date skips the comparison instead of refusing.
        if (ultimo.fecAdhesion.isValid() && fecha <= ultimo.fecAdhesion) {
            r.aviso = aviso(base + QStringLiteral(" debe ser superior a la Fecha de Adhesion al Plan."), C::Ninguno,
                            std::nullopt);
            return r;
        }
    } else if (ultimo.fecReprogramacion.isValid() && fecha <= ultimo.fecReprogramacion) {
        r.aviso = aviso(base + QStringLiteral(" debe ser superior a la ultima Fecha de Reprogramacion del Plan."),
                        C::Ninguno, std::nullopt);
        return r;
    }
    const int desde = EnteroInicial(d.desde), hasta = EnteroInicial(d.hasta);
    // desde must lie past the current range's start, and hasta must not be below desde.
    // SoloDigitos guards the texts that EnteroInicial reads.
    if (!SoloDigitos(d.desde.trimmed()) || !SoloDigitos(d.hasta.trimmed()) || desde <= ultimo.cuotaDesde ||
        hasta < desde) {
        // The range boxes come from the count check: without them there is no new range.
        r.aviso = aviso(TextosCantidad::NoNumerica, C::cantCuota, std::nullopt);
        return r;
    }
    // The closed row keeps the stored percentage; the typed one, p, goes only into the new row.
    RangoMoratoria cerrado = ultimo;
    cerrado.cuotaHasta = desde - 1;
    r.grilla.back() = FilaDeRango(cerrado, FormatoImporte(ultimo.cuotaPorcentaje));
    // The new row carries id "0", while the rows before it keep their stored ids.
    r.grilla.push_back({QStringLiteral("0"), QString::number(desde), QString::number(hasta), p, d.cargosPromedio,
                        textoFecha(fecha)});
    return r;
}

// Rebuilds the moratorium fields from stored data. A positive Plan.qt_cuota means cash, and then
// every row shows "CONTADO" as its percentage. The boxes take the last range, and the count is its
// end.
EstadoMoratoria EstadoDeshacer(const FilaPlan& plan, const std::vector<RangoMoratoria>& rangos)
{
    EstadoMoratoria e;
    e.contado = plan.qtCuota > 0;
    if (e.contado)
        e.valorCuota = FormatoImporte(plan.qtCuota);
    if (rangos.empty())
        return e;
    const RangoMoratoria& u = rangos.back();
    e.desde = tresDigitos(u.cuotaDesde);
    e.hasta = tresDigitos(u.cuotaHasta);
    e.porcentaje = e.contado ? QStringLiteral("CONTADO") : FormatoImporte(u.cuotaPorcentaje);
    e.cargosPromedio = QString::number(u.promedioCargos);
    // The list index is the stored code minus 1, so code 1 selects the first entry.
    e.situacion = u.cdEstadoEstablec - 1;
    if (u.fecAdhesion.isValid()) {
        e.fechaAd[0] = dosDigitos(u.fecAdhesion.day());
        e.fechaAd[1] = dosDigitos(u.fecAdhesion.month());
        e.fechaAd[2] = QString::number(u.fecAdhesion.year());
    }
    e.cantCuota = QString::number(u.cuotaHasta);
    for (const RangoMoratoria& r : rangos)
        e.grilla.push_back(FilaDeRango(r, e.contado ? QStringLiteral("CONTADO") : FormatoImporte(r.cuotaPorcentaje)));
    return e;
}

std::optional<QDate> VencimientoDesdeAdhesion(bool contado, bool anticipo, const QString& dia, const QString& mes,
                                              const QString& anio)
{
    const int d = EnteroInicial(dia), m = EnteroInicial(mes), a = EnteroInicial(anio);
    // Anticipo is tested before Contado, so a plan with Contado and no Anticipo still gets the
    // month's last day. Month 4 gives day 30, and the day box is not read on this path.
    if (!anticipo)
        return QDate(a, m, DiasDelMes(m, a));
    if (contado)
        return std::nullopt;
    // The first due date of a plan with down payment (13 instalments or more).
    return GetFechaVencPrimeraCuota(0, 1, 13, ArmarFecha(a, m, d));
}

bool datosCompletosConvenio(const QString& min, const QString& max, const QString& valor)
{
    return !Vacio(min) && !Vacio(max) && !Vacio(valor);
}

// Strictly less, so a one-instalment range with min equal to max is refused.
bool rangoBien(const QString& min, const QString& max) { return numero(min) < numero(max); }

// max may equal the count.
bool maximoBien(const QString& max, const QString& cantCuota) { return numero(max) <= numero(cantCuota); }

// The order of the tests decides the message: an empty value reports Incompleto before a
// non-numeric min could report NoEnteros.
std::optional<QString> ChequeoRangoConvenio(const QString& min, const QString& max, const QString& valor,
                                            const QString& cantCuota)
{
    if (!datosCompletosConvenio(min, max, valor))
        return TextosConvenio::Incompleto;
    if (!SoloDigitos(min.trimmed()) || !SoloDigitos(max.trimmed()))
        return TextosConvenio::NoEnteros;
    if (!EsNumero(valor))
        return TextosConvenio::ValorNoNumero;
    if (!rangoBien(min, max))
        return TextosConvenio::RangoMal;
    if (!maximoBien(max, cantCuota))
        return TextosConvenio::MaximoMal;
    return std::nullopt;
}

std::optional<QString> AvisoCambioValor(double guardado, double nuevo, bool hayPagos)
{
    // Compared in cents: 1000 to 1000,004 is no change, while 1000 to 1200 on a plan with payments
    // gives Aumento.
    const auto g = std::llround(guardado * 100.0), n = std::llround(nuevo * 100.0);
    if (!hayPagos || g == n)
        return std::nullopt;
    return n > g ? TextosConvenio::Aumento : TextosConvenio::Disminucion;
}

}  // namespace torven
