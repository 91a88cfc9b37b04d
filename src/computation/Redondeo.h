#pragma once
// The roundings of money and coefficients.  Each rounds the decimal value a
// person reads, not its binary value: the number is first taken to 15
// significant digits (so the tail that binary arithmetic leaves, as in
// 0.01 - 100.005 = -99.99499999999999, is gone), then its decimal text is
// rounded.  So 1.005 is taken as 1.005 and not as 1.00499999...

namespace torven {

// x to 15 significant digits: the decimal value a person reads.
double ValorLeido(double x);

// Two decimals, halves away from zero ("#0.##", "0.##", "####0.00" read back).
double RedondearDosDecimales(double x);

// An interest coefficient: four decimals, halves away from zero ("0.####").
double RedondearCoeficiente(double x);

// The 0.6 step at n decimals, used for interest amounts: the value is cut to
// n decimals and goes one unit up only when the dropped fraction of that
// unit is 0.6 or more (12.30615 -> 12.31, 12.505 -> 12.50,
// 300.59999999999997 -> 300.60).  A negative value is cut toward zero.
double RedondearPasoSeis(double x, int decimales);

}  // namespace torven
