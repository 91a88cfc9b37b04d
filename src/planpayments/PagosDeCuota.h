#pragma once
// The instalments of one school's plan and the payments recorded for each:
// the instalment list, the due date of an instalment, its payment rows, the
// confirmation and deletion of payments, and whether unconfirmed payments
// hold up a new one.
//
// Plan payment states (Pago.ds_estado), the same for every plan payment:
// "G" a voucher was generated and the payment waits for confirmation; "C"
// the payment is confirmed (paid).  Only "C" rows count when an
// instalment's balance is worked out; any other row holds up a new payment.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>

#include "platform/Database.h"

namespace torven {

inline const QString kPagoGenerado = QStringLiteral("G");
inline const QString kPagoConfirmado = QStringLiteral("C");

// Texts of the lines that are not instalment numbers.
inline const QString kLineaAnticipoContado = QStringLiteral("Anticipo/Contado");
inline const QString kLineaAnticipo = QStringLiteral("Anticipo");
inline const QString kLineaContado = QStringLiteral("Contado");

// One line of the instalment list: its text and the instalment number whose
// payments it stands for (0: the down payment or the single payment; a
// class-4 plan paid at once keeps its payment under 1, "Contado").
struct LineaCuota {
    QString texto;
    qint16 numero = 0;
    // A line of a numbered instalment ("1", "2", ...), not one of the texts above.
    bool numerada() const;
};

// The school's plan row of that code that is not deleted.
std::optional<Row> FilaDelPlan(qint16 cdPlan, qint32 nuUnidad);

// The Convenio range that holds instalment k, with the plan's first due
// date (dt_vpc); nullopt when no range holds it.  This is where every
// payment road (the instalments window, the admission, the payment-date
// step, the manual payment) prices an instalment of a plan valued by range.
// A plan of codes 8 to 14 that has no range at all (an older release stored
// them so) is valued by its Plan row: instalments 1 to nu_cuotas are worth
// its qt_cuota from its dt_vpc, and the row given has id_convenio 0.
std::optional<Row> RangoDeCuota(qint16 cdPlan, qint32 nuUnidad, qint16 k);

// The first due date of a plan or range row; an invalid date when the row
// holds none (missing or the empty date).
QDate PrimerVencimiento(const Row& fila);

// The instalment list of the school's plan: "Anticipo/Contado" and 1 to n
// for plans 6, 7, 8 and 21; for class-4 plans "Contado" alone when the plan
// is paid at once, else "Anticipo" (when a down-payment range exists) and 1
// to n; for every other plan 1 to n.  Empty without a plan row.
QList<LineaCuota> LineasCuota(qint16 cdPlan, qint32 nuUnidad);
// The same list for a plan of that code and class with nuCuotas instalments
// (n above); conRangoAnticipo answers whether it has a down-payment range
// (asked of class-4 plans with instalments only).  A rectification asks
// with the values it would write.
QList<LineaCuota> LineasCuotaDe(qint16 cdPlan, qint16 clase, int nuCuotas,
                                const std::function<bool()>& conRangoAnticipo);

// The due date shown for a line; an invalid date when the plan's rules give
// none (down payments of class-4 plans, class-4 plans paid at once, a line
// without its range or first due date).  Plans 1 and 8 to 14 take it from
// the range of the instalment, as their payment does.
QDate VencimientoDeLinea(qint16 cdPlan, qint32 nuUnidad, const LineaCuota& linea);

// The payment rows of an instalment, by payment date and then in the order
// recorded.
Rows PagosDeLaCuota(qint32 nuUnidad, qint16 cdPlan, qint16 nuCuota);

// The seven grid texts of a payment row: key, date, amount, interest and
// capital still owed (each empty unless above 0), state text and means of
// payment.
QStringList TextosFilaPago(const Row& pago);

// The payment row of that key whose state is "G"; nullopt when there is none
// (confirmed, or gone).
std::optional<Row> PagoGenerado(qint64 idPago);

// Confirms the payment when its state is still "G"; false when it is not.
bool ConfirmarPagoGenerado(qint64 idPago);

// Deletes the payment, when its state is still "G", together with its
// voucher, in one transaction over both files; false when it is not "G".
bool EliminarPagoGenerado(qint64 idPago);

bool ExistenPagosDeCuota(qint32 nuUnidad, qint16 cdPlan, qint16 nuCuota);

// Deletes every payment of the instalment, whatever its state, and every
// voucher of the instalment, in one transaction over both files.
void EliminarPagosDeCuota(qint32 nuUnidad, qint16 cdPlan, qint16 nuCuota);

// "N" when every payment of the instalment is confirmed (or there is none);
// otherwise "G" when the latest-dated unconfirmed payment is dated after
// today, "S" when it is dated today or earlier.
QString habilitarPago(qint32 unidad, qint16 plan, qint16 cuota);

// A message in lines: each line after the first starts on a new line
// indented by twelve blanks.
QString MensajeEnLineas(std::initializer_list<const char*> partes);
// The message of a missing daily index: the interest cannot be worked out.
QString MensajeInteresesDesactualizados();
// The message of a plan row or range that the payment needs and is missing.
QString MensajeFaltanDatosPlan();

}  // namespace torven
