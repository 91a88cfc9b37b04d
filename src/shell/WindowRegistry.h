#pragma once
// Entry points of the windows that the main menu and the school search open.
//
// Each subsystem registers its windows in registerWindows() (app/Wiring.cpp) once
// they exist; the main menu enables an item only when its entry is set, and
// the school search hands a chosen school to the entry of its mode
// ("mode:DJ", "mode:PP", "mode:TA", "mode:M", "mode:B", "mode:BOL",
// "mode:BP", "mode:BT").
//
// Keys the main menu opens (its argument in brackets):
//   "AltaEstablecimientos" ["A"]          the school window, new school
//   "Busqueda" ["M","B","DJ","BOL","PP","BP","TA","BT"]
//                                         the school search in that mode; its
//                                         item is enabled only when "mode:<m>"
//                                         is registered as well
//   "Visualizar_Actualizaciones"          the viewer of the latest reference data
//   "Actualiza"                           indices, due dates and salary values import
//   "ActualizaTablas"                     teaching levels import
//   "Backup", "Restore", "RemoveBackup"   backups ("Restore" [a data folder
//                                         whose files are not open, at start-up])
//   "AcercaDe"                            the about box
// Other keys in use: "IMP_SELECC" (printer choice); "DetallePago" (the
// payment detail of state().ddjjActual, with state().moratoriaActual and
// state().cuotaMoratoriaActual; "Ir a ' DDJJ y Pagos'" also closes the
// window named "GenerarDDJJ"); "GenerarDDJJM" [mode "msc" or "cs"] the
// fines-only entry, "DetallePagoM" its payment detail; "planes" (the school's
// plan list, also "mode:PP"), "AltaPlan" (new plan of the chosen school),
// "VerConvenio" [plan code], "pagosCuota" [plan code] (a plan's instalments
// and payments), "ReprogramarPlan" [plan code, "," and 1 to reprogram or 0
// to rectify, e.g. "18,1"]; "AltaPago", "AltaPagoManual" and
// "DetallePagoPlanChequesPosdatados" (with state().pedidoPagoPlan).

#include <QString>
#include <functional>

namespace torven {

class WindowRegistry {
public:
    // The argument is the mode text or other value the opener takes; it may be empty.
    using Opener = std::function<void(const QString& arg)>;

    static void set(const QString& key, Opener opener);
    static bool has(const QString& key);
    // Opens the window of key; returns false when nothing is registered.
    static bool open(const QString& key, const QString& arg = {});
    static void clear();
};

}  // namespace torven
