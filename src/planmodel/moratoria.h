#pragma once
// A school's adhesion to a moratorium plan, as its rows of table Moratoria
// record it (one row per percentage range, read in id_rango order; the last
// row is the current state of the adhesion), with the rules that belong to
// the adhesion: the value of an instalment, the school's situation text and
// the down-payment gate of plan 21.

#include <QDate>
#include <QString>
#include <memory>

namespace torven {

class unidadAportante;
class CuotaMoratoria;
class declaracionjurada;

// What the valuation of an instalment reads of the declaration that carries it.
struct DatosDeclaracionCuota {
    int mes = 0;                 // month code 1-22
    int anio = 0;
    qint16 cargos = 0;           // non-subsidised teaching posts
    qint16 cargosSubvencionados = 0;
    double aportePatronal = 0;
    double aportePersonal = 0;

    static DatosDeclaracionCuota de(const declaracionjurada& dj);
};

// The cents step of a moratorium instalment value: the fraction of a cent
// is dropped unless it is 0.6 or more, in which case the cent goes up
// (1000.456 -> 1000.46, 1000.455 -> 1000.45, 250.006 -> 250.01).  It works
// on the cents of the fractional part, which on some values differs from
// the step applied to interest amounts.
double RedondeoCentavosCuotaMoratoria(double value);

class moratoria {
public:
    moratoria();

    void setUnidadAportante(std::shared_ptr<unidadAportante> uAp) { unidad_ = std::move(uAp); }
    std::shared_ptr<unidadAportante> getUnidadAportante() const { return unidad_; }
    void setCodPlan(qint32 cd_plan) { codPlan_ = cd_plan; }
    qint32 getCodPlan() const { return codPlan_; }
    void SetDsPlan(const QString& ds_plan) { dsPlan_ = ds_plan; }
    QString GetDsPlan() const { return dsPlan_; }
    void setFechaAdhesion(const QDate& fecAd) { fechaAdhesion_ = fecAd; }
    QDate getFechaAdhesion() const { return fechaAdhesion_; }
    void setFechaReprogramacion(const QDate& Fecha) { fechaReprogramacion_ = Fecha; }
    QDate getFechaReprogramacion() const { return fechaReprogramacion_; }
    void setPromedioCargosDocentes(qint32 promedio) { promedioCargos_ = promedio; }
    qint32 getPromedioCargosDocentes() const { return promedioCargos_; }
    void setCdSituacionEstablecimiento(qint32 cdSitEstabl) { cdSituacion_ = cdSitEstabl; }
    qint32 getCdSituacionEstablecimiento() const { return cdSituacion_; }
    void setCuotaDesde(qint32 cuota_desde) { cuotaDesde_ = cuota_desde; }
    qint32 getCuotaDesde() const { return cuotaDesde_; }
    void setCuotaHasta(qint32 cuota_hasta) { cuotaHasta_ = cuota_hasta; }
    qint32 getCuotaHasta() const { return cuotaHasta_; }

    // Loads the school and its adhesion to the plan from the last of its
    // ranges.  Without ranges nothing of the adhesion is set: the plan code
    // stays 0 and the object reads as not adhered.
    void IniciarMoratoria(qint32 cd_plan, qint32 UnApNro);

    // Value of the instalment cuotaM.GetNuCuota() for the declaration; 0 when
    // no range of the plan holds the instalment.
    double GetValorCuotaMoratoriaRes2011(const declaracionjurada& dj, const CuotaMoratoria& cuotaM) const;
    double GetValorCuotaMoratoriaRes2011(const DatosDeclaracionCuota& dj, const CuotaMoratoria& cuotaM) const;

    bool AdheridoAlPlan() const { return codPlan_ > 0; }
    // True when the last range of the plan carries a reprogramming date.
    bool ReprogramacionPlan() const;

    // The reference value of a teacher's salary (VRSD) of the instalment's
    // month and year; 0 when no row applies.
    double GetValorRepresentativoSalarioDocente(const CuotaMoratoria& cuotaM) const;
    double GetValorRepresentativoSalarioDocente(const declaracionjurada&, const CuotaMoratoria& cuotaM) const
    {
        return GetValorRepresentativoSalarioDocente(cuotaM);
    }

    // The text of the school's situation code; "" when the code has none.
    QString getDsSituacionEstablecimiento() const;

    // True when the declaration's month (a calendar month 1-12) is the
    // adhesion month or a later one.
    bool getCompatibilidadPlanConDJ(int mes, int anio) const;
    bool getCompatibilidadPlanConDJ(const declaracionjurada& dec) const;

    // The down-payment gate of plan 21 for a declaration of that month and
    // year: false, after telling the user what is missing, while the down
    // payment is not generated, confirmed and fully paid.
    bool getConfirmacionPagoDeAnticipo(int mes, int anio) const;
    // The same for the current declaration (ddjjActual); true when there is none.
    bool getConfirmacionPagoDeAnticipo() const;

    // Number of the adhesion's school, 0 when none is set.
    qint32 nroUnidad() const;

private:
    // Half-year bonus months (June and December) raise the value by half.
    static void AjusteMesAguinaldo(const DatosDeclaracionCuota& dj, double& value);

    std::shared_ptr<unidadAportante> unidad_;
    qint32 codPlan_ = 0;
    QString dsPlan_;
    QDate fechaAdhesion_;
    QDate fechaReprogramacion_;
    qint32 promedioCargos_ = 0;
    qint32 cdSituacion_ = 0;
    qint32 cuotaDesde_ = 0;
    qint32 cuotaHasta_ = 0;
};

// True when a voucher of the adhesion's down payment (instalment 0) was
// generated and not yet confirmed.
bool ExisteAnticipoGenerado(const moratoria& mor);

}  // namespace torven
