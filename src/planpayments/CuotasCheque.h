#pragma once
// The choice of a plan's instalments to pay with post-dated cheques, one
// cheque per instalment: which instalments may be chosen, the dates of each,
// and the checks of the list before it goes to the cheque voucher window.
// Nothing here writes a table.

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace torven {

class cuotaPlan;

using CuotasCheque = QList<std::shared_ptr<cuotaPlan>>;

// The plan row the cheques are worked out from.
struct PlanCheque {
    qint16 nuCuotas = 0;
    double qtCuota = 0;   // the amount of every instalment
    QDate base;           // the first due date; invalid when the plan has none
};
std::optional<PlanCheque> LeerPlanCheque(qint16 cdPlan, qint32 nuUnidad);

// The instalments 1 to n with no payment row in any state, in number order.
QList<qint16> CuotasDisponiblesCheque(qint16 cdPlan, qint32 nuUnidad);

// The limit date of payment to the bank: the last day of the due month.
QDate LimitePagoBanco(const QDate& vencimiento);

// The fields of "Agregar" that refuse it.
enum class CampoCheque { Ninguno, Cuota, Banco, Cheque };
struct FaltaDatoCheque {
    QString mensaje;   // empty when nothing is missing
    CampoCheque campo = CampoCheque::Ninguno;
};
FaltaDatoCheque VerificarDatosCheque(bool cuotaElegida, const QString& banco, const QString& cheque);

// A new instalment for the list: bank and cheque trimmed, means of payment
// 2 (post-dated cheque), paid on the limit date.
std::shared_ptr<cuotaPlan> NuevaCuotaCheque(qint16 nuCuota, const QString& banco, const QString& cheque,
                                            const QDate& vencimiento, double importe, const QDate& limite);

// True when every listed instalment may be paid with a cheque: not yet due,
// without unconfirmed payments up to its due date, and with its whole amount
// still owed.  Otherwise `msg` names the first one refused, in list order.
bool ValidarCuotasCheque(qint16 cdPlan, qint32 nuUnidad, const CuotasCheque& cuotas, QString& msg);

}  // namespace torven
