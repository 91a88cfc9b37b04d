/*
 * Turns typed text into numbers and numbers into shown text, with "," as the decimal comma and no
 * locale lookups. Two parsers do the reading. ValorNumericoInicial takes the leading point-decimal
 * number and feeds EnteroInicial and FormatearNumero. LeerNumeroRegional reads the whole text with
 * grouping and a decimal comma, and backs the Texto*, Es*, TieneDecimales and FormatoPorcentaje
 * routines. The two-decimal amount formatters go through alCentavo and FormatoImporte, so they
 * round alike and never write a negative zero.
 */
#include "shell/Numeros.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/DecimalText.h"
#include "platform/report/ReportRenderer.h"

namespace torven {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Callers pass text built from digits, one point and an optional exponent; when from_chars reads
// nothing, v keeps its 0.
double parsePlain(const std::string& text)
{
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// The amount to the cent as a shown amount reads it: halves away from zero on
// the decimal value, and a zero never negative (no "-0,00").
double alCentavo(double x)
{
    const double v = roundHalfAway(x, 2);
    // roundHalfAway can give -0.0 for a small negative such as -0.004; the equality with 0 catches
    // it and returns a positive zero.
    return v == 0 ? 0.0 : v;
}

}  // namespace

double ValorNumericoInicial(const QString& s)
{
    // Blanks are ignored wherever they stand, as the date boxes are read.
    std::string txt;
    int i = 0;
    const int n = s.size();
    // Blanks are skipped before the sign and between every character of the mantissa, so "- 1 2.5"
    // reads -12.5.
    auto skipBlanks = [&] {
        while (i < n && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t')))
            ++i;
    };
    skipBlanks();
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        if (s[i] == QLatin1Char('-'))
            txt += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    std::string mantissa;
    for (;; ++i) {
        skipBlanks();
        if (i >= n)
            break;
        const QChar c = s[i];
        if (isDigit(c)) {
            mantissa += static_cast<char>(c.unicode());
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            mantissa += '.';
            point = true;
        } else {
            break;
        }
    }
    // Without a digit there is no number, so a lone sign or "." gives 0.
    if (!digits)
        return 0.0;
    // An exponent continues the number only when digits follow it.
    std::string exponent;
    // Blanks are not skipped inside the exponent, so "2e 3" reads 2.
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        int j = i + 1;
        std::string e = "e";
        if (j < n && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+')))
            e += static_cast<char>(s[j++].unicode());
        bool expDigits = false;
        // The size cap keeps "e", the optional sign and the digits to six characters: at most five
        // exponent digits, or four after a sign, are read.
        while (j < n && isDigit(s[j]) && e.size() < 6) {
            e += static_cast<char>(s[j++].unicode());
            expDigits = true;
        }
        if (expDigits)
            exponent = e;
    }
    // from_chars needs a digit before the point and nothing dangling after it, so ".5" becomes
    // "0.5" and "3." becomes "3".
    if (mantissa.front() == '.')
        mantissa.insert(mantissa.begin(), '0');
    if (mantissa.back() == '.')
        mantissa.pop_back();
    const double v = parsePlain(mantissa + exponent);
    // The sign goes on after parsing, so "-.5e1" gives -5.
    return txt == "-" ? -v : v;
}

// The cast truncates toward zero: "-12.7" gives -12.
int EnteroInicial(const QString& s) { return static_cast<int>(ValorNumericoInicial(s)); }

std::optional<double> LeerNumeroRegional(const QString& input)
{
    const QString s = input.trimmed();
    int i = 0;
    const int n = s.size();
    bool neg = false;
    // Unlike ValorNumericoInicial, no blank may follow the sign or sit inside the number; trimmed
    // only removes the outer ones.
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        neg = s[i] == QLatin1Char('-');
        ++i;
    }
    // Integer part: digits, with "." only between groups of three digits.
    std::string intDigits;
    // groupLen counts the digits since the last "."; the first group may have one to three digits
    // and every later group exactly three. "1.234" passes, while "1234.567" fails and ".5" fails
    // on its empty first group.
    int groupLen = 0;
    bool grouped = false;
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (isDigit(c)) {
            intDigits += static_cast<char>(c.unicode());
            ++groupLen;
        } else if (c == QLatin1Char('.')) {
            if (groupLen == 0 || (grouped && groupLen != 3) || (!grouped && groupLen > 3))
                return std::nullopt;
            grouped = true;
            groupLen = 0;
        } else {
            break;
        }
    }
    // The loop never checks the last group, so it is checked here: "1.23" and "12.34" fail.
    if (grouped && groupLen != 3)
        return std::nullopt;
    std::string fracDigits;
    if (i < n && s[i] == QLatin1Char(',')) {
        for (++i; i < n && isDigit(s[i]); ++i)
            fracDigits += static_cast<char>(s[i].unicode());
    }
    // Any character left over fails the whole text, as does a sign or "," with no digits. ",5"
    // reads 0.5 and "5," reads 5.
    if (i != n || (intDigits.empty() && fracDigits.empty()))
        return std::nullopt;
    std::string text = (intDigits.empty() ? std::string("0") : intDigits);
    if (!fracDigits.empty())
        text += "." + fracDigits;
    const double v = parsePlain(text);
    if (!std::isfinite(v))
        return std::nullopt;
    return neg ? -v : v;
}

QString ComaAPunto(const QString& s)
{
    QString t = s.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

double TextoADouble(const QString& s)
{
    const QString t = s.trimmed();
    if (t.isEmpty() || t == QLatin1String(","))
        return 0.0;
    return LeerNumeroRegional(t).value_or(0.0);
}

double TextoADouble2(const QString& s) { return TextoADouble(s); }

qint32 TextoALong(const QString& s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return 0;
    const auto v = LeerNumeroRegional(t);
    if (!v)
        return 0;
    // floor rounds down, not toward zero, so "-1,5" gives -2; a value outside the qint32 range
    // gives 0 instead of wrapping.
    const double f = std::floor(*v);
    if (f < -2147483648.0 || f > 2147483647.0)
        return 0;
    return static_cast<qint32>(f);
}

bool EsNumero(const QString& s)
{
    const QString t = s.trimmed();
    return !t.isEmpty() && LeerNumeroRegional(t).has_value();
}

std::optional<bool> TieneDecimales(const QString& s)
{
    // LeerNumeroRegional trims the text itself, so blanks around it are allowed here.
    const auto v = LeerNumeroRegional(s);
    if (!v)
        return std::nullopt;
    return *v != std::trunc(*v);
}

bool NoEsCeroNiNegativo(const QString& s)
{
    const auto v = LeerNumeroRegional(s);
    if (!v)
        return true;
    // For example, 0,5 rounds to 0 and answers false, while 2,5 rounds to 2 and answers true.
    return std::nearbyint(*v) > 0;  // default rounding mode: halves to even
}

bool SoloDigitos(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return true;
}

bool EsDecimalValido(const QString& s, int enteros, int decimales)
{
    // There is no trimming and no sign: a blank or "-" fails the digit loops. Lengths are checked
    // first, so "123,4" with enteros 2 fails before any character is looked at.
    const int comma = s.indexOf(QLatin1Char(','));
    const QString intPart = comma < 0 ? s : s.left(comma);
    const QString decPart = comma < 0 ? QString() : s.mid(comma + 1);
    if (intPart.size() > enteros || decPart.size() > decimales)
        return false;
    for (QChar c : intPart)
        if (!isDigit(c))
            return false;
    for (QChar c : decPart)
        if (!isDigit(c))
            return false;  // a second "," lands here
    return true;
}

QString FormatoImporte(double x)
{
    // alCentavo has already rounded, so the 'f' format only pads to two decimals; QString::number
    // writes "." without grouping, and the replace turns it into the comma.
    QString s = QString::number(alCentavo(x), 'f', 2);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString FormatoImporteVacioSiCero(double x) { return alCentavo(x) == 0 ? QString() : FormatoImporte(x); }

QString FormatoImporteVacioSiNoPositivo(double x) { return alCentavo(x) > 0 ? FormatoImporte(x) : QString(); }

QString FormatoPorcentaje(const QString& porcentaje)
{
    const auto n = LeerNumeroRegional(porcentaje.trimmed());
    // The text is trimmed only for reading; a non-number comes back untouched, blanks included.
    return n ? FormatoImporte(*n) : porcentaje;
}

QString FormatoPesos(double x) { return QStringLiteral("$ ") + FormatoImporte(x); }

QString FormatoImporteSinCero(double x)
{
    QString s = FormatoImporte(x);
    // Only the integer zero is removed: "0,50" becomes ",50" and "-0,50" becomes "-,50".
    if (s.startsWith(QLatin1String("0,")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0,")))
        s.remove(1, 1);
    return s;
}

QString FormatoCoeficiente(double x) { return report::amountText(x, 4); }

// The 'g' format switches to exponent form for very large or very small values: 1e20 gives
// "1e+20".
QString NumeroConComa(double v) { return QString::number(v, 'g', 15).replace('.', ','); }

QString TextoDeNumero(double x)
{
    QString s = QString::fromStdString(shortestDecimal(x));
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString FormatearNumero(const QString& valor, int decimales, bool exponente)
{
    // A negative count writes no decimals, and more than 15 are cut to 15.
    const int places = std::clamp(decimales, 0, 15);
    double x = ValorNumericoInicial(valor);
    QString body;
    double shown = 0;
    // The exponent form needs a non-zero finite value. Zero, infinities and NaN fall to the plain
    // branch, which still appends "E+00" when the exponent form was asked for.
    if (exponente && places >= 1 && x != 0 && std::isfinite(x)) {
        int exp = static_cast<int>(std::floor(std::log10(std::fabs(x))));
        // Rounding can push the mantissa to 10. With 9.996 and 2 places, exponent 0 gives 10.00,
        // so the exponent goes to 1 and the mantissa is recomputed as 1.00, written "1,00E+01".
        double mant = roundHalfAway(x / std::pow(10.0, exp), places);
        if (std::fabs(mant) >= 10.0) {
            ++exp;
            mant = roundHalfAway(x / std::pow(10.0, exp), places);
        }
        shown = mant;
        // The exponent gets at least two digits and its own sign: 0.00123 with 2 places gives
        // "1,23E-03".
        const QString e = QString::number(std::abs(exp)).rightJustified(2, QLatin1Char('0'));
        body = QString::number(mant, 'f', places) + (exp < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + e;
    } else {
        shown = roundHalfAway(x, places);
        if (shown == 0)
            shown = 0;  // no "-0"
        body = QString::number(shown, 'f', places);
        if (exponente && places >= 1)
            body += QStringLiteral("E+00");
    }
    body.replace(QLatin1Char('.'), QLatin1Char(','));
    // A minus left on a written zero is dropped.
    if (body.startsWith(QLatin1Char('-')) && shown == 0)
        body.remove(0, 1);
    // Only a positive written value gets the blank; zero and negatives get none.
    return shown > 0 ? QLatin1Char(' ') + body : body;
}

QString AgregarNumero4(const QString& texto, int numero)
{
    // Widening to qint64 lets std::abs take the most negative int. The sign goes before the zero
    // padding, so ("A", -12) gives "A-0012", and wider numbers are not cut: ("A", 12345) gives
    // "A12345".
    const QString digits = QString::number(std::abs(static_cast<qint64>(numero))).rightJustified(4, QLatin1Char('0'));
    return texto + (numero < 0 ? QStringLiteral("-") : QString()) + digits;
}

bool EsEmailValido(const QString& s)
{
    if (s.trimmed().isEmpty())
        return false;
    // "@" and "." may stand anywhere and in any order; only their presence is checked.
    if (!s.contains(QLatin1Char('@')) || !s.contains(QLatin1Char('.')))
        return false;
    static const QString forbidden = QStringLiteral("#!$%&/(){}[]\\\u00BF=?+*|\u00AC;,:\u00A8^<>\u00A1");
    for (QChar c : s) {
        // isSpace also refuses tabs and other whitespace inside the text, not only the outer
        // blanks.
        if (c.isSpace() || forbidden.contains(c))
            return false;
    }
    return true;
}

bool EntreValores(const QVariant& x, const QVariant& low, const QVariant& high)
{
    if (x.isNull() || low.isNull() || high.isNull())
        return false;
    // Both bounds are inclusive; values QVariant::compare cannot order give Unordered, which fails
    // both tests.
    const QPartialOrdering a = QVariant::compare(low, x);
    const QPartialOrdering b = QVariant::compare(x, high);
    const bool lowOk = a == QPartialOrdering::Less || a == QPartialOrdering::Equivalent;
    const bool highOk = b == QPartialOrdering::Less || b == QPartialOrdering::Equivalent;
    return lowOk && highOk;
}

}  // namespace torven
