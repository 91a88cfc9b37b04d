#pragma once
// The rules of a plan instalment's payment made outside the system
// (AltaPagoManual): the value shown, the checks of the payment date (before
// today) and of the payment, and the one confirmed Pago row it writes.

#include <QDate>
#include <QString>
#include <optional>

namespace torven {

// What the window holds when "Confirmar pago manual" is pressed.
struct EntradaPagoManual {
    QString dia, mes, anio;
    QString importe;
    bool medioElegido = false;
    qint32 cdMedio = 0;
    bool medioEsCheque = false;   // the chosen entry reads "CHEQUE"
    QString banco, cheque;
};

class PagoManual {
public:
    PagoManual(qint32 cdPlan, const QString& dsPlan, qint32 nuCuota);

    // The instalment's value ("#0.00"): the plan's value, or the convenio
    // range's (plan code 1, and class-4 plans paid in instalments).  Empty
    // when the row is missing.  Throws DbError.
    QString ImporteCuota() const;

    // 0 when the date is acceptable (before today); 1 or 2 with the message.
    quint8 FechaPago_Correcta(const QString& dia, const QString& mes, const QString& anio, QString& msg) const;

    // The checks of "Confirmar pago manual" after the date check.  `foco`:
    // 1 the day box, 5 the amount box, 6 the cheque box, 7 the list.
    bool ValidarPagoManual(const EntradaPagoManual& e, QString& msg, int& foco) const;

    // Writes the confirmed payment row; returns its key.  Throws DbError.
    qint64 Grabar(const EntradaPagoManual& e) const;

    qint32 cdPlan() const { return cdPlan_; }
    QString dsPlan() const { return dsPlan_; }
    qint32 nuCuota() const { return nuCuota_; }

private:
    qint32 cdPlan_ = 0;
    QString dsPlan_;
    qint32 nuCuota_ = 0;
};

// A cheque number read from its start: an optional "-", then the digits up
// to the first other character ("123-45" reads 123); 0 when there are none.
double ChequeDesdeInicio(const QString& texto);

}  // namespace torven
