#pragma once
// Late-payment interest from the table of daily indices, and the order in
// which a payment is applied to a debt.
//
// Interest: the coefficient of a period comes from the indices of its two
// ends.  Up to the cut-off day 31/10/1997 the table holds a ratio series (the
// coefficient is the ratio of the two values less one); after it, a
// difference series (the coefficient is the difference).  A period that
// spans the cut-off chains the two: the ratio part ends at 425.7213, the
// ratio series' value of the cut-off day.
//
// Imputation: a payment towards a sworn statement goes to interest, then to
// the personal contribution, then to the employer contribution; a payment
// towards a plan instalment goes to interest, then to capital.  Balances are
// the caller's and are changed in place.

#include <QDate>

namespace torven {

struct ResultadoInteres {
    double interes = 0;      // pesos, two decimals at most
    double coeficiente = 0;  // four decimals at most
};

// The day that ends the ratio series, and the series' value on that day.
QDate FechaCorteIndice();
constexpr double kIndiceCorte = 425.7213;

// The index of one day.  Throws ErrorCalculo when the table has no row for
// the day or its value is 0 or empty.
double LeerIndice(const QDate& dia);

// The interest that `importe` earns from `anterior` to `posterior` (the later
// date first).  A reversed period (the later date before the earlier one)
// earns nothing and reads no index.  Throws ErrorCalculo (nothing computed)
// when a needed index is missing or 0.
ResultadoInteres CalcularInteres(const QDate& posterior, const QDate& anterior, double importe);

// The same computation, with its results written into the last two arguments.
// On error nothing is written.
void CalcularInteresPlan(const QDate& posterior, const QDate& anterior, double importe, double& interes,
                         double& coeficiente);

// Applies `importe` to interest, personal and employer balances in that
// order; what is left after the employer balance is dropped.
void ImputarPago(double& saldoInteres, double& saldoPersonal, double& saldoPatronal, double importe);

// As ImputarPago; `excedente` receives what is left after the employer
// balance (0 or more) when the payment reached and covered it, otherwise -1.
void ImputarPagoConExcedente(double& saldoInteres, double& saldoPersonal, double& saldoPatronal, double importe,
                             double& excedente);

// Adds to the interest balance the interest that personal + employer
// balances earn from `anterior` to `posterior`, then imputes `importe` as
// ImputarPago.  On an interest error no balance changes.
void ImputarPagoConInteres(const QDate& posterior, const QDate& anterior, double& saldoPersonal,
                           double& saldoPatronal, double& saldoInteres, double importe);

// Applies `importe` to the interest, then the capital balance of a plan
// instalment; any remainder is dropped.
void ImputarPagoCuota(double& saldoInteres, double& saldoCapital, double importe);

// A declared contribution is accepted within 0.50 (inclusive) of 16 %
// (personal) or 12 % (employer) of the declared remunerations.
bool ControlAportePersonal(double aportePersonal, double remuneraciones);
bool ControlAportePatronal(double contribucionPatronal, double remuneraciones);

}  // namespace torven
