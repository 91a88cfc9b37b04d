/*
 * Rebuilds what the earlier DDJJ rows of an obligation have covered, and lists those rows as
 * payment collections. The two balance functions load the rows once through FilasObligacion and
 * walk them, applying each payment with ImputarPago or ImputarPagoConExcedente. Rows paid after
 * the due date also get interest from CalcularInteres. The running balances live in locals and
 * reach the out parameters only at the end, so an ErrorCalculo thrown partway leaves the caller's
 * values untouched. The listing functions share Coleccion, which turns the rows that pass a filter
 * into pago objects.
 */
#include "computation/SaldosDDJJ.h"

#include "computation/ErrorCalculo.h"
#include "computation/FilasObligacion.h"
#include "computation/Hacedor.h"
#include "computation/declaracionjurada.h"
#include "shell/CodigosMes.h"

namespace torven {

namespace {

QDate FechaPagoDeFila(const FilaObligacion& fila)
{
    // Any row that passes a filter must carry a valid payment date, or the whole listing or
    // balance is abandoned.
    if (!fila.fechaPago.isValid())
        throw ErrorCalculo(QStringLiteral("ERROR: Hay un pago registrado de la obligación sin fecha de pago."));
    return fila.fechaPago;
}

// Keeps the order of `filas`. The fine paid is set only when conMulta is true; otherwise it is
// never set on the pago.
template <typename Condicion>
PagosCollection Coleccion(const FilasDeObligacion& filas, bool conMulta, Condicion cumple)
{
    PagosCollection col;
    for (const FilaObligacion& f : filas) {
        if (!cumple(f))
            continue;
        auto p = std::make_shared<pago>();
        p->letFechaDePago(FechaPagoDeFila(f));
        p->letImporteTotal(f.qtTotal);
        p->letMoneda(static_cast<quint8>(f.cdMoneda));
        p->letSaldoAFavor(f.qtSaf);
        if (conMulta)
            p->letTotalMulta(f.qtMulta);
        col.Add(p);
    }
    return col;
}

}  // namespace

void CalcularSaldoDDJJ(const declaracionjurada& dj, double capitalPersonal, double capitalPatronal, double& interes,
                       double& saldoPersonal, double& saldoPatronal, double& saldoMulta, QDate& fechaUltimoPago,
                       const std::optional<QDate>& fechaCorte)
{
    const qint32 u = dj.NroUnidad();
    const int m = dj.getmes(), y = dj.getanio(), t = dj.GetNroTipoDeclaracion();
    const auto filas = FilasObligacion(u, m, y);

    // 1. The fine declared in the period: that of the latest row carrying one.
    double multa = 0;
    // The walk goes from the last row backwards, so the first match is the latest counted row with
    // a nonzero declared fine.
    for (auto it = filas->crbegin(); it != filas->crend(); ++it) {
        if (it->qtTotalMulta != 0 && it->pagadaHasta(fechaCorte)) {
            multa = it->qtTotalMulta;
            break;
        }
    }

    // 2. Balances start from the capital.
    double i = 0, personal = capitalPersonal, patronal = capitalPatronal;

    // 3. Rows of the other types, all at once and without interest.
    bool hayOtras = false;
    double s = 0, multasPagadas = 0;
    // The rows of other types are pooled into one amount (total plus credit) and applied once,
    // without interest and before any same-type row. The fines they paid are pooled as well.
    for (const FilaObligacion& f : FilasPorTipo(*filas)) {
        if (!f.tipoDistinto(t) || !f.pagadaHasta(fechaCorte))
            continue;
        hayOtras = true;
        s += f.qtTotal + f.qtSaf;
        multasPagadas += f.qtMulta;
    }
    if (hayOtras) {
        multa -= multasPagadas;
        // Starts at -1 and is passed by reference to ImputarPagoConExcedente. The fine is lowered
        // only when the value left there is above the remaining fine.
        double excedente = -1;
        ImputarPagoConExcedente(i, personal, patronal, s, excedente);
        // What the payments left over beyond the fine is a credit on the fine.
        if (excedente > multa)
            multa -= excedente;
    }

    // 4. Rows of the same type, in date order, with interest on late ones.
    const QDate venc = FechaVencimiento(m, y);
    QDate ultimo = venc;
    double creditoConMulta = 0;
    for (const FilaObligacion& f : *filas) {
        if (!f.tipoIgual(t) || !f.pagadaHasta(fechaCorte))
            continue;
        const QDate d = FechaPagoDeFila(f);
        const double total = f.qtTotal, saf = f.qtSaf;
        // On-time rows apply total and credit together, with no interest.
        if (d <= venc) {
            ImputarPago(i, personal, patronal, total + saf);
        } else {
            // Interest runs from the later of the due date and the previous same-type row's date,
            // on the unpaid capital. Because ultimo starts at venc and on-time rows never pass it,
            // the first late row counts from the due date.
            const QDate desde = ultimo > venc ? ultimo : venc;
            i += CalcularInteres(d, desde, personal + patronal).interes;
            // The debt after this row's interest and before its payments.
            const double deuda = personal + i + patronal;
            // A late row's credit is applied before its total. Only rows that declare a fine add
            // their credit to creditoConMulta, and the part of that running sum above the debt
            // lowers the fine. For example, a debt of 1000 and accumulated credits of 1200 take
            // 200 off the fine.
            if (saf != 0) {
                ImputarPago(i, personal, patronal, saf);
                if (f.qtTotalMulta != 0) {
                    creditoConMulta += saf;
                    if (creditoConMulta > deuda)
                        multa -= creditoConMulta - deuda;
                }
            }
            if (total != 0)
                ImputarPago(i, personal, patronal, total);
        }
        // Every counted same-type row lowers the fine by what it paid, whether on time or late.
        const double multaPagada = f.qtMulta;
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
    const qint32 u = dj.NroUnidad();
    const int m = dj.getmes(), y = dj.getanio();
    // The capital is the declaration's own contributions, not the caller's.
    double i = 0, personal = dj.getAportePersonal(), patronal = dj.getAportePatronal();

    const auto filas = FilasObligacion(u, m, y);
    const QDate venc = FechaVencimiento(m, y);
    QDate ultimo = venc;
    double acumulado = 0;
    // Every row counted under fechaCorte is taken, of any type.
    for (const FilaObligacion& f : *filas) {
        if (!f.pagadaHasta(fechaCorte))
            continue;
        const QDate d = FechaPagoDeFila(f);
        const double total = f.qtTotal, saf = f.qtSaf;
        double x = -1, sinUso = -1;
        // On time, the credit is applied first and then the total. Late, interest is added first,
        // then the total is applied, then the credit. Only the total's excess, x, is kept; the
        // credit's excess goes to sinUso and is dropped.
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
        // x starts at -1, so a row adds to acumulado only when a positive value is left in it.
        if (x > 0)
            acumulado += x;
        ultimo = d;
    }

    interes = i;
    saldoPersonal = personal;
    saldoPatronal = patronal;
    saldoMulta = 0;
    fechaUltimoPago = ultimo;
    // The result is added to acumulador, never reset, so the caller decides where the sum starts.
    acumulador += acumulado;
}

// Takes the year before the month code, unlike the two listings below. An empty dsEstado or an
// absent tpDj lifts that filter.
PagosCollection PagosDDJJ(qint32 nuUnidad, qint16 nuAnio, quint8 cdMes, std::optional<int> tpDj,
                          const QString& dsEstado)
{
    const auto filas = FilasObligacion(nuUnidad, cdMes, nuAnio);
    return Coleccion(*filas, true, [&](const FilaObligacion& f) {
        return (dsEstado.isEmpty() || f.estadoIgual(dsEstado)) && (!tpDj || f.tipoIgual(*tpDj));
    });
}

PagosCollection PagosDelPeriodo(qint32 nuUnidad, quint8 cdMes, qint16 nuAnio)
{
    // Keeps only rows in state "A", in the order FilasPorClave returns.
    return Coleccion(FilasPorClave(*FilasObligacion(nuUnidad, cdMes, nuAnio)), true,
                     [](const FilaObligacion& f) { return f.estadoIgual(QStringLiteral("A")); });
}

PagosCollection PagosDDJJAnteriores(qint32 nuUnidad, quint8 cdMes, qint16 nuAnio, quint8 tpDj)
{
    // conMulta is false here, so the listed pagos never get the fine paid.
    return Coleccion(FilasPorClave(*FilasObligacion(nuUnidad, cdMes, nuAnio)), false, [tpDj](const FilaObligacion& f) {
        return f.estadoIgual(QStringLiteral("A")) && f.tipoMenor(tpDj);
    });
}

}  // namespace torven
