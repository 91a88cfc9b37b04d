#pragma once
// One voucher to print: its key in the voucher table and the named values
// that go with it (means of payment, bank, cheque, plan resolution and its
// legend), handed to the print template as plain data.
//
// A value is either set (`conValor`, drawn exactly as given, quotes and all)
// or empty (`vacia`, for a voucher rebuilt from a stored row whose value is
// missing).  The list's index is only its order; the template finds the
// values by name.

#include <QList>
#include <QMap>
#include <QString>

namespace torven {

// Names of the values the voucher templates know.
namespace formula {
inline const QString formaPago = QStringLiteral("formaPago");
inline const QString dsBanco = QStringLiteral("dsBanco");
inline const QString nroCheque = QStringLiteral("nroCheque");
inline const QString txtDsResolucion = QStringLiteral("txtDsResolucion");
inline const QString txtLeyendaResolucion = QStringLiteral("txtLeyendaResolucion");
}  // namespace formula

struct FormulaReporte {
    QString nombre;
    QString valor;
    bool vacio = false;

    static FormulaReporte conValor(const QString& nombre, const QString& valor) { return {nombre, valor, false}; }
    static FormulaReporte vacia(const QString& nombre) { return {nombre, QString(), true}; }
    bool operator==(const FormulaReporte&) const = default;
};

class PaymentBill {
public:
    PaymentBill() = default;
    PaymentBill(qint32 id, QList<FormulaReporte> params = {}) : id_(id) { set_parameters(params); }

    void set_paymentBillId(qint32 id) { id_ = id; }
    qint32 get_paymentBillId() const { return id_; }

    // An empty list changes nothing; otherwise the list becomes a copy of it.
    void set_parameters(const QList<FormulaReporte>& params)
    {
        if (!params.isEmpty())
            params_ = params;
    }
    int get_paymentBill_LBoundParam() const { return 0; }
    int get_paymentBill_UBoundParam() const { return static_cast<int>(params_.size()) - 1; }   // -1 when empty
    FormulaReporte get_parameterAt(int pos) const { return params_.value(pos); }

    // The values by name, as the template receives them (an empty one as "").
    QMap<QString, QString> values() const
    {
        QMap<QString, QString> m;
        for (const FormulaReporte& f : params_)
            m.insert(f.nombre, f.vacio ? QString() : f.valor);
        return m;
    }

private:
    qint32 id_ = 0;
    QList<FormulaReporte> params_;
};

}  // namespace torven
