/*
 * Holds one plan's code, name and cheque-paid instalments, and builds from them the two grids the
 * voucher window shows. It writes the vouchers through GrabarChequesDiferidos. Generar keeps the
 * returned voucher keys in boletas_, and a non-empty boletas_ stops any later call from writing
 * again.
 */
#include "planpayments/ChequesPosdatados.h"

#include "computation/Redondeo.h"
#include "planmodel/CuotasPlan.h"
#include "planmodel/plan.h"
#include "planpayments/GrabacionPagoPlan.h"
#include "platform/Database.h"
#include "shell/Fechas.h"
#include "shell/ProgramState.h"
#include "vouchers/PagoDeclaracion.h"

namespace torven {

ChequesPosdatados::ChequesPosdatados(qint32 cdPlan, const QString& dsPlan, QList<std::shared_ptr<cuotaPlan>> cuotas)
    : cdPlan_(cdPlan), dsPlan_(dsPlan), cuotas_(std::move(cuotas))
{
}

QString ChequesPosdatados::textoValorCuota() const
{
    // Only the first instalment is read; an empty list gives an empty text.
    return cuotas_.isEmpty() ? QString() : FormatoImporte(cuotas_.first()->GetImporte());
}

std::vector<FilaGrillaPlan> ChequesPosdatados::FilasDato() const
{
    using E = EstiloFilaPlan;
    const QString cero = FormatoImporte(0);
    return {
        {{QStringLiteral("Importe Total de la Cuota"), textoValorCuota()}, E::Gris},
        {{QStringLiteral("Coeficiente de Interes"), QStringLiteral("0,0000")}, E::Gris},
        {{QStringLiteral("SALDO ADEUDADO"), QString()}, E::Titulo},
        {{QStringLiteral("Intereses Compensatorios"), cero}, E::Comun},
        {{QStringLiteral("Cuota"), cero}, E::Comun},
        {{QStringLiteral("Total"), cero}, E::Gris},
        {{QString(), QString()}, E::Comun},
        {{QString(), QString()}, E::Gris},
    };
}

std::vector<FilaGrillaPlan> ChequesPosdatados::FilasDetalle() const
{
    // When the plan's first due date is present and valid, it sets every instalment's due date
    // through VencimientoCuota; otherwise each instalment keeps the due date stored in it.
    const auto fila = db().first(QStringLiteral("select dt_vpc from Plan where nu_unidad = ? and cd_plan = ?"),
                                 {state().nuUnidadActual, cdPlan_});
    const QDate base = fila ? fila->date(QStringLiteral("dt_vpc")) : QDate();
    std::vector<FilaGrillaPlan> filas;
    // Three rows per instalment: its number, dates, cheque and bank with zero interest, then the
    // instalment amount, then the total. Two instalments give six rows.
    for (const auto& c : cuotas_) {
        const double importe = RedondearDosDecimales(c->GetImporte());
        const QDate vence = base.isValid() ? VencimientoCuota(c->GetNuCuota(), base) : c->GetFechaVencimiento();
        const QString cero = FormatoPesos(0);
        filas.push_back({{QString::number(c->GetNuCuota()), TextoFecha(vence), TextoFecha(c->GetFechaPago()),
                          QStringLiteral("Intereses Compensatorios"), cero, cero, cero, c->GetNuCheque(),
                          c->GetBanco()},
                         EstiloFilaPlan::Comun});
        filas.push_back({{QString(), QString(), QString(), QStringLiteral("Importe de la Cuota"), FormatoPesos(importe),
                          FormatoPesos(importe), cero, QString(), QString()},
                         EstiloFilaPlan::Comun});
        filas.push_back({{QString(), QString(), QString(), QStringLiteral("Total"), FormatoPesos(importe), FormatoPesos(importe),
                          cero, QString(), QString()},
                         EstiloFilaPlan::Comun});
    }
    return filas;
}

QList<qint32> ChequesPosdatados::Generar(const declaracionjurada& dec)
{
    // The write runs only while boletas_ is empty, so a second call returns the stored keys.
    if (boletas_.isEmpty())
        boletas_ = GrabarChequesDiferidos(dec, cdPlan_, dsPlan_, cuotas_);
    return boletas_;
}

}  // namespace torven
