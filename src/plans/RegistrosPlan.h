#pragma once
// The stored records of a school's payment plans and the one place that
// reads and deletes them:
//
//  Plan         one row per school and plan code (the adhesion);
//  Convenio     ranges of instalments of a fixed value; the row with
//               nu_min = nu_max = 0 is the plan's down payment ("anticipo");
//  Moratoria    ranges of a moratorium plan, in id_rango order; the last row
//               holds the plan's current adhesion data;
//  AuxiliarConvenio  the scratch list of value ranges that the creation and
//               rectification windows edit before they are written to
//               Convenio (no school or plan column, no key: rows are told
//               apart by rowid).
//
// Rules every writer keeps: at most one Plan row per school and code (the
// creation refuses a code the school has), at most one down-payment row per
// plan, sn_eliminado always 0 (a deleted plan's rows are removed).  Dates
// are stored as every date of the data files (ISO text, Null for none).
//
// Every function throws DbError when the database refuses a statement.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace torven {

// One Plan row.
struct FilaPlan {
    qint32 nuUnidad = 0;
    int cdPlan = 0;
    int nuCuotas = 0;       // 0: paid at once (codes 6, 7 and class 4); 1 for codes 17-22 paid at once
    double qtCuota = 0;     // instalment value, or the cash amount of a plan paid at once
    QDate dtVpc;            // first due date; invalid when Null
    bool snEliminado = false;
    QDate dtAdhesion;       // class-4 plans only; invalid when Null
};

// One Convenio row.
struct RangoConvenio {
    qint64 idConvenio = 0;
    int nuMin = 0;
    int nuMax = 0;
    double qtCuota = 0;
    bool esAnticipo() const { return nuMin == 0 && nuMax == 0; }
};

// One Moratoria row.
struct RangoMoratoria {
    qint64 idRango = 0;
    int cuotaDesde = 0;
    int cuotaHasta = 0;
    double cuotaPorcentaje = 0;   // 20 means 20 %; 0 for a range that pays no percentage
    QDate fecAdhesion;            // invalid when Null
    QDate fecReprogramacion;      // invalid when Null
    int promedioCargos = 0;
    int cdEstadoEstablec = 0;
};

// The ranges of one plan of one school.
struct RangosPlan {
    std::vector<RangoConvenio> convenio;    // nu_min order (the down payment first), then id_convenio
    std::vector<RangoMoratoria> moratoria;  // id_rango order
    // The down-payment row, if the plan has one.
    std::optional<RangoConvenio> anticipo() const;
    // The value ranges (every Convenio row but the down payment).
    std::vector<RangoConvenio> rangos() const;
    // The last Moratoria row (the current adhesion data), if any.
    std::optional<RangoMoratoria> moratoriaActual() const;
};

// The school's plans (sn_eliminado = 0) in stored order.
std::vector<FilaPlan> PlanesDeUnidad(qint32 nuUnidad);
// The school's plan of that code (the first one stored), whatever its sn_eliminado.
std::optional<FilaPlan> LeerPlan(qint32 nuUnidad, int cdPlan);
// True when the school has a Plan row of that code (whatever its sn_eliminado).
bool TienePlan(qint32 nuUnidad, int cdPlan);
// The Convenio and Moratoria ranges of the school's plan.
RangosPlan LeerRangosPlan(qint32 nuUnidad, int cdPlan);
// The plan's name (TA_Plan.ds_plan); "" for a code the catalogue lacks.
QString NombrePlan(int cdPlan);
// Whether the school has payment rows (Pago) of the plan.
bool TienePagosPlan(qint32 nuUnidad, int cdPlan);

// Deletes the school's plan with its rows: Plan; Pago (when conPagos);
// BoletaPlan of the school and plan in the voucher file; and the ranges by
// the plan's kind: Convenio for codes 1, 6, 7 and class 4, Moratoria and
// Convenio for codes 17 to 22, none for the others.  One transaction over
// both files: on any error nothing is deleted and DbError is thrown.
void EliminarPlan(qint32 nuUnidad, int cdPlan, bool conPagos);

// --- the scratch list of value ranges ---------------------------------------
struct RangoAuxiliar {
    qint64 rowId = 0;
    int nuMin = 0;
    int nuMax = 0;
    double qtCuota = 0;
};

namespace AuxiliarConvenio {

// Appends a range; returns its rowid.  qtCuota is stored to the cent.
qint64 Agregar(int nuMin, int nuMax, double qtCuota);
// Deletes every range with that first and last instalment; returns how many.
int Eliminar(int nuMin, int nuMax);
// Rewrites the range of that rowid / deletes it; returns whether it was there.
bool Reemplazar(qint64 rowId, int nuMin, int nuMax, double qtCuota);
bool Quitar(qint64 rowId);
// The ranges by ascending nu_min (then in the order they were added).
std::vector<RangoAuxiliar> Listar();
// Empties the list.
void Vaciar();

// The chain test of a convenio's ranges (taken in ascending nu_min): the
// first starts at 1, each next one starts right after the previous one ends,
// and the last ends at the plan's instalment count.  Values and whether a
// range's end is below its start are not looked at.
enum class Cadena { Completa, SinMinimoUno, Discontinua, MaximoDistinto };
Cadena VerificarCadena(const std::vector<RangoAuxiliar>& rangos, int cantCuotas);

}  // namespace AuxiliarConvenio

}  // namespace torven
