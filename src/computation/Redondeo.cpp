/*
 * Rounds money and coefficients by their decimal reading rather than their binary value.
 * ValorLeido writes a double as 14-digit scientific text, which is 15 significant digits, and
 * reads it back. The two half-away roundings hand that value to roundHalfAway. RedondearPasoSeis
 * instead cuts the decimal text of that value by hand and carries a step up through the digit
 * string.
 */
#include "computation/Redondeo.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/DecimalText.h"

namespace torven {

double ValorLeido(double x)
{
    // Infinities, NaN and both signed zeros are returned as they come, so neither the text round
    // trip nor the rounding below ever sees them.
    if (!std::isfinite(x) || x == 0)
        return x;
    char buf[64];
    // Precision 14 in scientific form means one digit before the point and 14 after it, so 15
    // significant digits; 64 characters hold any double written this way.
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    double v = 0;
    std::from_chars(buf, res.ptr, v);
    return v;
}

double RedondearDosDecimales(double x)
{
    return roundHalfAway(ValorLeido(x), 2);
}

double RedondearCoeficiente(double x)
{
    return roundHalfAway(ValorLeido(x), 4);
}

double RedondearPasoSeis(double x, int decimales)
{
    if (!std::isfinite(x))
        return x;
    // The number of decimals is clamped to 0..15.
    if (decimales < 0)
        decimales = 0;
    if (decimales > 15)
        decimales = 15;
    // The sign is split off and the text is cut at the point, so the digit work below only ever
    // handles a non-negative integer part and a fraction.
    std::string s = shortestDecimal(ValorLeido(x));
    bool negativo = false;
    if (!s.empty() && s[0] == '-') {
        negativo = true;
        s.erase(0, 1);
    }
    std::string entera = s, fraccion;
    const auto punto = s.find('.');
    if (punto != std::string::npos) {
        entera = s.substr(0, punto);
        fraccion = s.substr(punto + 1);
    }
    const auto n = static_cast<size_t>(decimales);
    if (fraccion.size() <= n)
        return ValorLeido(x);  // nothing is dropped
    // The dropped fraction of a unit is 0.6 or more exactly when its first
    // digit is 6 or more.  A negative value never steps up (cut toward zero).
    const bool sube = !negativo && fraccion[n] >= '6';
    std::string digitos = entera + fraccion.substr(0, n);
    // The carry runs left over nines. For 9.996 at 2 decimals the digits are "999" and the dropped
    // digit is 6; every 9 turns to 0 and i falls below 0, so a 1 goes in front, giving "1000" and
    // then 10.00.
    if (sube) {
        int i = static_cast<int>(digitos.size()) - 1;
        while (i >= 0) {
            char& c = digitos[static_cast<size_t>(i)];
            if (c == '9') {
                c = '0';
                --i;
            } else {
                ++c;
                break;
            }
        }
        if (i < 0)
            digitos.insert(digitos.begin(), '1');
    }
    // The point is put back n digits from the right, since joining the integer part and the kept
    // fraction removed it.
    if (n > 0)
        digitos.insert(digitos.size() - n, ".");
    double v = 0;
    std::from_chars(digitos.data(), digitos.data() + digitos.size(), v);
    // A zero result comes back as plain 0.0, so a negative value cut to nothing does not return as
    // -0.
    if (v == 0)
        return 0.0;
    return negativo ? -v : v;
}

}  // namespace torven
