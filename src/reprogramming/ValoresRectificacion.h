#pragma once
// What the rectification window holds when "Confirmar" is pressed: every
// value that the confirmation's checks and the rewrite of the plan read, as
// the window shows it (texts as typed, check boxes, the moratorium range
// grid).  The window fills it (ReprogramarPlan::valores()); the checks
// (ConfirmacionRectificacion) and the rewrite (ReescrituraPlan) take it and
// nothing else of the window.  The convenio value ranges are not here: they
// live in AuxiliarConvenio while the window is open.

#include <QString>
#include <QtGlobal>
#include <vector>

namespace torven {

// One row of the moratorium range grid, its cells as the grid shows them.
struct FilaRangoRectificacion {
    QString idRango;          // "0" for the range appended in the window
    QString desde;            // first instalment
    QString hasta;            // last instalment
    QString porcentaje;       // the percentage, or "CONTADO"
    QString promedio;         // average posts
    QString reprogramacion;   // "dd/mm/yyyy", blank when there is none
};

struct ValoresRectificacion {
    bool modoReprogramacion = false;   // true: "Reprogramar >>"; false: "Rectificar >>"
    qint32 nuUnidad = 0;               // the chosen school
    int cdPlan = 0;                    // the plan being changed
    int clase = 0;                     // the code's class (GetClasePlan); 0 when it has none
    QString planText;                  // the plan's name as the window shows it

    bool contado = false;
    bool anticipo = false;
    QString textAnticipo;              // the down payment, or the cash amount
    QString cantCuota;
    QString valorCuota;
    QString fechaVCuo1[3];             // first due date: day, month, year
    QString fechaAd[3];                // adhesion date
    QString fechaReprog[3];            // reprogramming date

    // Moratorium plans (codes 17 to 21).
    QString cargosPromedio;
    int estadoEstablec = -1;           // item data of the chosen situation; -1 when none is chosen
    QString porcentaje;                // the percentage box of the range editor
    bool porcentajeHabilitado = false; // that box is enabled (it gets the focus after a refusal)
    std::vector<FilaRangoRectificacion> rangos;   // the grid's range rows, without the title row
};

}  // namespace torven
