#pragma once
// One sworn statement (DDJJ) of one school for one obligation (month code,
// year, declaration type): what the school declares, the payment data, the
// running balances of the obligation, the credit balance and the fine data.
//
// The record holds its school through a shared pointer: a new record owns a
// new, empty school; Clonar gives the clone the very same school object, so
// the school template and every declaration made from it see one school.
//
// The accessors neither validate nor round.  The members that read earlier
// payments read table DDJJ afresh at every call; a database error, or a
// reference row they need and do not find, reaches the caller as DbError
// (ErrorCalculo for missing reference data).

#include <QDate>
#include <QString>
#include <memory>

#include "computation/pago.h"
#include "platform/Database.h"
#include "registry/unidadAportante.h"

namespace torven {

// "ORIGINAL" for type 0, else "RECTIFICATIVA " and the type number.
QString TextoTipoDeclaracion(int tipo);

class declaracionjurada;
// Lets the school search start school templates (ProgramState::plantilla):
// a new declaracionjurada in ddjjBase, and its clone in ddjjActual.
void instalarPlantillaDeclaracion();
// "ORIGINAL" or "RECTIFICATIVA n" of the declaration.
QString TipoDeclaracion(const declaracionjurada& d);
// The school identity pair of the voucher bar codes for the declaration's
// school (see the look-up of the same name).
void ObtenerCodigoYNumero(const declaracionjurada& d, quint8& tipo, qint16& numero);

class declaracionjurada {
public:
    // Every amount, count, code and date 0 (dates 30/12/1899), and a new school of its own.
    declaracionjurada();

    // A new record sharing this record's school, with the declared fields
    // copied; balances, payment data and the monthly-delivery flag start anew.
    std::shared_ptr<declaracionjurada> Clonar() const;

    bool getIncluyeCuotaMoratoria() const { return IncluyeCuotaMoratoria; }
    void setIncluyeCuotaMoratoria(bool inclu) { IncluyeCuotaMoratoria = inclu; }
    double getImporteNominalMulta() const { return ImporteNominalMulta; }
    void setImporteNominalMulta(double impo) { ImporteNominalMulta = impo; }
    bool getsnMulta() const { return snMulta; }
    void setsnMulta(bool sino) { snMulta = sino; }
    double GetImporteMulta() const { return ImporteMulta; }
    void SetImporteMulta(double impo) { ImporteMulta = impo; }
    bool getEntregadaMensualmente() const { return EntregadaMensualmente; }
    void setEntregadaMensualmente(bool cond) { EntregadaMensualmente = cond; }
    QDate getFechaPresentacion() const { return FechaPresentacion; }
    void setFechaPresentacion(const QDate& f) { FechaPresentacion = f; }
    double GetCoeficiente() const { return Coeficiente; }
    void SetCoeficiente(double x) { Coeficiente = x; }
    double GetSaldoPersonal_ref() const { return SaldoPersonal_ref; }
    double GetSaldoPatronal_ref() const { return SaldoPatronal_ref; }
    double GetSaldoIntereses_ref() const { return SaldoIntereses_ref; }
    void SetSaldoIntereses_ref(double importe) { SaldoIntereses_ref = importe; }
    void SetSaldoPersonal_ref(double importe) { SaldoPersonal_ref = importe; }
    void SetSaldoPatronal_ref(double importe) { SaldoPatronal_ref = importe; }
    qint16 GetCdPago() const { return CdPago; }
    void SetCdPago(qint16 cod) { CdPago = cod; }
    QString GetDsBanco() const { return DsBanco; }
    void SetDsBanco(const QString& ds) { DsBanco = ds; }
    QString GetNuCheque() const { return NuCheque; }
    void SetNuCheque(const QString& nu) { NuCheque = nu; }
    // "ORIGINAL" for type 0, else "RECTIFICATIVA " and the type number.
    QString GetTipoDeclaracion() const;
    quint8 GetNroTipoDeclaracion() const { return NroTipoDeclaracion; }
    void SetNroTipoDeclaracion(quint8 ti) { NroTipoDeclaracion = ti; }
    QDate getFechaSaldo() const { return FechaSaldo; }
    void setFechaSaldo(const QDate& fecha_vig_saldo) { FechaSaldo = fecha_vig_saldo; }
    void SetFechaVencimiento(const QDate& fe) { FechaVencimiento = fe; }
    QDate GetFechaPago() const { return FechaPago; }
    qint16 getCargos() const { return Cargos; }
    qint16 getCargosSubvencionados() const { return CargosSubvencionados; }
    void setanio(qint16 an) { anio = an; }
    // Makes that very object this record's school.
    void SetUnidad(std::shared_ptr<unidadAportante> uniParam) { Unidad = std::move(uniParam); }
    // The school itself, not a copy.
    std::shared_ptr<unidadAportante> GetUnidad() const { return Unidad; }
    // The school's number (nu_unidad); 0 when the record has no school.
    qint32 NroUnidad() const { return Unidad ? Unidad->GetNroUnidad() : 0; }
    double getAportePatronal() const { return AportePatronal; }
    void setAportePatronal(double cant) { AportePatronal = cant; }
    void setAportePersonal(double cant) { AportePersonal = cant; }
    double getAportePersonal() const { return AportePersonal; }
    double getmaxbonos() const { return maxbonos; }
    double GetImporte() const { return Importe; }
    double GetSaldoPatronal() const { return SaldoPatronal; }
    void SetSaldoPatronal(double importe) { SaldoPatronal = importe; }
    double GetSaldoPersonal() const { return SaldoPersonal; }
    void SetSaldoPersonal(double importe) { SaldoPersonal = importe; }
    double GetSaldoInteres() const { return SaldoInteres; }
    void SetSaldoInteres(double importe) { SaldoInteres = importe; }
    void SetSaldoAfavor(double importe) { SaldoAFavor = importe; }
    double getsaldorestante() const { return saldorestante; }
    void SetSaldoRestante(double impo) { saldorestante = impo; }
    double getSaldoAFavor() const { return SaldoAFavor; }
    // Personal + employer balance, not rounded.
    double GetSaldoCapital() const { return SaldoPersonal + SaldoPatronal; }
    // Interest + personal + employer balance, not rounded.
    double GetSaldoAdeudado() const { return SaldoInteres + SaldoPersonal + SaldoPatronal; }

    // The confirmed rows (state "A") of the obligation, of every type, in key order.
    PagosCollection Pagos() const;
    // Applies the payments made by the due date to the balances.
    void SaldosEnTermino();

    QDate GetFechaVencimiento() const { return FechaVencimiento; }
    void SetFechaPago(const QDate& fe) { FechaPago = fe; }
    void setCargos(qint16 ca) { Cargos = ca; }
    void setCargosSubvencionados(qint16 ca) { CargosSubvencionados = ca; }
    qint16 getanio() const { return anio; }
    quint8 getmes() const { return mes; }
    void setmes(quint8 m) { mes = m; }
    QString getmesNombre() const { return mesNombre; }
    void setmesNombre(const QString& m) { mesNombre = m; }
    void SetImporte(double impo) { Importe = impo; }
    void SetImportePago(double impo) { ImportePago = impo; }
    double GetImportePago() const { return ImportePago; }
    // True when the due date is on or after the payment date (paid in time).
    bool EnTermino() const { return FechaVencimiento >= FechaPago; }
    // True when the obligation has no confirmed row yet.
    bool getprimera() const;
    // What the confirmed rows of lower types paid, credit balances included.
    double misPagosAnteriores() const;
    // The school's rows of that period with a type above tp_dj (and of that
    // state, when one is given), in key order.
    Rows GetObligPagosMayores(qint16 Mes, qint16 anio, qint16 tp_dj, const QString& ds_estado = QString()) const;
    // 16 % and 12 % of the remunerations, two decimals; never stored.
    double getAportePersonal_optimo() const;
    double getAportePatronal_optimo() const;
    // Applies every confirmed payment, merged by date, with interest from the
    // due date (then from each payment) to the balances.
    void SaldosFueraDeTermino();
    // The personal and employer contributions still owed after the confirmed
    // rows and a credit balance, personal first.
    void getDevengado(double qt_saf, double& qt_aporte_sa, double& qt_contribucion_sa) const;
    // Checks a typed payment date: 0 accepted; 1 not a valid date; 2 before
    // the first day of the obligation's month; 3 before the last confirmed
    // payment of the obligation.  `msg` receives the refusal text (codes 1-3).
    quint8 F_PagoCorrecta(const QString& fpago_d, const QString& fpago_m, const QString& fpago_a,
                          QString& msg) const;
    // True when a confirmed row of the obligation carries a credit balance.
    bool HaveSaldoAFavorDDJJ() const;
    // Loads the credit balance and its date from the last confirmed row that
    // carries a dated credit; keeps both when there is none.
    void SettingSaldoAFavorDDJJ();

private:
    bool EntregadaMensualmente = false;
    std::shared_ptr<unidadAportante> Unidad;
    qint16 anio = 0;
    qint16 Cargos = 0;
    quint8 mes = 0;
    QString mesNombre;
    quint8 NroTipoDeclaracion = 0;
    QDate FechaVencimiento;
    QDate FechaSaldo;
    QDate FechaPago;
    QDate FechaPresentacion;
    double Importe = 0;
    double AportePatronal = 0;
    double AportePersonal = 0;
    double maxbonos = 0;
    double SaldoPatronal = 0;
    double SaldoPersonal = 0;
    double SaldoInteres = 0;
    double SaldoPatronal_ref = 0;
    double SaldoPersonal_ref = 0;
    double SaldoIntereses_ref = 0;
    double saldorestante = 0;
    double SaldoAFavor = 0;
    qint16 CdPago = 0;
    QString DsBanco;
    QString NuCheque;
    double Coeficiente = 0;
    double ImporteNominalMulta = 0;
    double ImporteMulta = 0;
    bool snMulta = false;
    double ImportePago = 0;
    bool IncluyeCuotaMoratoria = false;
    qint16 CargosSubvencionados = 0;

    Rows FilasConfirmadas(const QString& extra = QString()) const;
};

}  // namespace torven
