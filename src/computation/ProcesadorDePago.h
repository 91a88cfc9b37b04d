#pragma once
// What a school owes for one obligation at the payment date of its current
// declaration (Asignar_Saldo), and how a payment split over currency lines
// pays it (Asignar_Importes): interest first, then the personal, then the
// employer contribution, with the fine apart.
//
// The processor keeps the debt before the payment (the getters ending in 1)
// and the balances after the lines (the plain getters).  Make a new
// processor for every computation.
//
// A missing index row, due date or region stops Asignar_Saldo with a
// DbError (ErrorCalculo): the window shows its text and nothing is computed.

#include <QString>
#include <vector>

#include "computation/moneda.h"

namespace torven {

class declaracionjurada;

class ProcesadorDePago {
public:
    void SetIndicSaldoFavorMulta(bool x) { IndicSaldoFavorMulta = x; }
    bool GetIndicSaldoFavorMulta() const { return IndicSaldoFavorMulta; }
    // A notice for the user about the computation (a fine table lacking the
    // row the fine needs); empty when there is nothing to tell.
    QString getMensajeProcesador() const { return MensajeProcesador; }
    double GetSafResto() const { return SafResto; }
    double GetCoeficienteInteres() const { return CoeficienteInteres; }
    void SetCoeficienteInteres(double x) { CoeficienteInteres = x; }
    double GetSaldoInteres() const { return SaldoInteres; }
    double GetSaldoInteres1() const { return SaldoInteres1; }
    void SetSaldoInteres(double saldoi) { SaldoInteres = saldoi; }
    double GetSaldoPersonal() const { return SaldoPersonal; }
    double GetSaldoPersonal1() const { return SaldoPersonal1; }
    void SetSaldoPersonal(double saldoap) { SaldoPersonal = saldoap; }
    double GetSaldoPatronal() const { return SaldoPatronal; }
    double GetSaldoPatronal1() const { return SaldoPatronal1; }
    void SetSaldoPatronal(double saldocp) { SaldoPatronal = saldocp; }
    // Personal + interest + employer balance, two decimals.
    double GetSaldoAdeudado_InteresesYAportes() const;
    // The four amounts owed before the payment, added (not rounded).
    double getSaldoDevengado() const;
    // Personal + interest + employer + fine balance, two decimals.
    double GetSaldoAdeudado() const;
    // Employer + interest + personal balance, not rounded.
    double GetSaldoAdeudadoInteresYAportes() const;
    // Employer + personal balance, two decimals.
    double GetSaldoCapital() const;
    // The fine balance, two decimals.
    double SaldoAdeudadoMulta() const;
    qint32 GetMaximoMontoBonos() const { return MaximoBonos; }
    // 0 a fine was charged; 1 no rule charged one; -1 the fine is excluded.
    int getMultaEstado() const;

    // The debt of `dj` at its payment date.  `importe_multa_manual` is a fine
    // typed by the user (ignored when 0 or less); `err_saf`, when given,
    // receives the credit-balance message of a first declaration.
    void Asignar_Saldo(const declaracionjurada& dj, bool imputa_prox_pago, qint64 importe_multa_manual = 0,
                       QString* err_saf = nullptr);
    // Spreads the lines, in order, over the balances; fills every line.
    void Asignar_Importes(std::vector<moneda>& col, const declaracionjurada* dj, int tipo_multa,
                          double mon_mul_ingres = 0);

    void SetSaldoMulta(double impo) { SaldoMulta = impo; }
    double GetSaldoMulta() const { return SaldoMulta; }
    double GetSaldoMulta1() const { return SaldoMulta1; }
    double GetMulta() const { return Multa; }
    void SetMulta(double impo_multa) { Multa = impo_multa; }
    // A new processor with the same interest, personal and employer balances.
    ProcesadorDePago Clone() const;

    // The credit-balance message of a first declaration.
    static QString MensajeSaldoAFavor();

private:
    void Instantanea();

    double SaldoInteres = 0;
    double SaldoPersonal = 0;
    double SaldoPatronal = 0;
    double BaseInteres = 0;
    qint32 MaximoBonos = 0;
    double CoeficienteInteres = 0;
    double SaldoMulta = 0;
    double SafResto = 0;
    bool multa_calculada = false;
    bool sin_multa_declarada = false;
    double Multa = 0;
    QString MensajeProcesador;
    double SaldoPersonal1 = 0;
    double SaldoPatronal1 = 0;
    double SaldoInteres1 = 0;
    double SaldoMulta1 = 0;
    bool IndicSaldoFavorMulta = false;
};

}  // namespace torven
