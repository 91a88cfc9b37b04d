#include "computation/SaldosDDJJ.h"

#include "computation/ErrorCalculo.h"
#include "computation/Hacedor.h"
#include "computation/declaracionjurada.h"
#include "shell/CodigosMes.h"

namespace torven {

QDate FechaPagoDeFila(const Row& fila)
{
    const QDate d = fila.date(QStringLiteral("dt_p"));
    if (!d.isValid())
        throw ErrorCalculo(QStringLiteral("ERROR: Hay un pago registrado de la obligación sin fecha de pago."));
    return d;
}

namespace {

QString n(const char* col)
{
    return QString::fromLatin1(col);
}

// The columns of a declaration row that the balances and the payment
// collections read (fewer columns, cheaper rows).
#define COLUMNAS_PAGO "dt_p, qt_total, qt_saf, qt_multa, qt_total_multa, cd_moneda"

// " and dt_p <= ?" with its value, when a cut-off date is given.
void Corte(QString& sql, QVariantList& params, const std::optional<QDate>& fechaCorte)
{
    if (fechaCorte) {
        sql += QStringLiteral(" and dt_p <= ?");
        params << dbDate(*fechaCorte);
    }
}

PagosCollection Coleccion(const Rows& filas, bool conMulta)
{
    PagosCollection col;
    for (const Row& f : filas) {
        auto p = std::make_shared<pago>();
        p->letFechaDePago(FechaPagoDeFila(f));
        p->letImporteTotal(f.number(n("qt_total")));
        p->letMoneda(static_cast<quint8>(f.integer(n("cd_moneda"))));
        p->letSaldoAFavor(f.number(n("qt_saf")));
        if (conMulta)
            p->letTotalMulta(f.number(n("qt_multa")));
        col.Add(p);
    }
    return col;
}

}  // namespace

void CalcularSaldoDDJJ(const declaracionjurada& dj, double capitalPersonal, double capitalPatronal, double& interes,
                       double& saldoPersonal, double& saldoPatronal, double& saldoMulta, QDate& fechaUltimoPago,
                       const std::optional<QDate>& fechaCorte)
{
    const qint32 u = dj.GetUnidad() ? dj.GetUnidad()->GetNroUnidad() : 0;
    const int m = dj.getmes(), y = dj.getanio(), t = dj.GetNroTipoDeclaracion();

    // 1. The fine declared in the period: that of the latest row carrying one.
    QString sql = QStringLiteral("select qt_total_multa from DDJJ where cd_mes=? and nu_anio=? and nu_unidad=? "
                                 "and qt_total_multa <> 0");
    QVariantList params{m, y, u};
    Corte(sql, params, fechaCorte);
    sql += QStringLiteral(" order by dt_p desc, id_boleta desc");
    double multa = 0;
    if (const auto f = db().first(sql, params))
        multa = f->number(n("qt_total_multa"));

    // 2. Balances start from the capital.
    double i = 0, personal = capitalPersonal, patronal = capitalPatronal;

    // 3. Rows of the other types, all at once and without interest.
    sql = QStringLiteral("select " COLUMNAS_PAGO " from DDJJ where cd_mes=? and nu_anio=? and nu_unidad=? and tp_dj <> ?");
    params = {m, y, u, t};
    Corte(sql, params, fechaCorte);
    const Rows otras = db().select(sql, params);
    if (!otras.empty()) {
        double s = 0, multasPagadas = 0;
        for (const Row& f : otras) {
            s += f.number(n("qt_total")) + f.number(n("qt_saf"));
            multasPagadas += f.number(n("qt_multa"));
        }
        multa -= multasPagadas;
        double excedente = -1;
        ImputarPagoConExcedente(i, personal, patronal, s, excedente);
        // What the payments left over beyond the fine is a credit on the fine.
        if (excedente > multa)
            multa -= excedente;
    }

    // 4. Rows of the same type, in date order, with interest on late ones.
    sql = QStringLiteral("select " COLUMNAS_PAGO " from DDJJ where cd_mes=? and nu_anio=? and nu_unidad=? and tp_dj = ?");
    params = {m, y, u, t};
    Corte(sql, params, fechaCorte);
    sql += QStringLiteral(" order by dt_p, id_boleta");
    const Rows mismas = db().select(sql, params);
    const QDate venc = FechaVencimiento(m, y);
    QDate ultimo = venc;
    double creditoConMulta = 0;
    for (const Row& f : mismas) {
        const QDate d = FechaPagoDeFila(f);
        const double total = f.number(n("qt_total")), saf = f.number(n("qt_saf"));
        if (d <= venc) {
            ImputarPago(i, personal, patronal, total + saf);
        } else {
            const QDate desde = ultimo > venc ? ultimo : venc;
            i += CalcularInteres(d, desde, personal + patronal).interes;
            const double deuda = personal + i + patronal;
            if (saf != 0) {
                ImputarPago(i, personal, patronal, saf);
                if (f.number(n("qt_total_multa")) != 0) {
                    creditoConMulta += saf;
                    if (creditoConMulta > deuda)
                        multa -= creditoConMulta - deuda;
                }
            }
            if (total != 0)
                ImputarPago(i, personal, patronal, total);
        }
        const double multaPagada = f.number(n("qt_multa"));
        if (multaPagada != 0)
            multa -= multaPagada;
        ultimo = d;
    }

    interes = i;
    saldoPersonal = personal;
    saldoPatronal = patronal;
    saldoMulta = multa;
    fechaUltimoPago = ultimo;
}

void CalcularSaldoRectificativa(const declaracionjurada& dj, double& interes, double& saldoPersonal,
                                double& saldoPatronal, double& saldoMulta, QDate& fechaUltimoPago,
                                const std::optional<QDate>& fechaCorte, double& acumulador)
{
    const qint32 u = dj.GetUnidad() ? dj.GetUnidad()->GetNroUnidad() : 0;
    const int m = dj.getmes(), y = dj.getanio();
    double i = 0, personal = dj.getAportePersonal(), patronal = dj.getAportePatronal();

    QString sql = QStringLiteral("select " COLUMNAS_PAGO " from DDJJ where cd_mes=? and nu_anio=? and nu_unidad=?");
    QVariantList params{m, y, u};
    Corte(sql, params, fechaCorte);
    sql += QStringLiteral(" order by dt_p, id_boleta");
    const Rows filas = db().select(sql, params);
    const QDate venc = FechaVencimiento(m, y);
    QDate ultimo = venc;
    double acumulado = 0;
    for (const Row& f : filas) {
        const QDate d = FechaPagoDeFila(f);
        const double total = f.number(n("qt_total")), saf = f.number(n("qt_saf"));
        double x = -1, sinUso = -1;
        if (d <= venc) {
            if (saf > 0)
                ImputarPagoConExcedente(i, personal, patronal, saf, sinUso);
            ImputarPagoConExcedente(i, personal, patronal, total, x);
        } else {
            const QDate desde = ultimo > venc ? ultimo : venc;
            i += CalcularInteres(d, desde, personal + patronal).interes;
            ImputarPagoConExcedente(i, personal, patronal, total, x);
            if (saf > 0)
                ImputarPagoConExcedente(i, personal, patronal, saf, sinUso);
        }
        if (x > 0)
            acumulado += x;
        ultimo = d;
    }

    interes = i;
    saldoPersonal = personal;
    saldoPatronal = patronal;
    saldoMulta = 0;
    fechaUltimoPago = ultimo;
    acumulador += acumulado;
}

PagosCollection PagosDDJJ(qint32 nuUnidad, qint16 nuAnio, quint8 cdMes, std::optional<int> tpDj,
                          const QString& dsEstado)
{
    QString sql = QStringLiteral("select " COLUMNAS_PAGO " from ddjj where nu_unidad=? and cd_mes=? and nu_anio=?");
    QVariantList params{nuUnidad, cdMes, nuAnio};
    if (!dsEstado.isEmpty()) {
        sql += QStringLiteral(" and ds_estado=?");
        params << dsEstado;
    }
    if (tpDj) {
        sql += QStringLiteral(" and tp_dj=?");
        params << *tpDj;
    }
    sql += QStringLiteral(" order by dt_p, id_boleta");
    return Coleccion(db().select(sql, params), true);
}

PagosCollection PagosDelPeriodo(qint32 nuUnidad, quint8 cdMes, qint16 nuAnio)
{
    return Coleccion(db().select(QStringLiteral("select " COLUMNAS_PAGO " from ddjj where nu_unidad=? and cd_mes=? and nu_anio=? "
                                                "and ds_estado='A' order by id_boleta"),
                                 {nuUnidad, cdMes, nuAnio}),
                     true);
}

PagosCollection PagosDDJJAnteriores(qint32 nuUnidad, quint8 cdMes, qint16 nuAnio, quint8 tpDj)
{
    return Coleccion(db().select(QStringLiteral("select " COLUMNAS_PAGO " from ddjj where nu_unidad=? and cd_mes=? and nu_anio=? "
                                                "and ds_estado='A' and tp_dj < ? order by id_boleta"),
                                 {nuUnidad, cdMes, nuAnio, tpDj}),
                     false);
}

}  // namespace torven
