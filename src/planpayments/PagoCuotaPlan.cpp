/*
 * Holds one instalment payment and its stack of partial payments. The constructor copies the plan
 * and instalment data. `Cargar` then decides the term, adds any late interest and sets the
 * balances that `ValidarDatos` checks against, so it must run first. `Agregar` pushes a clone of
 * the previous partial (or of the instalment) carrying what stays owed, and `Quitar` pops one and
 * restores the balances. The remaining members build the bar code, the instalment label and the
 * rows of the two grids.
 */
#include "planpayments/PagoCuotaPlan.h"

#include <cmath>

#include "computation/ErrorCalculo.h"
#include "computation/Hacedor.h"
#include "computation/Redondeo.h"
#include "computation/declaracionjurada.h"
#include "planmodel/PlanDao.h"
#include "planmodel/plan.h"
#include "platform/Database.h"
#include "platform/DecimalText.h"
#include "shell/Fechas.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"
#include "planpayments/PagosDeCuota.h"
#include "voucherdata/CodigoBarra.h"
#include "voucherdata/VoucherSources.h"
#include "vouchers/PagoDeclaracion.h"

namespace torven {

namespace {

// A due date the instalment does not have: invalid, or on or before the
// empty date.
bool SinFecha(const QDate& d) { return !d.isValid() || d <= QDate(1899, 12, 31); }

// Rounds to cents before formatting, so the display matches the stored two-decimal values.
QString Pesos(double x) { return FormatoPesos(RedondearDosDecimales(x)); }

}  // namespace

// Converts an amount to whole cents after rounding half away from zero. Comparisons in cents
// ignore floating-point noise: 0.1 + 0.2 and 0.3 both give 30.
qint64 Centavos(double x) { return std::llround(roundHalfAway(x, 2) * 100.0); }

PagoCuotaPlan::PagoCuotaPlan(std::shared_ptr<PagoPlan> pago, qint64 idConvenio)
    : pago_(pago ? std::move(pago) : std::make_shared<PagoPlan>()), idConvenio_(idConvenio)
{
    cdPlan_ = pago_->GetPlan()->getCdPlan();
    dsPlan_ = pago_->GetPlan()->GetDsPlan();
    nuCuota_ = pago_->GetNuCuota();
    qtCuota_ = pago_->GetImporteCuota();
    dtPago_ = pago_->GetFechaPago();
    // A missing due date is normalised to the empty date, which `Cargar` treats as "in term".
    dtVencimiento_ = SinFecha(pago_->GetVencimiento()) ? FechaCero() : pago_->GetVencimiento();
}

void PagoCuotaPlan::Cargar()
{
    // Reloading discards any partials already added.
    pagosParciales_.clear();
    // Paid in term when there is no due date or when the due date is on or after the payment date.
    // For example, due on the 10th and paid on the 10th is in term; paid on the 11th is late.
    enTermino_ = SinFecha(dtVencimiento_) || dtVencimiento_ >= dtPago_;
    qtSaldoCuota_ = RedondearDosDecimales(pago_->GetSaldoCuota());
    if (enTermino_) {
        pago_->SetTipoPago(QStringLiteral("EN TERMINO"));
        qtSaldoInteres_ = 0;
        qtInteres_ = 0;
        coefInteres_ = 0;
        // In term, only the instalment balance is proposed, and no interest is shown.
        importePropuesto_ = FormatoImporte(qtSaldoCuota_);
    } else {
        // Interest runs from the later of the last payment and the due date.
        const QDate ultimo = pago_->GetUltimoPago();
        // An empty last payment is ignored. For example, due 1 March and last paid 15 March means
        // interest runs from 15 March; if last paid 20 February, it runs from 1 March.
        const QDate desde = !SinFecha(ultimo) && ultimo >= dtVencimiento_ ? ultimo : dtVencimiento_;
        double interes = 0, coeficiente = 0;
        try {
            CalcularInteresPlan(dtPago_, desde, pago_->GetSaldoCuota(), interes, coeficiente);
        } catch (const ErrorCalculo&) {
            // The calculation error is replaced by the outdated-interest text. By this point the
            // partials are already cleared and the term and instalment balance are already set.
            throw ErrorCalculo(MensajeInteresesDesactualizados());
        }
        pago_->SetTipoPago(QStringLiteral("FUERA DE TERMINO"));
        qtInteres_ = interes;
        coefInteres_ = coeficiente;
        qtSaldoInteres_ = pago_->GetSaldoInteres() + qtInteres_;
        importePropuesto_ = FormatoImporte(qtSaldoCuota_ + qtSaldoInteres_);
        // The interest is added to the payment's own interest balance as well, so the first
        // partial from `Agregar` starts from the updated amount.
        pago_->SetSaldoInteres(pago_->GetSaldoInteres() + qtInteres_);
    }
    // Snapshot at load, so `FilasSaldos` keeps showing these values after partials change the
    // running balances.
    saldoInteresCarga_ = qtSaldoInteres_;
    saldoCuotaCarga_ = qtSaldoCuota_;
}

// Checks run in order and the first failure sets the message and `foco`. Means, bank, cheque and
// number format are checked before any amount.
bool PagoCuotaPlan::ValidarDatos(EntradaParcial& e, QString& msg, CampoPagoPlan& foco) const
{
    bool ok = true;
    if (!e.medioElegido) {
        msg = QStringLiteral("ERROR: Seleccione un medio de pago");
        foco = CampoPagoPlan::Medio;
        ok = false;
    } else if (e.bancoHabilitado && e.banco.isEmpty()) {
        msg = QStringLiteral("ERROR: Ingrese la descripción del Banco");
        foco = CampoPagoPlan::Banco;
        ok = false;
    } else if (e.chequeHabilitado && e.cheque.isEmpty()) {
        msg = QStringLiteral("ERROR: Ingrese Número de Cheque");
        foco = CampoPagoPlan::Cheque;
        ok = false;
    } else if (!EsNumero(e.importe)) {
        msg = QStringLiteral("ERROR: Verifique el monto ingresado");
        foco = CampoPagoPlan::Importe;
        ok = false;
    } else {
        const qint64 importe = Centavos(TextoADouble(e.importe));
        // Compared in cents against what is owed now. For example, interest 5.50 plus instalment
        // 100.00 allows at most 10550 cents, so 105.51 is rejected.
        if (importe > Centavos(qtSaldoInteres_) + Centavos(qtSaldoCuota_)) {
            msg = QStringLiteral("ATENCION: El importe ingresado supera el saldo adeudado en conceptos de intereses u "
                                 "cuota.");
            foco = CampoPagoPlan::Importe;
            ok = false;
        } else if (importe > Centavos(kImporteMaximoCuota)) {
            msg = QStringLiteral("ERROR: El importe ingresado no debe ser mayor de 99.999.999,99");
            foco = CampoPagoPlan::Importe;
            ok = false;
        }
    }
    // The entry is rewritten to "0" whether or not validation passed.
    if (e.importe.isEmpty())
        e.importe = QStringLiteral("0");
    return ok;
}

void PagoCuotaPlan::Agregar(const EntradaParcial& e)
{
    double saldoInteres = 0, saldoCuota = 0;
    std::shared_ptr<PagoPlan> nuevo;
    // The first partial starts from the instalment's balances. Later partials start from what the
    // previous partial left owed, copied into the clone's starting balances.
    if (pagosParciales_.empty()) {
        saldoInteres = pago_->GetSaldoInteres();
        saldoCuota = pago_->GetSaldoCuota();
        nuevo = pago_->ClonarPagoPlan();
    } else {
        const auto& ultimo = pagosParciales_.back();
        saldoInteres = ultimo->GetInteresAde();
        saldoCuota = ultimo->GetCuotaAde();
        nuevo = ultimo->ClonarPagoPlan();
        nuevo->SetSaldoCuota(saldoCuota);
        nuevo->SetSaldoInteres(saldoInteres);
    }
    const double importe = RedondearDosDecimales(TextoADouble(e.importe));
    // Reduces both balances by the amount, interest first. For example, with interest 10,
    // instalment 100 and a payment of 30, interest becomes 0 and the instalment 80.
    ImputarPagoCuota(saldoInteres, saldoCuota, importe);
    // Using the same figures, a payment of 6 leaves 4 of interest owed, so all 6 goes to interest
    // and 0 to the instalment.
    if (Centavos(saldoInteres) > 0) {
        // The amount did not cover the interest: it all goes to interest.
        nuevo->SetPagoInteres(importe);
        nuevo->SetInteresAde(RedondearDosDecimales(saldoInteres));
        nuevo->SetPagoCuota(0);
    } else {
        nuevo->SetPagoInteres(nuevo->GetSaldoInteres());
        nuevo->SetInteresAde(0);
        // Covering the interest means the starting interest is paid in full and the rest goes to
        // the instalment: 30 − 10 = 20.
        nuevo->SetPagoCuota(RedondearDosDecimales(importe - nuevo->GetPagoInteres()));
    }
    nuevo->SetCuotaAde(RedondearDosDecimales(saldoCuota));
    nuevo->SetCdMedioPago(static_cast<qint16>(e.cdMedio));
    nuevo->SetNuCheque(e.cheque.trimmed());
    nuevo->SetDsBanco(e.banco.trimmed());
    nuevo->SetCuenta(QStringLiteral("138/6"));
    nuevo->SetImporteTasa(0);
    nuevo->SetImportePago(RedondearDosDecimales(nuevo->GetPagoInteres() + nuevo->GetPagoCuota()));
    // The new running balances are what `ValidarDatos` and the next `Agregar` use.
    qtSaldoInteres_ = saldoInteres;
    qtSaldoCuota_ = saldoCuota;
    pagosParciales_.push_back(nuevo);
}

// Returns false when there is nothing to remove. Otherwise it restores the balances that the
// removed partial started from.
bool PagoCuotaPlan::Quitar()
{
    if (pagosParciales_.empty())
        return false;
    qtSaldoInteres_ = pagosParciales_.back()->GetSaldoInteres();
    qtSaldoCuota_ = pagosParciales_.back()->GetSaldoCuota();
    pagosParciales_.pop_back();
    return true;
}

// The bar code of one partial, using this payment's plan code and the partial's own amounts, means
// and date.
QString PagoCuotaPlan::ArmarCodigoDeBarra(const declaracionjurada& dec, const PagoPlan& parcial) const
{
    CuotaBarData c;
    c.codigoVersion = state().codigoVersion;
    c.school = schoolCodeFor(dec);
    c.cdPlan = cdPlan_;
    c.nuCuota = parcial.GetNuCuota();
    c.importeCuota = parcial.GetImporteCuota();
    c.pagoInteres = parcial.GetPagoInteres();
    c.importeSaf = parcial.GetImporteSaf();
    c.medioPago = parcial.GetCdMedioPago();
    c.fechaPago = parcial.GetFechaPago();
    c.importePago = parcial.GetImportePago();
    return CodigoBarraCuotaPlan(c);
}

QString PagoCuotaPlan::textoCuota() const
{
    // In plans of this class, instalment 0 is the advance, and instalment 1 of a plan with zero
    // instalments is cash. In other plans, instalment 0 uses a combined advance-or-cash line.
    if (GetClasePlan(static_cast<qint16>(cdPlan_)) == kClaseCuotaFijaConAnticipo) {
        if (nuCuota_ == 0)
            return kLineaAnticipo;
        if (nuCuota_ == 1 && pago_->GetPlan()->getNuCuotas() == 0)
            return kLineaContado;
        return QString::number(nuCuota_);
    }
    return nuCuota_ == 0 ? kLineaAnticipoContado : QString::number(nuCuota_);
}

// Ten fixed rows showing the balances captured at load, not the running balances after partials.
std::vector<FilaGrillaPlan> PagoCuotaPlan::FilasSaldos() const
{
    using E = EstiloFilaPlan;
    return {
        {{QStringLiteral("Importe Total de la Cuota"), FormatoImporte(qtCuota_)}, E::Gris},
        {{QStringLiteral("Coeficiente de Interes"), FormatoCoeficiente(coefInteres_)}, E::Gris},
        {{QStringLiteral("Interes al ultimo pago"), FormatoImporte(qtInteres_)}, E::Gris},
        {{QString(), QString()}, E::Comun},
        {{QStringLiteral("SALDO ADEUDADO"), QString()}, E::Titulo},
        {{QStringLiteral("Intereses Compensatorios"), FormatoImporte(saldoInteresCarga_)}, E::Comun},
        {{QStringLiteral("Cuota"), FormatoImporte(saldoCuotaCarga_)}, E::Comun},
        {{QStringLiteral("Total"), FormatoImporte(saldoInteresCarga_ + saldoCuotaCarga_)}, E::Gris},
        {{QString(), QString()}, E::Comun},
        {{QString(), QString()}, E::Gris},
    };
}

// Four rows per partial: interest, instalment, a total carrying means, cheque and bank, then a
// separator of seven single spaces.
std::vector<FilaGrillaPlan> PagoCuotaPlan::FilasPagosParciales() const
{
    using E = EstiloFilaPlan;
    std::vector<FilaGrillaPlan> filas;
    for (const auto& p : pagosParciales_) {
        filas.push_back({{QStringLiteral("Intereses Compensatorios"), Pesos(p->GetSaldoInteres()),
                          Pesos(p->GetPagoInteres()), Pesos(p->GetInteresAde()), QString(), QString(), QString()},
                         E::Interes});
        filas.push_back({{QStringLiteral("Importe de la Cuota"), Pesos(p->GetSaldoCuota()), Pesos(p->GetPagoCuota()),
                          Pesos(p->GetCuotaAde()), QString(), QString(), QString()},
                         E::Comun});
        filas.push_back({{QStringLiteral("Total"), Pesos(p->GetSaldoCuota() + p->GetSaldoInteres()),
                          Pesos(p->GetPagoCuota() + p->GetPagoInteres()), Pesos(p->GetCuotaAde() + p->GetInteresAde()),
                          DescripcionMedioPago(p->GetCdMedioPago()), p->GetNuCheque(), p->GetDsBanco()},
                         E::Total});
        filas.push_back({QStringList(7, QStringLiteral(" ")), E::Separador});
    }
    return filas;
}

}  // namespace torven
