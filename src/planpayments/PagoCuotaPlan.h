#pragma once
// The payment of one plan instalment as its payment-detail window works it
// out (DetallePagoPlan): whether it is paid on time, the late-payment
// interest from the daily indices, the partial payments over means of
// payment (each applied to interest first, then capital), the checks of one
// amount, the bar-code number of a partial and the rows of the two grids.
//
// Amounts are compared in cents, so an amount equal to what is owed is never
// refused by a binary remainder.  Nothing here touches a widget.

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace torven {

class PagoPlan;
class declaracionjurada;

// The largest amount of one partial payment: the width of the amount-paid
// field of the instalment's bar-code number.
constexpr double kImporteMaximoCuota = 99999999.99;

// How a grid row is drawn.
enum class EstiloFilaPlan {
    Comun,      // plain
    Gris,       // bold on light grey
    Titulo,     // green, centred, on light grey (first cell only)
    Interes,    // a partial's interest row (small font)
    Total,      // a partial's total row (light red)
    Separador,  // the grey line after a partial
};

struct FilaGrillaPlan {
    QStringList celdas;   // column 1 onwards
    EstiloFilaPlan estilo = EstiloFilaPlan::Comun;
};

// The field a refused amount points at.
enum class CampoPagoPlan { Ninguno, Medio, Banco, Cheque, Importe };

// What the user chose and typed for one partial payment.
struct EntradaParcial {
    bool medioElegido = false;
    qint32 cdMedio = 0;
    bool bancoHabilitado = false;
    QString banco;
    bool chequeHabilitado = false;
    QString cheque;
    QString importe;      // the amount box
};

class PagoCuotaPlan {
public:
    // The instalment record handed over (shared, not copied: the load writes
    // its term and its whole interest owed) and the convenio range key.
    PagoCuotaPlan(std::shared_ptr<PagoPlan> pago, qint64 idConvenio);

    // The term, the interest and the balances.  Throws DbError; an interest
    // that cannot be worked out (an index row missing or 0) throws
    // ErrorCalculo whose text is the "intereses desactualizados" message, and
    // nothing of the record changes then.
    void Cargar();

    // The checks of one amount before it is added: the means, the bank and
    // cheque when their boxes are open, a number, not more than is owed, not
    // above kImporteMaximoCuota.  `entrada.importe` empty becomes "0".
    bool ValidarDatos(EntradaParcial& entrada, QString& msg, CampoPagoPlan& foco) const;

    // Adds a partial payment of the amount typed (already checked).
    void Agregar(const EntradaParcial& entrada);
    // Takes the last partial back; false when there is none.
    bool Quitar();

    // The bar-code number of a partial for the school of `dec`.  Throws
    // VoucherError when a field does not fit its place.
    QString ArmarCodigoDeBarra(const declaracionjurada& dec, const PagoPlan& parcial) const;

    // The balances grid (as at load) and the partial payments grid.
    std::vector<FilaGrillaPlan> FilasSaldos() const;
    std::vector<FilaGrillaPlan> FilasPagosParciales() const;

    // The amount proposed at load.
    QString importePropuesto() const { return importePropuesto_; }
    // The instalment's caption ("Anticipo", "Contado", "Anticipo/Contado" or its number).
    QString textoCuota() const;

    std::shared_ptr<PagoPlan> pagoCuotaPlan() const { return pago_; }
    qint32 cdPlan() const { return cdPlan_; }
    QString dsPlan() const { return dsPlan_; }
    qint32 nuCuota() const { return nuCuota_; }
    double qtCuota() const { return qtCuota_; }
    QDate dtPago() const { return dtPago_; }
    QDate dtVencimiento() const { return dtVencimiento_; }
    qint64 idConvenio() const { return idConvenio_; }
    double qtInteres() const { return qtInteres_; }
    double coefInteres() const { return coefInteres_; }
    double qtSaldoInteres() const { return qtSaldoInteres_; }
    double qtSaldoCuota() const { return qtSaldoCuota_; }
    bool enTermino() const { return enTermino_; }
    const std::vector<std::shared_ptr<PagoPlan>>& pagosParciales() const { return pagosParciales_; }

private:
    std::shared_ptr<PagoPlan> pago_;
    qint32 cdPlan_ = 0;
    QString dsPlan_;
    qint32 nuCuota_ = 0;
    double qtCuota_ = 0;
    QDate dtPago_;
    QDate dtVencimiento_;
    qint64 idConvenio_ = 0;
    double qtInteres_ = 0;
    double coefInteres_ = 0;
    double qtSaldoInteres_ = 0;
    double qtSaldoCuota_ = 0;
    // The balances as the grid shows them at load.
    double saldoInteresCarga_ = 0;
    double saldoCuotaCarga_ = 0;
    bool enTermino_ = true;
    QString importePropuesto_;
    std::vector<std::shared_ptr<PagoPlan>> pagosParciales_;
};

// Whole cents of an amount (halves away from zero).
qint64 Centavos(double x);

}  // namespace torven
