/*
 * Prepares the payment-date step for one plan instalment held in a PagoPlan and checks the date
 * typed for it. Cargar works out the instalment's caption and the amount shown, and remembers the
 * Convenio key when the amount came from a range; it must run before idConvenio, which returns
 * that key. FechaPago_Correcta accepts only a date from today onwards that is not before the last
 * payment. ValidarFechaPago adds the requirement that a daily index exists for that date.
 * FechaPagoIngresada is the empty-or-invalid check that the manual payment also uses.
 */
#include "planpayments/PasoFechaPago.h"

#include "planmodel/PlanDao.h"
#include "planmodel/plan.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "shell/Fechas.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"
#include "planpayments/PagosDeCuota.h"
#include "vouchers/PagoDeclaracion.h"

namespace torven {

// A null record is replaced by a default PagoPlan, so pago_ is never null in the methods below.
PasoFechaPago::PasoFechaPago(std::shared_ptr<PagoPlan> pago, const QDate& ultimoPago, bool contado)
    : pago_(pago ? std::move(pago) : std::make_shared<PagoPlan>()), ultimoPago_(ultimoPago), contado_(contado)
{
}

void PasoFechaPago::Cargar()
{
    const auto p = pago_->GetPlan();
    const qint16 cdPlan = static_cast<qint16>(p->getCdPlan());
    // A plan whose unit is 0 is read under the current unit.
    const qint32 unidad = p->getNuUnidad() != 0 ? p->getNuUnidad() : state().nuUnidadActual;
    const qint16 clase = GetClasePlan(cdPlan);
    const int n = pago_->GetNuCuota();

    // For class 4, instalment 1 is captioned "Contado" and 0 "Anticipo". For other classes, 0 is
    // "Anticipo/Contado"; any other number shows as itself.
    if (clase == kClaseCuotaFijaConAnticipo)
        textoCuota_ = n == 1 ? kLineaContado : n == 0 ? kLineaAnticipo : QString::number(n);
    else
        textoCuota_ = n == 0 ? kLineaAnticipoContado : QString::number(n);

    // The key is reset on each load, so a load that takes the amount from the plan or from the
    // record leaves 0 behind.
    idConvenioLeido_ = 0;
    // Paying at once (contado_) always takes the plan's single qt_cuota, whatever the class or
    // code.
    const bool delPlan = clase == kClaseCompromisoDePago || cdPlan == 2 || cdPlan == 3 || cdPlan == 4 ||
                         cdPlan == 15 || cdPlan == 16 || cdPlan == 22 || contado_;
    if (delPlan) {
        const auto fila = db().first(QStringLiteral("select qt_cuota from Plan where nu_unidad = ? and cd_plan = ?"),
                                     {unidad, cdPlan});
        textoImporte_ = fila ? FormatoImporte(fila->number(QStringLiteral("qt_cuota"))) : QString();
    } else if (clase == kClaseCuotaFijaConAnticipo) {
        // A class-4 instalment shows the amount already stored in the record, with no read.
        textoImporte_ = FormatoImporte(pago_->GetImporteCuota());
    } else {
        // Any other plan is priced by the range holding instalment n. A missing range leaves the
        // amount empty and the key 0.
        const auto fila = RangoDeCuota(cdPlan, unidad, static_cast<qint16>(n));
        textoImporte_ = fila ? FormatoImporte(fila->number(QStringLiteral("qt_cuota"))) : QString();
        idConvenioLeido_ = fila ? fila->integer(QStringLiteral("id_convenio")) : 0;
    }
}

quint8 FechaPagoIngresada(const QString& dia, const QString& mes, const QString& anio, QString& msg)
{
    // Emptiness is tested first, so a blank box gets the "required" message rather than the
    // "incorrect" one.
    if (dia.isEmpty() || mes.isEmpty() || anio.isEmpty()) {
        msg = QStringLiteral("ERROR: La fecha de pago es de ingreso obligatorio.");
        return 1;
    }
    if (!EsFechaValida(dia, mes, anio)) {
        msg = QStringLiteral("ERROR: La fecha de pago ingresada es incorrecta.");
        return 1;
    }
    return 0;
}

quint8 PasoFechaPago::FechaPago_Correcta(const QString& dia, const QString& mes, const QString& anio,
                                         QString& msg) const
{
    if (const quint8 r = FechaPagoIngresada(dia, mes, anio, msg); r != 0)
        return r;
    const QDate f = FechaDeValores(dia, mes, anio);
    // A date before today returns 2; today itself passes.
    if (f < Clock::today()) {
        msg = QStringLiteral("ERROR: La fecha de pago de la obligación debe ser mayor o igual a la fecha actual.");
        return 2;
    }
    // With no last payment (an invalid date) this check is skipped. A date equal to the last
    // payment passes.
    if (ultimoPago_.isValid() && f < ultimoPago_) {
        msg = QStringLiteral("ERROR: La fecha de pago ingresada debe ser mayor a la fecha del último pago.");
        return 1;
    }
    return 0;
}

bool PasoFechaPago::ValidarFechaPago(const QString& dia, const QString& mes, const QString& anio, QString& msg,
                                     int& foco) const
{
    QString m;
    if (FechaPago_Correcta(dia, mes, anio, m) != 0) {
        // The detailed text in `m` is dropped, and the caller gets one general message.
        msg = QStringLiteral("Fecha de Pago Incorrecta.");
        foco = 1;
        return false;
    }
    // The index is looked up by the leading integers of the three boxes, which the date check has
    // already accepted.
    if (!ExisteIndice(EnteroInicial(dia), EnteroInicial(mes), EnteroInicial(anio))) {
        msg = MensajeInteresesDesactualizados();
        foco = 1;
        return false;
    }
    return true;
}

qint64 PasoFechaPago::idConvenio() const
{
    const int cd = pago_->GetPlan()->getCdPlan();
    // Only plan codes 1, 6 and 7, when not paid at once, carry the key that Cargar read; every
    // other case gives 0.
    return (cd == 1 || cd == 6 || cd == 7) && !contado_ ? idConvenioLeido_ : 0;
}

}  // namespace torven
