#pragma once
// The value classes of a payment plan: the plan itself (one row of table Plan
// with its name), one instalment being paid, and one instalment paid with a
// post-dated cheque.  They hold values only: nothing here reads or writes the
// database, shows anything or checks a value.

#include <QDate>
#include <QString>
#include <memory>

namespace torven {

// The date the date fields of a plan start with: 31/12/1899, one day after the
// empty date 30/12/1899 that the date routines give for "no date".
inline QDate fechaInicialPlan() { return QDate(1899, 12, 31); }

// One payment plan of a school.
class plan {
public:
    qint32 getCdPlan() const { return cdPlan_; }
    void setCdPlan(qint32 cd_p) { cdPlan_ = cd_p; }
    QString GetDsPlan() const { return dsPlan_; }
    void SetDsPlan(const QString& ds_p) { dsPlan_ = ds_p; }
    qint32 getNuUnidad() const { return nuUnidad_; }
    void setNuUnidad(qint32 nu) { nuUnidad_ = nu; }
    // Number of instalments; 0 for a plan paid in one payment ("Contado").
    qint16 getNuCuotas() const { return nuCuotas_; }
    void setNuCuotas(qint16 nu_c) { nuCuotas_ = nu_c; }
    double getQtCuota() const { return qtCuota_; }
    void setQtCuota(double qt) { qtCuota_ = qt; }
    // First due date (Plan.dt_vpc).
    QDate getDtVencim() const { return dtVencim_; }
    void setDtVencim(const QDate& dt) { dtVencim_ = dt; }

    // A new, separate plan holding the same six values.
    std::shared_ptr<plan> ClonarPlan() const { return std::make_shared<plan>(*this); }

private:
    qint32 cdPlan_ = 0;
    QString dsPlan_;
    qint32 nuUnidad_ = 0;
    qint16 nuCuotas_ = 0;
    double qtCuota_ = 0;
    QDate dtVencim_ = fechaInicialPlan();
};

// One instalment of a plan being paid: what was owed before this payment,
// what is paid now, what stays owed after it, and the payment data.
class PagoPlan {
public:
    PagoPlan();

    // The plan of the instalment.  A new PagoPlan has a plan of its own;
    // SetPlan replaces it by the caller's object, which is then shared.
    void SetPlan(std::shared_ptr<plan> x) { plan_ = std::move(x); }
    std::shared_ptr<plan> GetPlan() const { return plan_; }
    void SetDsBanco(const QString& ds) { dsBanco_ = ds; }
    QString GetDsBanco() const { return dsBanco_; }
    void SetNuCheque(const QString& nu) { nuCheque_ = nu; }
    QString GetNuCheque() const { return nuCheque_; }
    qint16 GetNuComprob() const { return nuComprob_; }
    void SetNuComprob(qint16 nu) { nuComprob_ = nu; }
    qint16 GetCdMedioPago() const { return cdMedioPago_; }
    void SetCdMedioPago(qint16 cd) { cdMedioPago_ = cd; }
    // Instalment number; 0 is the down payment ("Anticipo").
    qint16 GetNuCuota() const { return nuCuota_; }
    void SetNuCuota(qint16 nu) { nuCuota_ = nu; }
    QDate GetVencimiento() const { return vencimiento_; }
    void SetVencimiento(const QDate& dt) { vencimiento_ = dt; }
    QDate GetUltimoPago() const { return ultimoPago_; }
    void SetUltimoPago(const QDate& dt) { ultimoPago_ = dt; }
    double GetImporteCuota() const { return importeCuota_; }
    void SetImporteCuota(double qt) { importeCuota_ = qt; }
    // "EN TERMINO" or "FUERA DE TERMINO", as the payment window sets it.
    QString GetTipoPago() const { return tipoPago_; }
    void SetTipoPago(const QString& ds) { tipoPago_ = ds; }
    QString GetFechasAnt() const { return fechasAnt_; }
    void SetFechasAnt(const QString& ds) { fechasAnt_ = ds; }
    QString GetImportesAnt() const { return importesAnt_; }
    void SetImportesAnt(const QString& ds) { importesAnt_ = ds; }
    double GetSaldoInteres() const { return saldoInteres_; }
    void SetSaldoInteres(double qt) { saldoInteres_ = qt; }
    double GetSaldoCuota() const { return saldoCuota_; }
    void SetSaldoCuota(double qt) { saldoCuota_ = qt; }
    double GetPagoInteres() const { return pagoInteres_; }
    void SetPagoInteres(double qt) { pagoInteres_ = qt; }
    double GetPagoCuota() const { return pagoCuota_; }
    void SetPagoCuota(double qt) { pagoCuota_ = qt; }
    double GetInteresAde() const { return interesAde_; }
    void SetInteresAde(double qt) { interesAde_ = qt; }
    double GetCuotaAde() const { return cuotaAde_; }
    void SetCuotaAde(double qt) { cuotaAde_ = qt; }
    QDate GetFechaPago() const { return fechaPago_; }
    void SetFechaPago(const QDate& dt) { fechaPago_ = dt; }
    double GetImportePago() const { return importePago_; }
    void SetImportePago(double qt) { importePago_ = qt; }
    QDate GetFechaSaf() const { return fechaSaf_; }
    void SetFechaSaf(const QDate& dt) { fechaSaf_ = dt; }
    double GetImporteSaf() const { return importeSaf_; }
    void SetImporteSaf(double qt) { importeSaf_ = qt; }
    // Collection account text ("138/6").
    QString GetCuenta() const { return cuenta_; }
    void SetCuenta(const QString& ds) { cuenta_ = ds; }
    double GetImporteTasa() const { return importeTasa_; }
    void SetImporteTasa(double qt) { importeTasa_ = qt; }

    // A copy for the next payment of the same instalment: the balances,
    // dates, texts and plan identity are copied; what belongs to one payment
    // (amounts paid now, credit balance, fee, voucher, bank, cheque, last
    // earlier payment) is not, and the copy has a plan of its own.
    std::shared_ptr<PagoPlan> ClonarPagoPlan() const;

private:
    std::shared_ptr<plan> plan_;
    QString dsBanco_;
    QString nuCheque_;
    qint16 nuComprob_ = 0;
    qint16 cdMedioPago_ = 0;
    qint16 nuCuota_ = 0;
    QDate vencimiento_;
    QDate ultimoPago_;
    double importeCuota_ = 0;
    QString tipoPago_;
    QString fechasAnt_;
    QString importesAnt_;
    double saldoInteres_ = 0;
    double saldoCuota_ = 0;
    double pagoInteres_ = 0;
    double pagoCuota_ = 0;
    double interesAde_ = 0;
    double cuotaAde_ = 0;
    QDate fechaPago_;
    double importePago_ = 0;
    QDate fechaSaf_;
    double importeSaf_ = 0;
    QString cuenta_;
    double importeTasa_ = 0;
};

// One instalment paid with a post-dated cheque.
class cuotaPlan {
public:
    cuotaPlan();

    qint16 GetNuCuota() const { return nuCuota_; }
    double GetImporte() const { return importe_; }
    QDate GetFechaVencimiento() const { return fechaVencimiento_; }
    QDate GetFechaPago() const { return fechaPago_; }
    QString GetBanco() const { return banco_; }
    QString GetNuCheque() const { return nuCheque_; }
    // Means-of-payment code; -1 while not set (2 is the post-dated cheque).
    qint16 GetMedioPago() const { return medioPago_; }
    void SetImporte(double qt) { importe_ = qt; }
    // The due date as the text "dd/MM/yyyy"; a text that is no such date
    // stores the empty date.
    void SetFechaVencimiento(const QString& fec_ven);
    void SetFechaVencimiento(const QDate& fec_ven) { fechaVencimiento_ = fec_ven; }
    void SetBanco(const QString& dsbanco) { banco_ = dsbanco; }
    void SetNuCheque(const QString& cheque_numero) { nuCheque_ = cheque_numero; }
    // The code as a text of digits; a text that is no 16-bit number leaves
    // the code not set (-1).
    void SetMedioPago(const QString& medio_pago);
    void SetNuCuota(qint16 numero_cuota) { nuCuota_ = numero_cuota; }
    void SetFechaPago(const QDate& fecha_de_pago) { fechaPago_ = fecha_de_pago; }

private:
    qint16 nuCuota_ = 0;
    double importe_ = 0;
    QDate fechaVencimiento_;
    QDate fechaPago_;
    QString banco_;
    QString nuCheque_;
    qint16 medioPago_ = -1;
};

}  // namespace torven
