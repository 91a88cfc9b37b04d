/*
 * Prices a plan instalment paid outside the system, checks the payment that was typed, and writes
 * it as one Pago row that is already confirmed. ImporteCuota reads the instalment's value either
 * from the Plan row or from the Convenio range that RangoDeCuota finds. ValidarPagoManual runs the
 * date check through FechaPago_Correcta before the amount, means and cheque checks, and the caller
 * is expected to call Grabar only after it returns true. The object keeps just the plan code, its
 * description and the instalment number, so every read uses the current unit from state().
 */
#include "planpayments/PagoManual.h"
#include "planpayments/PagosDeCuota.h"
#include "planpayments/PasoFechaPago.h"

#include "computation/Redondeo.h"
#include "planmodel/PlanDao.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"
#include "vouchers/PagoDeclaracion.h"

namespace torven {

PagoManual::PagoManual(qint32 cdPlan, const QString& dsPlan, qint32 nuCuota)
    : cdPlan_(cdPlan), dsPlan_(dsPlan), nuCuota_(nuCuota)
{
}

QString PagoManual::ImporteCuota() const
{
    const qint32 unidad = state().nuUnidadActual;
    const qint16 clase = GetClasePlan(static_cast<qint16>(cdPlan_));
    // Plan code 1 is always priced by range; any other code is priced by the Plan row unless the
    // class-4 test below says otherwise.
    bool convenio = cdPlan_ == 1;
    if (clase == kClaseCuotaFijaConAnticipo) {
        const auto p = db().first(QStringLiteral("select nu_cuotas from Plan where nu_unidad = ? and cd_plan = ?"),
                                  {unidad, cdPlan_});
        // A class-4 plan is priced by range unless its Plan row exists and has nu_cuotas 0. For
        // example, nu_cuotas 0 reads the plan's qt_cuota, nu_cuotas 3 reads the range holding
        // nuCuota_, and a missing Plan row also goes to the range.
        convenio = !(p && p->integer(QStringLiteral("nu_cuotas")) == 0);
    }
    const auto fila =
        convenio ? RangoDeCuota(static_cast<qint16>(cdPlan_), unidad, static_cast<qint16>(nuCuota_))
                 : db().first(QStringLiteral("select qt_cuota from Plan where nu_unidad = ? and cd_plan = ?"),
                              {unidad, cdPlan_});
    return fila ? FormatoImporte(fila->number(QStringLiteral("qt_cuota"))) : QString();
}

quint8 PagoManual::FechaPago_Correcta(const QString& dia, const QString& mes, const QString& anio, QString& msg) const
{
    // The shared check refuses an empty or invalid date with 1, so the comparison with today below
    // only ever sees a valid date.
    if (const quint8 r = FechaPagoIngresada(dia, mes, anio, msg); r != 0)
        return r;
    // Today itself is refused, so a manual payment must be dated yesterday or earlier; the
    // payment-date step accepts today.
    if (FechaDeValores(dia, mes, anio) >= Clock::today()) {
        msg = QStringLiteral("ERROR: Esta cargando un pago manual. La fecha de pago de la obligación debe ser menor a "
                             "la fecha actual.");
        return 2;
    }
    return 0;
}

bool PagoManual::ValidarPagoManual(const EntradaPagoManual& e, QString& msg, int& foco) const
{
    QString m;
    // Plan code 6 skips the date check entirely. Its date is still read by Grabar.
    if (cdPlan_ != 6 && FechaPago_Correcta(e.dia, e.mes, e.anio, m) != 0) {
        msg = m;
        foco = 1;
        return false;
    }
    if (!EsNumero(e.importe)) {
        msg = QStringLiteral("ERROR: Verifique el monto ingresado");
        foco = 5;
        return false;
    }
    if (!e.medioElegido) {
        msg = QStringLiteral("Ingrese los datos pertenecientes al pago.");
        foco = 7;
        return false;
    }
    // Bank and cheque are asked for a cheque only.
    if (e.medioEsCheque && (e.cheque.isEmpty() || e.banco.isEmpty())) {
        msg = QStringLiteral("Ingrese los datos pertenecientes al cheque y/o entidad bancaria.");
        foco = 6;
        return false;
    }
    return true;
}

double ChequeDesdeInicio(const QString& texto)
{
    const QString t = texto.trimmed();
    // `desde` marks where the digits begin, so a lone "-" reads 0 instead of negative nothing.
    qsizetype i = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype desde = i;
    while (i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'))
        ++i;
    // For example, "-12a" gives desde 1 and i 3, so it reads "12" and returns -12; "abc" and "-"
    // both return 0.
    if (i == desde)
        return 0;
    const double v = t.mid(desde, i - desde).toDouble();
    return desde == 1 ? -v : v;
}

qint64 PagoManual::Grabar(const EntradaPagoManual& e) const
{
    // The bank and cheque columns are filled only when both boxes hold text, whatever the means
    // is. Otherwise they are written as typed NULLs.
    const bool conCheque = !e.banco.isEmpty() && !e.cheque.isEmpty();
    const QDate fecha = FechaDeValores(e.dia, e.mes, e.anio);
    // The row gets id_convenio 0, dt_saf NULL, qt_saf 0 and state 'C', so it counts as paid at
    // once. The amount is rounded to two decimals, and the key that insert returns is passed back.
    return db().insert(
        QStringLiteral("INSERT INTO Pago (nu_unidad, cd_plan, id_convenio, nu_cuota, dt_saf, qt_saf, qt_pago, dt_pago, "
                       "ds_estado, cd_pago, qt_sa_interes, ds_banco, nu_cheque) "
                       "VALUES (?, ?, 0, ?, NULL, 0, ?, ?, 'C', ?, 0, ?, ?)"),
        {state().nuUnidadActual, cdPlan_, nuCuota_, RedondearDosDecimales(TextoADouble(e.importe)), dbDate(fecha),
         e.cdMedio, conCheque ? QVariant(e.banco.trimmed()) : QVariant(QMetaType(QMetaType::QString)),
         conCheque ? QVariant(ChequeDesdeInicio(e.cheque)) : QVariant(QMetaType(QMetaType::Double))});
}

}  // namespace torven
