#pragma once
// The instalments of one plan paid with post-dated cheques, as their voucher
// window (DetallePagoPlanChequesPosdatados) shows and issues them: each
// instalment is paid whole by one cheque, on the cheque's limit date, with
// no interest.

#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "planpayments/PagoCuotaPlan.h"

namespace torven {

class cuotaPlan;
class declaracionjurada;

class ChequesPosdatados {
public:
    ChequesPosdatados(qint32 cdPlan, const QString& dsPlan, QList<std::shared_ptr<cuotaPlan>> cuotas);

    qint32 cdPlan() const { return cdPlan_; }
    QString dsPlan() const { return dsPlan_; }
    const QList<std::shared_ptr<cuotaPlan>>& cuotas() const { return cuotas_; }

    // The value of the first instalment ("#.00"; empty without instalments).
    QString textoValorCuota() const;

    // The concepts grid: the instalment's value; interest and balances are 0.
    std::vector<FilaGrillaPlan> FilasDato() const;
    // The detail grid: three rows per instalment, its due date from the
    // plan's first due date.  Throws DbError.
    std::vector<FilaGrillaPlan> FilasDetalle() const;

    // Writes the vouchers and confirmed payments once (one transaction) and
    // returns their keys; later calls return the same keys and write nothing.
    // Throws VoucherError, DbError (nothing written then).
    QList<qint32> Generar(const declaracionjurada& dec);
    const QList<qint32>& boletas() const { return boletas_; }

private:
    qint32 cdPlan_ = 0;
    QString dsPlan_;
    QList<std::shared_ptr<cuotaPlan>> cuotas_;
    QList<qint32> boletas_;
};

}  // namespace torven
