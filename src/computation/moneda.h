#pragma once
// One currency line of a payment: the currency, the amount paid in it and,
// once the payment processor has spread the lines over the debt, for each
// concept (interest, personal and employer contribution, fine) what was owed
// before the line (Devengado), what the line pays (Importe) and what is
// still owed after it (Saldo).
//
// The detail grids of the payment windows ask a line for its values by the
// getter's name (Valor).

#include <QString>
#include <QtGlobal>
#include <optional>

namespace torven {

class moneda {
public:
    quint8 GetCdMoneda() const { return CdMoneda; }
    void SetCdMoneda(quint8 cod) { CdMoneda = cod; }
    QString GetDsMoneda() const { return DsMoneda; }
    void SetDsMoneda(const QString& ds) { DsMoneda = ds; }
    QString GetCuenta() const { return Cuenta; }
    void SetCuenta(const QString& ds) { Cuenta = ds; }
    double GetImporte() const { return Importe; }
    void SetImporte(double impo) { Importe = impo; }
    double GetSaldoPersonal() const { return SaldoPersonal; }
    void SetSaldoPersonal(double impo) { SaldoPersonal = impo; }
    double GetSaldoPatronal() const { return SaldoPatronal; }
    void SetSaldoPatronal(double impo) { SaldoPatronal = impo; }
    double GetImportePersonal() const { return ImportePersonal; }
    void SetImportePersonal(double impo) { ImportePersonal = impo; }
    double GetImportePatronal() const { return ImportePatronal; }
    void SetImportePatronal(double impo) { ImportePatronal = impo; }
    // The interest owed before the line, at most two decimals.
    double GetDevengadoInteres() const;
    void SetDevengadoInteres(double impo) { DevengadoInteres = impo; }
    double GetImporteInteres() const { return ImporteInteres; }
    void SetImporteInteres(double impo) { ImporteInteres = impo; }
    double GetSaldoInteres() const { return SaldoInteres; }
    void SetSaldoInteres(double impo) { SaldoInteres = impo; }
    double GetDevengadoPersonal() const { return DevengadoPersonal; }
    void SetDevengadoPersonal(double impo) { DevengadoPersonal = impo; }
    double GetDevengadoPatronal() const { return DevengadoPatronal; }
    void SetDevengadoPatronal(double impo) { DevengadoPatronal = impo; }
    double GetDevengadoMulta() const { return DevengadoMulta; }
    void SetDevengadoMulta(double impo) { DevengadoMulta = impo; }
    double GetImporteMulta() const { return ImporteMulta; }
    void SetImporteMulta(double impo) { ImporteMulta = impo; }
    double GetSaldoMulta() const { return SaldoMulta; }
    void SetSaldoMulta(double impo) { SaldoMulta = impo; }
    double GetMulta() const { return Multa; }
    void SetMulta(double impo) { Multa = impo; }

    // The amount a getter gives, asked by its name ("GetImporteInteres"...);
    // nothing for a name that is not an amount getter of the line.
    std::optional<double> Valor(const QString& getter) const;
    // The text a getter gives: GetDsMoneda, GetCuenta, or an amount getter's
    // value as a number; nothing for an unknown name.
    std::optional<QString> Texto(const QString& getter) const;

private:
    double DevengadoInteres = 0;
    double DevengadoPatronal = 0;
    double ImportePersonal = 0;
    double ImportePatronal = 0;
    double SaldoPersonal = 0;
    double SaldoPatronal = 0;
    double ImporteInteres = 0;
    double DevengadoPersonal = 0;
    double SaldoInteres = 0;
    double Importe = 0;
    quint8 CdMoneda = 0;
    QString DsMoneda;
    QString Cuenta;
    double Multa = 0;
    double DevengadoMulta = 0;
    double ImporteMulta = 0;
    double SaldoMulta = 0;
};

}  // namespace torven
