#pragma once
// One instalment of a moratorium plan, paid together with a monthly
// declaration: its number, period, plan and dates, its amount, what was owed
// before this payment, what is paid now, what stays owed, the credit balance
// left by earlier payments, and the voucher data.

#include <QDate>
#include <QString>
#include <memory>

namespace torven {

class unidadAportante;

class CuotaMoratoria {
public:
    CuotaMoratoria();

    void setUnidadAportante(std::shared_ptr<unidadAportante> uAp) { unidad_ = std::move(uAp); }
    std::shared_ptr<unidadAportante> getUnidadAportante() const { return unidad_; }
    // What is paid now: interest plus capital.
    double GetImportePago() const { return pagoInteres_ + pagoCuota_; }
    void SetImporteCuota(double impo) { importeCuota_ = impo; }
    double GetImporteCuota() const { return importeCuota_; }
    // Total owed at the payment date (capital and interest).
    void SetQtAdeudado(double qt) { qtAdeudado_ = qt; }
    double GetQtAdeudado() const { return qtAdeudado_; }
    // Owed before this payment.
    void setSaldoDevInteres(double saDevInteres) { saldoDevInteres_ = saDevInteres; }
    double getSaldoDevInteres() const { return saldoDevInteres_; }
    void setSaldoDevCuota(double saDevCuota) { saldoDevCuota_ = saDevCuota; }
    double getSaldoDevCuota() const { return saldoDevCuota_; }
    // Paid now.
    void SetPagoInteres(double aPagarInt) { pagoInteres_ = aPagarInt; }
    double GetPagoInteres() const { return pagoInteres_; }
    void SetPagoCuota(double aPagarCuo) { pagoCuota_ = aPagarCuo; }
    double GetPagoCuota() const { return pagoCuota_; }
    // Still owed after this payment.
    void setSaldoAdeudadoInteres(double saldoAdeudadoInt) { saldoAdeudadoInteres_ = saldoAdeudadoInt; }
    double getSaldoAdeudadoInteres() const { return saldoAdeudadoInteres_; }
    void setSaldoAdeudadoCuota(double saldo) { saldoAdeudadoCuota_ = saldo; }
    double getSaldoAdeudadoCuota() const { return saldoAdeudadoCuota_; }
    // Instalment number; 0 is the down payment.
    void SetNuCuota(qint32 numeroCuota) { nuCuota_ = numeroCuota; }
    qint32 GetNuCuota() const { return nuCuota_; }
    void setFechaVencCuota(const QDate& fechaVencCuota) { fechaVencCuota_ = fechaVencCuota; }
    QDate getFechaVencCuota() const { return fechaVencCuota_; }
    // Percentage of the first range (lowest id_rango) of the plan that holds
    // the instalment; 0 when none does.
    double getPorcentajeCuota() const;
    void setFechaPagoCuota(const QDate& fechaPagoCuota) { fechaPagoCuota_ = fechaPagoCuota; }
    QDate getFechaPagoCuota() const { return fechaPagoCuota_; }
    // Type number of the declaration that carries the instalment; -1 while not set.
    void setTipoCuota(qint16 Tipo) { tipoCuota_ = Tipo; }
    qint16 getTipoCuota() const { return tipoCuota_; }
    // Calendar month and year of the declaration.
    void setMesCuota(qint32 mesCuota1) { mesCuota_ = mesCuota1; }
    qint32 getMesCuota() const { return mesCuota_; }
    void setAnioCuota(qint32 anioCuota1) { anioCuota_ = anioCuota1; }
    qint32 getAnioCuota() const { return anioCuota_; }
    void setCodPlan(qint32 cod_plan) { codPlan_ = cod_plan; }
    qint32 getCodPlan() const { return codPlan_; }
    // Credit balance left by earlier payments.
    void setSafCuota(double saf) { safCuota_ = saf; }
    double getSafCuota() const { return safCuota_; }

    // The school is loaded by its number and the plan code set; nothing else changes.
    void IniciarCuotaMoratoria(qint32 cd_plan, qint32 UnApNro);
    // A copy of the amounts, dates, period, plan and school (the same school
    // object); the voucher texts (bar code, cheque, bank, earlier payments)
    // are left empty.
    std::shared_ptr<CuotaMoratoria> Clone() const;

    void setCodBarra(const QString& cd_codbar) { codBarra_ = cd_codbar; }
    QString getCodBarra() const { return codBarra_; }
    void setNroCheque(const QString& nCheque) { nroCheque_ = nCheque; }
    QString getNroCheque() const { return nroCheque_; }
    void SetDsBanco(const QString& dsBank) { dsBanco_ = dsBank; }
    QString GetDsBanco() const { return dsBanco_; }
    void setDsPagofechas(const QString& ds) { dsPagofechas_ = ds; }
    QString getDsPagofechas() const { return dsPagofechas_; }
    void setDsPagoImporte(const QString& ds) { dsPagoImporte_ = ds; }
    QString getDsPagoImporte() const { return dsPagoImporte_; }
    // Means-of-payment code; -1 while not set.
    void SetCdMedioPago(qint16 cd_medio) { cdMedioPago_ = cd_medio; }
    qint16 GetCdMedioPago() const { return cdMedioPago_; }

    // Number of the instalment's school, 0 when none is set.
    qint32 nroUnidad() const;

private:
    std::shared_ptr<unidadAportante> unidad_;
    double importeCuota_ = 0;
    double qtAdeudado_ = 0;
    double saldoDevInteres_ = 0;
    double saldoDevCuota_ = 0;
    double pagoInteres_ = 0;
    double pagoCuota_ = 0;
    double saldoAdeudadoInteres_ = 0;
    double saldoAdeudadoCuota_ = 0;
    qint32 nuCuota_ = 0;
    QDate fechaVencCuota_;
    QDate fechaPagoCuota_;
    qint16 tipoCuota_ = -1;
    qint32 mesCuota_ = 0;
    qint32 anioCuota_ = 0;
    qint32 codPlan_ = 0;
    double safCuota_ = 0;
    QString codBarra_;
    QString nroCheque_;
    QString dsBanco_;
    QString dsPagofechas_;
    QString dsPagoImporte_;
    qint16 cdMedioPago_ = -1;
};

}  // namespace torven
