/*
 * Builds the instalment list and the due dates of a school's plan from its Plan, Convenio and
 * Moratoria rows, and reads and changes the Pago rows of one instalment. FilaDelPlan keeps in
 * memory the plan rows it has read, and both LineasCuota and VencimientoDeLinea start from it.
 * RangoDeCuota prices an instalment by its range, with a fallback to the Plan row. A payment moves
 * from "G" to "C" through ConfirmarPagoGenerado, or is deleted together with its voucher in a
 * transaction. habilitarPago looks at the payments that are not confirmed to decide whether a new
 * one may start.
 */
#include "planpayments/PagosDeCuota.h"

#include "planmodel/BoletaPagoCuotaMoratoria.h"
#include "planmodel/CuotasPlan.h"
#include "planmodel/MoratoriaConAnticipo.h"
#include "planmodel/PlanDao.h"
#include "platform/Clock.h"
#include "platform/ReadMemo.h"
#include "shell/Fechas.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

bool esClaseCuatro(qint16 cdPlan) { return GetClasePlan(cdPlan) == kClaseCuotaFijaConAnticipo; }

void agregarNumeradas(QList<LineaCuota>& lineas, int n)
{
    // Lines are numbered from 1, so n of 0 or less adds none.
    for (int i = 1; i <= n; ++i)
        lineas.append({QString::number(i), static_cast<qint16>(i)});
}

// The adhesion date of the school's first moratorium range of the plan.
QDate fechaAdhesion(qint16 cdPlan, qint32 nuUnidad)
{
    // The range with the lowest id_rango gives the date.
    const auto r = db().first(
        QStringLiteral("SELECT fec_adhesion FROM Moratoria WHERE nu_unidad = ? AND cd_plan = ? ORDER BY id_rango"),
        {nuUnidad, cdPlan});
    return r ? r->date("fec_adhesion") : QDate();
}

QDate vencimientoPorRango(qint16 cdPlan, qint32 nuUnidad, qint16 k)
{
    const auto r = RangoDeCuota(cdPlan, nuUnidad, k);
    // The due date of instalment k is counted from the range row's dt_vpc, which the join takes
    // from the Plan row. A missing range gives an invalid date.
    return r ? VencimientoCuota(k, PrimerVencimiento(*r)) : QDate();
}

}  // namespace

bool LineaCuota::numerada() const
{
    // Only the text is compared, so a line counts as numbered by what it shows, not by its
    // `numero`.
    return texto != kLineaAnticipoContado && texto != kLineaAnticipo && texto != kLineaContado;
}

std::optional<Row> FilaDelPlan(qint16 cdPlan, qint32 nuUnidad)
{
    // The instalment list and the due date of a line both start from it.
    static ReadMemo<qint64, std::optional<Row>> leidas(16);
    // Plan code and unit together form the memo key, so the same code in another school is read
    // separately.
    const qint64 clave = ClavePlanUnidad(cdPlan, nuUnidad);
    if (const std::optional<Row>* fila = leidas.find(clave))
        return *fila;
    auto fila = db().first(QStringLiteral("SELECT * FROM Plan WHERE cd_plan = ? AND sn_eliminado = 0 AND nu_unidad = ? "
                                          "ORDER BY rowid"),
                           {cdPlan, nuUnidad});
    // A missing plan (nullopt) is stored too, so repeated lookups of a missing plan do not query
    // again while the entry is kept.
    leidas.insert(clave, fila);
    return fila;
}

std::optional<Row> RangoDeCuota(qint16 cdPlan, qint32 nuUnidad, qint16 k)
{
    // The range must satisfy nu_min <= k <= nu_max. When ranges overlap, the lowest id_convenio
    // wins.
    auto rango = db().first(
        QStringLiteral("SELECT c.id_convenio, c.cd_plan, c.nu_unidad, c.qt_cuota, c.nu_min, c.nu_max, p.dt_vpc "
                       "FROM Convenio c, Plan p WHERE c.nu_unidad = ? AND p.nu_unidad = ? AND c.cd_plan = ? "
                       "AND p.cd_plan = ? AND p.sn_eliminado = 0 AND c.nu_min <= ? AND c.nu_max >= ? "
                       "ORDER BY c.id_convenio, p.rowid"),
        {nuUnidad, nuUnidad, cdPlan, cdPlan, k, k});
    // The fallback applies only when no range matched, for codes 8 to 14 and k >= 1. Example: plan
    // 9 with nu_cuotas 6 and no Convenio row with nu_max > 0 gives k=4 a row with id 0 covering
    // 1..6, while k=7 gives nullopt. A down-payment range (nu_max 0) does not block the fallback.
    if (rango || cdPlan < 8 || cdPlan > 14 || k < 1)
        return rango;
    // A plan of these codes stored without a range (as an older release
    // kept them): every instalment 1 to n is worth the plan's qt_cuota.
    return db().first(
        QStringLiteral("SELECT 0 AS id_convenio, p.cd_plan, p.nu_unidad, p.qt_cuota, 1 AS nu_min, p.nu_cuotas AS "
                       "nu_max, p.dt_vpc FROM Plan p WHERE p.nu_unidad = ? AND p.cd_plan = ? AND p.sn_eliminado = 0 "
                       "AND p.nu_cuotas >= ? AND NOT EXISTS (SELECT 1 FROM Convenio c WHERE c.nu_unidad = p.nu_unidad "
                       "AND c.cd_plan = p.cd_plan AND c.nu_max > 0) ORDER BY p.rowid"),
        {nuUnidad, cdPlan, k});
}

QDate PrimerVencimiento(const Row& fila)
{
    const QDate d = fila.date(QStringLiteral("dt_vpc"));
    // EsFechaValidaValor turns the stored empty date into an invalid QDate, so callers only test
    // isValid().
    return EsFechaValidaValor(d) ? d : QDate();
}

QList<LineaCuota> LineasCuota(qint16 cdPlan, qint32 nuUnidad)
{
    const auto plan = FilaDelPlan(cdPlan, nuUnidad);
    if (!plan)
        return {};
    // The query is deferred so that it runs only when LineasCuotaDe asks, that is, for a class-4
    // plan with instalments.
    const auto conRangoAnticipo = [&] {
        return db().exists(QStringLiteral("SELECT 1 FROM Convenio WHERE cd_plan = ? AND nu_min = 0 AND nu_max = 0 "
                                          "AND nu_unidad = ?"),
                           {cdPlan, nuUnidad});
    };
    return LineasCuotaDe(cdPlan, GetClasePlan(cdPlan), static_cast<int>(plan->integer(QStringLiteral("nu_cuotas"))),
                         conRangoAnticipo);
}

QList<LineaCuota> LineasCuotaDe(qint16 cdPlan, qint16 clase, int nuCuotas,
                                const std::function<bool()>& conRangoAnticipo)
{
    QList<LineaCuota> lineas;
    const int n = nuCuotas;
    // ConLineaAnticipoContado is tested before the class, so it decides the list even for a
    // class-4 plan.
    if (ConLineaAnticipoContado(cdPlan)) {
        lineas.append({kLineaAnticipoContado, 0});
        agregarNumeradas(lineas, n);
    } else if (clase != kClaseCuotaFijaConAnticipo) {
        agregarNumeradas(lineas, n);
    } else if (n <= 0) {
        // A class-4 plan with no instalments gets the single "Contado" line, numbered 1, under
        // which its payment is kept.
        lineas.append({kLineaContado, 1});
    } else {
        if (conRangoAnticipo())
            lineas.append({kLineaAnticipo, 0});
        agregarNumeradas(lineas, n);
    }
    return lineas;
}

QDate VencimientoDeLinea(qint16 cdPlan, qint32 nuUnidad, const LineaCuota& linea)
{
    const bool numerada = linea.numerada();
    // These codes date a numbered line from the Plan row's dt_vpc, and the other lines from the
    // moratorium adhesion date.
    if ((cdPlan >= 2 && cdPlan <= 5) || (cdPlan >= 15 && cdPlan <= 32)) {
        if (!numerada)
            return fechaAdhesion(cdPlan, nuUnidad);
        const auto plan = FilaDelPlan(cdPlan, nuUnidad);
        return plan ? VencimientoCuota(linea.numero, PrimerVencimiento(*plan)) : QDate();
    }
    if (cdPlan == 6 || cdPlan == 7)
        return numerada ? vencimientoPorRango(cdPlan, nuUnidad, linea.numero) : fechaAdhesion(cdPlan, nuUnidad);
    if (esClaseCuatro(cdPlan)) {
        // The down payment and a class-4 plan paid at once show no due date.
        if (!numerada || EsPlanContado(cdPlan, nuUnidad))
            return QDate();
        return vencimientoPorRango(cdPlan, nuUnidad, linea.numero);
    }
    // Every other code, including 1 and 8 to 14, dates numbered lines by their range and gives no
    // date for the others.
    return numerada ? vencimientoPorRango(cdPlan, nuUnidad, linea.numero) : QDate();
}

Rows PagosDeLaCuota(qint32 nuUnidad, qint16 cdPlan, qint16 nuCuota)
{
    // The order (date, then key) is the same one habilitarPago relies on for its latest payment.
    return db().select(QStringLiteral("SELECT * FROM Pago WHERE nu_unidad = ? AND cd_plan = ? AND nu_cuota = ? "
                                      "ORDER BY dt_pago ASC, id_pago ASC"),
                       {nuUnidad, cdPlan, nuCuota});
}

QStringList TextosFilaPago(const Row& pago)
{
    // The lambda just formats one amount column of the row.
    const auto importe = [&](const char* col) { return FormatoImporte(pago.number(QString::fromLatin1(col))); };
    return {
        QString::number(pago.integer(QStringLiteral("id_pago"))),
        TextoFecha(pago.date(QStringLiteral("dt_pago"))),
        importe("qt_pago"),
        // What is still owed; empty when nothing is.
        FormatoImporteVacioSiNoPositivo(pago.number(QStringLiteral("qt_sa_interes"))),
        FormatoImporteVacioSiNoPositivo(pago.number(QStringLiteral("qt_sa_cuota"))),
        pago.text(QStringLiteral("ds_estado")) == kPagoGenerado ? QStringLiteral("GENERADA")
                                                               : QStringLiteral("CONFIRMADA"),
        DescripcionMedioPago(static_cast<int>(pago.integer(QStringLiteral("cd_pago")))),
    };
}

std::optional<Row> PagoGenerado(qint64 idPago)
{
    // The state filter means a confirmed or deleted payment gives nullopt, the same as an unknown
    // key.
    return db().first(QStringLiteral("SELECT * FROM Pago WHERE id_pago = ? AND ds_estado = 'G'"), {idPago});
}

bool ConfirmarPagoGenerado(qint64 idPago)
{
    // The state test in the WHERE clause makes a second confirmation change no row and return
    // false, so a payment is confirmed once.
    return db().exec(QStringLiteral("UPDATE Pago SET ds_estado = 'C' WHERE id_pago = ? AND ds_estado = 'G'"),
                     {idPago}) > 0;
}

bool EliminarPagoGenerado(qint64 idPago)
{
    // The transaction is opened before the read, so the "G" check and both deletes run inside it.
    Transaction tx(db());
    const auto pago = PagoGenerado(idPago);
    if (!pago)
        return false;
    // The payment's id_boleta tells which voucher is deleted with it.
    BorrarPagoYBoletaCuota(idPago, pago->integer(QStringLiteral("id_boleta")));
    tx.commit();
    return true;
}

bool ExistenPagosDeCuota(qint32 nuUnidad, qint16 cdPlan, qint16 nuCuota)
{
    return db().exists(QStringLiteral("SELECT 1 FROM Pago WHERE nu_unidad = ? AND cd_plan = ? AND nu_cuota = ?"),
                       {nuUnidad, cdPlan, nuCuota});
}

void EliminarPagosDeCuota(qint32 nuUnidad, qint16 cdPlan, qint16 nuCuota)
{
    Transaction tx(db());
    // Unlike EliminarPagoGenerado, neither delete filters by state, so confirmed payments of the
    // instalment go as well.
    db().exec(QStringLiteral("DELETE FROM Pago WHERE nu_unidad = ? AND cd_plan = ? AND nu_cuota = ?"),
              {nuUnidad, cdPlan, nuCuota});
    db().exec(QStringLiteral("DELETE FROM BoletaPlan WHERE nu_unidad = ? AND cd_plan = ? AND nu_cuota = ?"),
              {nuUnidad, cdPlan, nuCuota});
    tx.commit();
}

QString habilitarPago(qint32 unidad, qint16 plan, qint16 cuota)
{
    const QDate hoy = Clock::today();
    // Any state other than 'C' counts here, not just "G".
    const Rows pendientes =
        db().select(QStringLiteral("SELECT dt_pago FROM Pago WHERE nu_unidad = ? AND cd_plan = ? AND nu_cuota = ? "
                                   "AND ds_estado <> 'C' ORDER BY dt_pago ASC, id_pago ASC"),
                    {unidad, plan, cuota});
    if (pendientes.empty())
        return QStringLiteral("N");
    // back() is the latest by dt_pago, then by key. For example, with today on the 10th, a pending
    // payment dated the 12th gives "G" and one dated the 10th gives "S".
    return pendientes.back().date(QStringLiteral("dt_pago")) > hoy ? QStringLiteral("G") : QStringLiteral("S");
}

QString MensajeEnLineas(std::initializer_list<const char*> partes)
{
    QString t;
    for (const char* p : partes) {
        // The CRLF and twelve blanks go only between parts, so the first part starts unindented
        // and nothing trails the last.
        if (!t.isEmpty())
            t += QStringLiteral("\r\n") + QString(12, QLatin1Char(' '));
        t += QString::fromUtf8(p);
    }
    return t;
}

QString MensajeInteresesDesactualizados()
{
    // The message is three parts, so it becomes three lines.
    return MensajeEnLineas(
        {"Atención: ", "Los intereses compensatorios están desactualizados. ", "Actualice la tabla de intereses."});
}

QString MensajeFaltanDatosPlan()
{
    return QStringLiteral(
        "ERROR: No se encuentran los datos del Plan para la cuota seleccionada. No es posible registrar el pago.");
}

}  // namespace torven
