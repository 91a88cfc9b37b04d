/*
 * Produces the decimal text of a double in plain notation and rounds a double half away from zero
 * on that text rather than on its binary value. shortestDecimal takes the shortest round-trip text
 * from std::to_chars and, when it has an exponent, moves the decimal point by hand. roundHalfAway
 * rounds that text digit by digit with a carry and parses the result back.
 */
#include "platform/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace torven {

std::string shortestDecimal(double x)
{
    // NaN and the infinities have no digits to expand, so they come back as "0".
    if (!std::isfinite(x))
        return "0";
    char buf[64];
    // With a format but no precision, to_chars gives the shortest text that reads back as x. The
    // general format may still use an exponent, as in "1e-05".
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general);
    std::string s(buf, res.ptr);
    const auto e = s.find('e');
    if (e == std::string::npos)
        return s;
    // Expand the exponent form into plain digits.
    const int exp = std::atoi(s.c_str() + e + 1);
    std::string mant = s.substr(0, e);
    bool neg = false;
    if (!mant.empty() && mant[0] == '-') {
        neg = true;
        mant.erase(0, 1);
    }
    std::string digits;
    int pointPos = 0;  // digits before the point in mant
    const auto dot = mant.find('.');
    if (dot == std::string::npos) {
        digits = mant;
        pointPos = static_cast<int>(mant.size());
    } else {
        digits = mant.substr(0, dot) + mant.substr(dot + 1);
        pointPos = static_cast<int>(dot);
    }
    // pointPos becomes the number of digits before the point once the exponent is applied. For
    // "1e-05" it is 1 - 5 = -4, so the first branch gives "0." + "0000" + "1" = "0.00001".
    pointPos += exp;
    std::string out;
    if (pointPos <= 0) {
        out = "0." + std::string(static_cast<size_t>(-pointPos), '0') + digits;
    } else if (pointPos >= static_cast<int>(digits.size())) {
        // A point at or past the last digit means a whole number, padded with zeros. For
        // "1.2e+20", "12" gets 19 zeros.
        out = digits + std::string(static_cast<size_t>(pointPos) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(pointPos)) + "." + digits.substr(static_cast<size_t>(pointPos));
    }
    return neg ? "-" + out : out;
}

double roundHalfAway(double x, int places)
{
    if (!std::isfinite(x))
        return x;
    if (places < 0)
        places = 0;
    if (places > 15)
        places = 15;
    // Works on the text, so 1.005 (stored just below it) is seen as the digits "1.005".
    std::string s = shortestDecimal(x);
    bool neg = false;
    if (!s.empty() && s[0] == '-') {
        neg = true;
        s.erase(0, 1);
    }
    std::string intPart = s, frac;
    const auto dot = s.find('.');
    if (dot != std::string::npos) {
        intPart = s.substr(0, dot);
        frac = s.substr(dot + 1);
    }
    // The text already has no more decimals than asked for, so x is returned untouched.
    if (static_cast<int>(frac.size()) <= places)
        return x;  // already exact at this precision
    // Only the first dropped digit decides, so ties and anything above them go away from zero on
    // the magnitude. The sign is put back at the end.
    const bool up = frac[static_cast<size_t>(places)] >= '5';
    std::string kept = intPart + frac.substr(0, static_cast<size_t>(places));
    // The carry runs leftwards through the 9s. For 9.95 to 1 place, kept is "99", both digits
    // become '0', i drops below 0, and a leading '1' gives "100", then "10.0", which is 10.
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++kept[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    std::string text = kept;
    if (places > 0)
        text.insert(text.size() - static_cast<size_t>(places), ".");
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return neg ? -v : v;
}

}  // namespace torven
