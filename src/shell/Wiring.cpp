#include "shell/WindowRegistry.h"

#include "registry/Busqueda.h"
#include "shell/AcercaDe.h"
#include "vouchers/IMP_SELECC.h"

// One line per window entry; keep them grouped by subsystem.

namespace torven {

void registerWindows()
{
    // Application shell
    WindowRegistry::set("AcercaDe", [](const QString&) { AcercaDe::ShowMe(); });

    // School registry
    WindowRegistry::set("Busqueda", [](const QString& modo) { Busqueda::ShowWith(modo); });

    // Payment detail and vouchers
    WindowRegistry::set("IMP_SELECC", [](const QString&) { IMP_SELECC::abrirCentrado(IMP_SELECC::regionActiva()); });
}

}  // namespace torven
