#pragma once
// What the earlier payments of an obligation (one school, month code and
// year) have already covered, and the listings of its DDJJ rows.
//
// Rows are always taken in payment-date order and, for one date, in key
// order.  A row without a payment date, a missing due date or a missing
// index row stops the computation with a DbError (ErrorCalculo) and no
// result is written.

#include <QDate>
#include <QString>
#include <optional>

#include "computation/pago.h"

namespace torven {

class declaracionjurada;

// Balance of a first declaration after its earlier payments, with capital
// `capitalPersonal` and `capitalPatronal`: the interest the late payments ran
// up and left unpaid, the contributions still owed, what is left of the fine
// declared in the period, and the date of the last same-type payment (the
// due date when there is none).  With `fechaCorte`, only rows paid on or
// before it count.
void CalcularSaldoDDJJ(const declaracionjurada& dj, double capitalPersonal, double capitalPatronal, double& interes,
                       double& saldoPersonal, double& saldoPatronal, double& saldoMulta, QDate& fechaUltimoPago,
                       const std::optional<QDate>& fechaCorte = std::nullopt);

// Balance of a rectifying declaration: its own contributions as capital and
// every row of the period, of every type, applied in date order.  The fine
// balance is always 0.  `acumulador` grows by every positive excess a row's
// amount leaves.
void CalcularSaldoRectificativa(const declaracionjurada& dj, double& interes, double& saldoPersonal,
                                double& saldoPatronal, double& saldoMulta, QDate& fechaUltimoPago,
                                const std::optional<QDate>& fechaCorte, double& acumulador);

// The rows of a school and period, filtered by type and state where given,
// in date order (then key), with the fine paid set.
PagosCollection PagosDDJJ(qint32 nuUnidad, qint16 nuAnio, quint8 cdMes, std::optional<int> tpDj = std::nullopt,
                          const QString& dsEstado = QString());

// The confirmed rows of every type of a school and period, with the fine paid set.
PagosCollection PagosDelPeriodo(qint32 nuUnidad, quint8 cdMes, qint16 nuAnio);

// The confirmed rows of a school and period whose type is below `tpDj`,
// without the fine paid.
PagosCollection PagosDDJJAnteriores(qint32 nuUnidad, quint8 cdMes, qint16 nuAnio, quint8 tpDj);

}  // namespace torven
