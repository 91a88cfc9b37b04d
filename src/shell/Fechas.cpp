/*
 * Turns day, month and year texts into QDate values and checks them against the years the windows
 * accept. It also gives month lengths, period ranges and the dd/MM/yyyy display text. The validity
 * checks and TextoAFecha all go through FechaDeDiaMesAnio, while ArmarFecha and FechaDeValores
 * build from whole numbers and fall back to the empty date.
 */
#include "shell/Fechas.h"

#include "platform/Database.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

// Whole digits of one part of a date text; -1 when it is not whole digits.
int partValue(const QString& part, int maxDigits)
{
    const QString t = part.trimmed();
    if (t.isEmpty() || t.size() > maxDigits || !SoloDigitos(t))
        return -1;
    return t.toInt();
}

}  // namespace

std::optional<QDate> FechaDeDiaMesAnio(const QString& dia, const QString& mes, const QString& anio)
{
    const int d = partValue(dia, 2);
    const int m = partValue(mes, 2);
    const QString y = anio.trimmed();
    int a = partValue(y, 4);
    if (d < 1 || m < 1 || a < 0)
        return std::nullopt;
    // Only a year typed with one or two digits is widened: "29" becomes 2029 and "30" becomes
    // 1930.
    if (y.size() <= 2)
        a += a < 30 ? 2000 : 1900;
    // A three- or four-digit year under 100, such as "099", is refused; a widened year is always
    // 1930 or later.
    if (a < 100)
        return std::nullopt;
    const QDate date(a, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool EsFechaValida(const QString& dia, const QString& mes, const QString& anio)
{
    const double m = ValorNumericoInicial(mes);
    const double a = ValorNumericoInicial(anio);
    // The bounds apply to the year text's own leading value, before any widening, so "05" (value
    // 5) fails here although FechaDeDiaMesAnio accepts it.
    if (m < 1 || m > 12 || a <= 1900 || a >= 2100)
        return false;
    return FechaDeDiaMesAnio(dia, mes, anio).has_value();
}

bool EsFechaInvalida(const QString& dia, const QString& mes, const QString& anio)
{
    const double m = ValorNumericoInicial(mes);
    const double a = ValorNumericoInicial(anio);
    if (m < 1 || m > 12 || a < 1900 || a >= 2100)
        return true;
    return !FechaDeDiaMesAnio(dia, mes, anio).has_value();
}

bool EsFechaValidaValor(const QDate& d)
{
    return d.isValid() && d.year() >= 1901 && d.year() <= 2099;
}

QDate ArmarFecha(int anio, int mes, int dia)
{
    // Out-of-range years and impossible days give the empty date, never an invalid QDate.
    if (anio < 100 || anio > 9999)
        return emptyDate();
    const QDate d(anio, mes, dia);
    return d.isValid() ? d : emptyDate();
}

QDate FechaDeValores(const QString& dia, const QString& mes, const QString& anio)
{
    return ArmarFecha(EnteroInicial(anio), EnteroInicial(mes), EnteroInicial(dia));
}

bool EsBisiesto(int anio) { return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0; }

int DiasDelMes(int mes, int anio)
{
    switch (mes) {
    case 2: return EsBisiesto(anio) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return 31;
    default: return 0;
    }
}

QDate FechaCero() { return emptyDate(); }

QDate TextoAFecha(const QString& texto)
{
    const QStringList parts = texto.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    // A text without exactly three slash-separated parts, or with parts FechaDeDiaMesAnio refuses,
    // gives a null QDate rather than the empty date.
    return FechaDeDiaMesAnio(parts[0], parts[1], parts[2]).value_or(QDate());
}

bool PeriodoEnRango(int mes1, int anio1, int mes2, int anio2, int mes, int anio)
{
    // With the range 10/2010 to 3/2012: 11/2010 passes as the first year, 2/2011 as a middle year,
    // and 4/2012 fails as the last year.
    if (anio == anio1 && anio == anio2)
        return mes1 <= mes && mes <= mes2;
    if (anio == anio1)
        return mes >= mes1 && mes <= 12;
    if (anio == anio2)
        return mes >= 1 && mes <= mes2;
    if (anio < anio1)
        return false;
    return anio <= anio2;
}

QString TextoFecha(const QDate& d)
{
    return d.isValid() && !isEmptyDate(d) ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace torven
