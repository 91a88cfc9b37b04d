/*
 * Chooses the fine of a late monthly statement by the regime of its period, and computes the
 * filing due date that late filing is measured against. CalcularMultaConAviso tests the 2019
 * regime, then the 1999 regime, and otherwise falls to the 1992 regime. That regime counts the
 * months late from a due date and reads Multa92 through a memo kept across calls. The months count
 * and the SAC due-date rule both rest on VencimientoPresentacionSegunCodigo, which needs the
 * region of the school's district and throws ErrorCalculo when it is missing.
 */
#include "computation/Multa.h"


#include "computation/ErrorCalculo.h"
#include "computation/FilasObligacion.h"
#include "platform/Database.h"
#include "platform/ReadMemo.h"
#include "shell/CodigosMes.h"
#include "shell/Fechas.h"

namespace torven {

QString AvisoMultaAPagarLarga()
{
    return QStringLiteral(" Advertencia:      La multa a pagar no puede ser superior a las cuatro cifras ni tener "
                          "cifras decimales.\r\nSu cancelación, debe realizarse mediante dos o más pagos que sumados "
                          "completen el importe de la misma.");
}

namespace {

// A month code above 12 passes in 2019 because it is above 9: code 13 of 2019 is in this regime,
// as is any month of 2020 or later.
bool EsRegimen2019(int mes, int anio)
{
    return anio >= 2020 || (anio == 2019 && mes >= 9);
}

// A 1999 month code also passes, since 13 is above 11.
bool EsRegimen1999(int mes, int anio)
{
    return anio > 1999 || (anio == 1999 && mes >= 11);
}

int TopeCargos(int cargos)
{
    // Tables stop at 31 posts, so 40 posts reads the row for 31; zero or negative counts pass
    // through unchanged.
    return cargos > 31 ? 31 : cargos;
}

QString AvisoFalta(const QString& tabla, int cargos)
{
    return QStringLiteral("ATENCION: La tabla de multas %1 no tiene importe para %2 cargos docentes. "
                          "Debe actualizar la tabla de multas.")
        .arg(tabla)
        .arg(cargos);
}

// A fine by posts: the monthly rows of MULTAS100, or Multa99.
ResultadoMulta MultaPorCargos(const QString& tabla, int cargos)
{
    // The first row by rowid whose post range holds the capped count wins; only MULTAS100 is
    // narrowed to the monthly rows 'M'.
    const int c = TopeCargos(cargos);
    const QString filtro = tabla == QLatin1String("MULTAS100") ? QStringLiteral(" and tp_multa = 'M'") : QString();
    const auto fila = db().first(QStringLiteral("select qt from ") + tabla +
                                     QStringLiteral(" where ? <= qt_cargos_max and ? >= qt_cargos_min") + filtro +
                                     QStringLiteral(" order by rowid"),
                                 {c, c});
    ResultadoMulta r;
    // No row or a Null amount leaves 0; the notice is raised only for at least one post, so a
    // count of 0 or less gives 0 with no notice.
    if (fila && !fila->isNull(QStringLiteral("qt"))) {
        r.importe = fila->number(QStringLiteral("qt"));
    } else if (c >= 1) {
        r.faltaFila = AvisoFalta(tabla, c);
    }
    return r;
}

ResultadoMulta MultaTabla92(int periodo, qint64 meses, int cargos)
{
    // Periodo 1 caps the months late at 6 and any other periodo at 5, so 9 months with periodo 2
    // reads the row for 5; zero or negative months are looked up as they are.
    const qint64 tope = periodo == 1 ? 6 : 5;
    const qint64 m = meses > tope ? tope : meses;
    const int c = TopeCargos(cargos);
    // The fine rules of one computation may ask twice for the same row.
    static ReadMemo<QString, ResultadoMulta> leidas;
    // The key holds the capped values, so periodo 2 with 9 months and 40 posts gives "2/5/31";
    // inputs that cap alike share one entry, and the notice is kept with the amount.
    const QString clave = QStringLiteral("%1/%2/%3").arg(periodo).arg(m).arg(c);
    if (const ResultadoMulta* r = leidas.find(clave))
        return *r;
    const auto fila = db().first(QStringLiteral("select qt from Multa92 where nu_p = ? and qt_meses = ? "
                                                "and qt_cargos_min <= ? and qt_cargos_max >= ? order by rowid"),
                                 {periodo, m, c, c});
    ResultadoMulta r;
    if (fila && !fila->isNull(QStringLiteral("qt"))) {
        r.importe = fila->number(QStringLiteral("qt"));
    } else if (c >= 1 && m >= 1) {
        // No months late (or no posts) owe nothing by the table's design;
        // otherwise the table lacks the row.
        r.faltaFila = QStringLiteral("ATENCION: La tabla de multas Multa92 no tiene importe para %1 meses de atraso "
                                     "y %2 cargos docentes. Debe actualizar la tabla de multas.")
                          .arg(m)
                          .arg(c);
    }
    leidas.insert(clave, r);
    return r;
}

ResultadoMulta MultaRegimen1992(int cargos, int mes, int anio, const QDate& fechaPresentacion, bool entregadaMensual,
                                qint32 nuUnidad, const QDate& fechaPago)
{
    // Stays 0 for a period that neither branch covers, such as a 1996 month code above 12.
    qint64 meses = 0;
    const bool fin1996 = anio == 1996 && mes >= 10 && mes <= 12;
    if ((anio >= 1992 && anio <= 1995) || (anio == 1996 && mes <= 9) || (fin1996 && !entregadaMensual)) {
        // Late filing.
        meses = MesesEntre(VencimientoPresentacion(mes, anio, nuUnidad), fechaPresentacion);
    } else if ((fin1996 && entregadaMensual) || (anio >= 1997 && anio <= 1999)) {
        // Late payment: up to the later of the first payment and the filing.
        const QDate primera = PrimeraFechaPago(mes, anio, nuUnidad, fechaPago);
        // The months count up to whichever came later, the first payment or the filing.
        const QDate hasta = primera > fechaPresentacion ? primera : fechaPresentacion;
        meses = MesesEntre(FechaVencimiento(mes, anio), hasta);
    }
    ResultadoMulta r;
    // The two ranges do not overlap, and a period before 01/1992 matches neither, giving 0 with no
    // notice.
    if (PeriodoEnRango(1, 1992, 9, 1997, mes, anio))
        r = MultaTabla92(1, meses, cargos);
    if (PeriodoEnRango(10, 1997, 10, 1999, mes, anio))
        r = MultaTabla92(2, meses, cargos);
    return r;
}

// The region of the school's district; ErrorCalculo when the school, its
// district or the district's region is missing.
QString RegionDeUnidad(qint32 nuUnidad)
{
    const QString falta = QStringLiteral("ERROR: El establecimiento no tiene distrito escolar o región asignados. "
                                         "No se puede calcular el vencimiento de presentación.");
    const auto ua = db().first(QStringLiteral("select cd_Dist_Esc from UnidadAportante where nu_unidad = ?"),
                               {nuUnidad});
    // No school row, or a Null or blank district, throws before the region is read.
    if (!ua || ua->isNull(QStringLiteral("cd_Dist_Esc")) || ua->text(QStringLiteral("cd_Dist_Esc")).trimmed().isEmpty())
        throw ErrorCalculo(falta);
    const auto de = db().first(QStringLiteral("select \"Ds-Region\" from DistritoEscolar where cd = ?"),
                               {ua->integer(QStringLiteral("cd_Dist_Esc"))});
    // Unlike the district, the region is not trimmed: only an empty text throws.
    if (!de || de->text(QStringLiteral("Ds-Region")).isEmpty())
        throw ErrorCalculo(falta);
    return de->text(QStringLiteral("Ds-Region"));
}

bool RegionNumerada(const QString& region)
{
    // The comparison is upper-cased, so "iii" counts as numbered.
    const QString r = region.toUpper();
    return r == QLatin1String("I") || r == QLatin1String("II") || r == QLatin1String("III") ||
           r == QLatin1String("IV") || r == QLatin1String("V");
}

QDate VencimientoPresentacionSegunCodigo(int mes, int anio, qint32 nuUnidad)
{
    const bool enRegion = RegionNumerada(RegionDeUnidad(nuUnidad));
    int dia = 0;
    // Up to 1996 the day depends on the region; from 1997 dia stays 0, and the date comes from
    // FechaVencimiento instead.
    if ((anio >= 1992 && anio <= 1994) || (anio == 1995 && mes <= 8))
        dia = enRegion ? 15 : 20;
    else if ((anio == 1995 && mes >= 9) || anio == 1996)
        dia = enRegion ? 25 : (mes == 1 ? 28 : 30);

    // Stays empty before 1992, and from 2002 for month codes above 14.
    QDate fecha = emptyDate();
    if (anio >= 1997 && anio <= 2001) {
        fecha = FechaVencimiento(mes >= 1 && mes <= 6 ? 20 : 21, anio);
    } else if (anio >= 2002) {
        // From 2002, codes 13 and 14 join the second and third blocks.
        if (mes >= 1 && mes <= 4)
            fecha = FechaVencimiento(15, anio);
        else if ((mes >= 5 && mes <= 8) || mes == 13)
            fecha = FechaVencimiento(16, anio);
        else if ((mes >= 9 && mes <= 12) || mes == 14)
            fecha = FechaVencimiento(17, anio);
    }
    if (dia == 0)
        return fecha;

    // December rolls over to January of the next year. In 1996, outside a numbered region, month 1
    // gets day 28 and other months get day 30.
    const int mesSiguiente = mes == 12 ? 1 : mes + 1;
    const int anioSiguiente = mes == 12 ? anio + 1 : anio;
    const QDate d(anioSiguiente, MesDeCodigo(mesSiguiente), dia);
    // A day that the month lacks, such as 30 in a short month, throws instead of rolling over.
    if (!d.isValid())
        throw ErrorCalculo(QStringLiteral("ERROR: No se puede calcular el vencimiento de presentación del mes %1 "
                                          "del año %2.")
                               .arg(mes)
                               .arg(anio));
    return d;
}

}  // namespace

qint64 MesesEntre(const QDate& d1, const QDate& d2)
{
    // Only the year and month count: 31/01 to 01/03 is 2, and 15/03 back to 31/01 is -2.
    return 12 * (static_cast<qint64>(d2.year()) - d1.year()) + (d2.month() - d1.month());
}

QDate PrimeraFechaPago(int mes, int anio, qint32 nuUnidad, const QDate& porDefecto)
{
    // The rows come by payment date: the first with one holds the earliest.
    for (const FilaObligacion& f : *FilasObligacion(nuUnidad, mes, anio))
        if (f.conFechaPago())
            return f.fechaPago.isValid() ? f.fechaPago : porDefecto;
    return porDefecto;
}

QDate VencimientoPresentacion(int mes, int anio, qint32 nuUnidad)
{
    const QDate fecha = VencimientoPresentacionSegunCodigo(mes, anio, nuUnidad);
    const bool sac = EsCodigoSAC(mes);
    if (!sac)
        return fecha;
    // A SAC statement cannot be due before its own month ends: when the
    // code's date would be so (or there is none), take that of its calendar month.
    const int calendario = MesDeCodigo(mes);
    // The last day of the calendar month, e.g. 30 June. The recomputation passes that calendar
    // month to the plain computation, so the SAC rule is not applied again.
    const QDate finDelMes(anio, calendario, QDate(anio, calendario, 1).daysInMonth());
    if (isEmptyDate(fecha) || fecha < finDelMes)
        return VencimientoPresentacionSegunCodigo(calendario, anio, nuUnidad);
    return fecha;
}

bool VencimientoPresentacionValido(int mes, int anio, qint32 nuUnidad)
{
    try {
        // Only DbError is caught; any other exception still propagates.
        VencimientoPresentacion(mes, anio, nuUnidad);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

ResultadoMulta CalcularMultaConAviso(int mes, int anio, int cargos, qint32 nuUnidad, const QDate& fechaPresentacion,
                                     bool entregadaMensual, const QDate& fechaPago)
{
    // The order matters, because every period of the 2019 regime also passes the 1999 test.
    if (EsRegimen2019(mes, anio))
        return MultaPorCargos(QStringLiteral("MULTAS100"), cargos);
    if (EsRegimen1999(mes, anio))
        return MultaPorCargos(QStringLiteral("Multa99"), cargos);
    return MultaRegimen1992(cargos, mes, anio, fechaPresentacion, entregadaMensual, nuUnidad, fechaPago);
}

double CalcularMulta(int mes, int anio, int cargos, qint32 nuUnidad, const QDate& fechaPresentacion,
                     bool entregadaMensual, const QDate& fechaPago)
{
    // The notice of a table lacking the row is dropped here; CalcularMultaConAviso keeps it.
    return CalcularMultaConAviso(mes, anio, cargos, nuUnidad, fechaPresentacion, entregadaMensual, fechaPago).importe;
}

}  // namespace torven
