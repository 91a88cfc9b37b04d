#pragma once
// Rounding on the decimal value a person reads.
//
// A double such as 1.005 is stored as 1.00499999999999989...; rounding its
// binary value would give 1.00.  These helpers round the number's shortest
// decimal text instead (the digits that print back to the same double), so
// 1.005 rounds to 1.01, as the person who typed it expects.

#include <string>

namespace torven {

// Shortest decimal text that reads back as x, in plain notation
// ("1.005", "-0.5", "120000", "0.0001").  No exponent.
std::string shortestDecimal(double x);

// x rounded to `places` decimals (0..15), halves away from zero, on its
// shortest decimal text.
double roundHalfAway(double x, int places);

}  // namespace torven
