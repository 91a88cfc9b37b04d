#pragma once
// The rules of a new plan: the checks that "Confirmar" of the creation
// window runs before anything is written, as plain functions from the
// window's values to a refusal (the message, the field that gets the focus
// and what the check corrects in the form).  The rectification window
// calls the same functions for the checks it shares.
//
// The checks run in a fixed order and the first that fails refuses:
//   ChequeosIniciales  a plan is chosen, the school does not have it yet,
//                      codes 18 and 19 exclude each other;
//   then, without "Contado", ChequeosCuotas (count, value, ceiling, the
//   date checks by code, the convenio's ranges, the checks by code), or,
//   with "Contado", ChequeosContado (by family: moratorium 17-21, 22,
//   class 4, the others);
//   ChequeosFinales    the down-payment and cash ceilings, the convenio's
//                      chain of ranges (code 1) and a typed first due date
//                      that is no date.
// VerificarPlan runs the whole chain.
//
// Plan codes are tested by value (1, 2-4, 6, 7, 15-22); every other code is
// ruled by its class (ValoresPlan::clase, TA_PlanClase): class 1 and class 4
// have checks of their own, any other class (or a code the catalogue lacks,
// class 0) only the required first due date.  So a data file whose
// catalogue holds codes 8 to 14 gets the rules of their stored class.
//
// Readings of a box used below: "numeric" = a regional number (decimal ",",
// EsNumero); "leading digits" = EnteroInicial (19,9 reads 19, "" reads 0).

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "plans/RegistrosPlan.h"

namespace torven {

// The fields a check may send the focus to.
enum class CampoPlan {
    Ninguno,            // the focus stays where it is
    desplan,
    Contado,
    TextAnticipo,
    cantCuota,
    valorCuota,
    FechaAd,            // the day box of the adhesion date
    FechaVCuo1,         // the day box of the first due date
    msk_porcentaje,
    cmd_agrega_cuota,
    min,
    EditarConv,         // the convenio editor's "Editar" button
    SALIR,
};

// What the window holds when "Confirmar" is pressed (texts as typed).
struct ValoresPlan {
    int cdPlan = 0;             // item data of the chosen plan; 0 when none is chosen
    QString dsPlan;             // the chosen entry's text
    int clase = 0;              // the code's class (GetClasePlan); 0 when it has none
    bool contado = false;
    bool anticipo = false;
    QString textAnticipo;       // the cash or down-payment amount
    QString cantCuota;
    QString valorCuota;
    QString fechaAd[3];         // adhesion day, month, year
    QString fechaVCuo1[3];      // first due day, month, year
    QString porcentaje;         // msk_porcentaje ("CONTADO" for a moratorium paid at once)
    QString cuotaDesde;         // the moratorium range boxes
    QString cuotaHasta;
    bool hayRangoMoratoria = false;   // the moratorium grid holds its range row
    QString cargosPromedio;
    int estadoEstablec = -1;    // item data of the chosen situation; -1 when none is chosen
    QString nombreEscuela;      // the school's name as the window shows it
};

// The stored facts the checks look at.
struct ConsultasPlan {
    std::function<bool(int cdPlan)> tienePlan;                     // the school has a Plan row of that code
    std::function<QString(int cdPlan)> dsPlanEntreComillas;        // "'name'"
    std::function<bool(int dia, int mes, int anio)> existeIndice;
    std::function<bool(int cdMes, int anio)> existeVencimiento;
    std::function<bool()> vencimientoPresentacionValido;           // of the current declaration's period
    std::function<std::vector<RangoAuxiliar>()> rangosConvenio;    // AuxiliarConvenio by nu_min
};
// The facts of the school nuUnidad from the data files; the filing due date
// is that of month code `mes` of `anio` (the current declaration's period).
ConsultasPlan ConsultasDeBase(qint32 nuUnidad, int mes, int anio);

// A refused confirmation.
struct RechazoPlan {
    QString mensaje;
    CampoPlan foco = CampoPlan::Ninguno;
    bool seleccionarTexto = false;          // the focused box's whole text is selected
    std::optional<QString> diaVencimiento;  // the first due day box is rewritten with this text
    bool habilitarMin = false;              // the convenio's "Desde cuota n°:" box is enabled
};
using ResultadoPlan = std::optional<RechazoPlan>;   // nullopt: the check passes
// A refusal with that message and focus (its text selected when `sel`).
RechazoPlan RechazarPlan(const QString& m, CampoPlan f = CampoPlan::Ninguno, bool sel = false);

ResultadoPlan ChequeosIniciales(const ValoresPlan& v, const ConsultasPlan& c);
ResultadoPlan ChequeosCuotas(const ValoresPlan& v, const ConsultasPlan& c);
ResultadoPlan ChequeosContado(const ValoresPlan& v, const ConsultasPlan& c);
ResultadoPlan ChequeosFinales(const ValoresPlan& v, const ConsultasPlan& c);
ResultadoPlan VerificarPlan(const ValoresPlan& v, const ConsultasPlan& c);

// The parts of ChequeosCuotas, for windows that repeat only some of them.
// The count and the value are numbers, the value below 1.000.000.
ResultadoPlan ChequeosCantidadYValor(const QString& cantCuota, const QString& valorCuota);
// The adhesion date of a moratorium (its boxes read by their leading
// digits), its interest index and its due-date row.
ResultadoPlan ChequeoAdhesionMoratoria(const ValoresPlan& v, const ConsultasPlan& c);
// The date checks by code (instalment limits of the moratorium plans, the
// adhesion date and its reference rows, the first due day of 2-4, 6, 7, the
// required first due date of code 1 and of codes without class).
ResultadoPlan ChequeosFechasPorCodigo(const ValoresPlan& v, const ConsultasPlan& c);
// The checks by code and class (count and value limits, percentages, the
// moratorium range, posts and situation, the class-4 due date).
ResultadoPlan ChequeosPorCodigo(const ValoresPlan& v, const ConsultasPlan& c);
// The last-day rule of codes 15 and 16: the first due day must be the last
// day of its month; otherwise a refusal that corrects the day box.
ResultadoPlan CorreccionUltimoDia(const ValoresPlan& v);
// The class-4 rule of the down payment by instalment count: 2 to 12
// instalments take none (neither an amount typed nor "Anticipo" ticked),
// any other count needs both; the refusal sends the focus to the value.
ResultadoPlan ChequeoAnticipoPorCuotas(int n, bool anticipo, const QString& textAnticipo);
// The class-4 rule of the first due date against the adhesion date: with 2
// to 12 instalments within the adhesion month from the adhesion date on;
// otherwise exactly GetFechaVencPrimeraCuota.
ResultadoPlan ChequeoVencimientoClase4(const ValoresPlan& v);
// The convenio's chain of ranges (code 1) against the instalment count.
ResultadoPlan ChequeoCadenaConvenio(const std::vector<RangoAuxiliar>& rangos, const QString& cantCuota);

// Texts shared by the checks of several codes.
QString MensajeCuotasMaximo(int n);      // "... menor o igual a n. "
QString MensajeImporteMinimo(int n);     // "... mayor o igual a n. "
QString MensajeCorrijaCantidad(const QString& dsPlan);   // a moratorium of one instalment

// Plan families.
inline bool EsMoratoria(int cd) { return cd >= 17 && cd <= 21; }

}  // namespace torven
