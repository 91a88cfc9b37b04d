/*
 * Registers openers for the about box, the school search, the school window, modes M and B and the
 * printer choice; any other key stays unset, so has is false and open returns false for it.
 */
#include "shell/WindowRegistry.h"

#include "computation/declaracionjurada.h"
#include "registry/AltaEstablecimientos.h"
#include "registry/Busqueda.h"
#include "shell/AcercaDe.h"
#include "shell/ProgramState.h"
#include "vouchers/IMP_SELECC.h"

// One line per window entry; keep them grouped by subsystem.

namespace torven {

void registerWindows()
{
    // Application shell
    WindowRegistry::set("AcercaDe", [](const QString&) { AcercaDe::ShowMe(); });

    // School registry
    WindowRegistry::set("Busqueda", [](const QString& modo) { Busqueda::ShowWith(modo); });
    WindowRegistry::set("AltaEstablecimientos", [](const QString& modo) { AltaEstablecimientos::ShowWith(modo); });
    // Modes M and B open the school window on the unit of state().ddjjBase, or with nullptr when
    // none is loaded; the argument handed to the opener is ignored.
    WindowRegistry::set("mode:M", [](const QString&) {
        AltaEstablecimientos::ShowWith("M", state().ddjjBase ? state().ddjjBase->GetUnidad() : nullptr);
    });
    WindowRegistry::set("mode:B", [](const QString&) {
        AltaEstablecimientos::ShowWith("B", state().ddjjBase ? state().ddjjBase->GetUnidad() : nullptr);
    });

    // Payment detail and vouchers
    WindowRegistry::set("IMP_SELECC", [](const QString&) { IMP_SELECC::abrirCentrado(IMP_SELECC::regionActiva()); });
}

}  // namespace torven
