#pragma once
// The rules of the payment-date step of a plan instalment (AltaPago): what
// it shows of the instalment, the checks of the typed payment date, and the
// convenio range handed on to the payment detail.  Reads only.

#include <QDate>
#include <QString>
#include <memory>

namespace torven {

class PagoPlan;

// The payment date's first checks, common to every plan payment: all three
// boxes typed, and a real calendar date. 0 when both hold; else 1 and the text.
quint8 FechaPagoIngresada(const QString& dia, const QString& mes, const QString& anio, QString& msg);

class PasoFechaPago {
public:
    // The instalment being paid, the date of its last recorded payment (the
    // entered date may not be earlier) and whether the plan's instalment
    // list has a single line.
    PasoFechaPago(std::shared_ptr<PagoPlan> pago, const QDate& ultimoPago, bool contado);

    // Reads what the window shows: the instalment's caption and value, and
    // the convenio range that holds it.  Throws DbError.
    void Cargar();

    QString textoCuota() const { return textoCuota_; }
    QString textoImporte() const { return textoImporte_; }

    // Day, month and year texts: 0 when the date is acceptable; 1 or 2 with
    // the message in msg otherwise (2: before today).
    quint8 FechaPago_Correcta(const QString& dia, const QString& mes, const QString& anio, QString& msg) const;

    // The check of "Siguiente >>": the date must pass FechaPago_Correcta and
    // have a row in the index table.  `foco` 1 names the day box.
    bool ValidarFechaPago(const QString& dia, const QString& mes, const QString& anio, QString& msg,
                          int& foco) const;

    // The convenio range key handed to the payment detail: the range read at
    // load for plan codes 1, 6 and 7 paid in instalments, else 0.
    qint64 idConvenio() const;

    std::shared_ptr<PagoPlan> pago() const { return pago_; }

private:
    std::shared_ptr<PagoPlan> pago_;
    QDate ultimoPago_;
    bool contado_ = false;
    QString textoCuota_;
    QString textoImporte_;
    qint64 idConvenioLeido_ = 0;
};

}  // namespace torven
