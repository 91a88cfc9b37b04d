#include "shell/WindowRegistry.h"

#include "registry/Busqueda.h"

// One line per window entry; keep them grouped by subsystem.

namespace torven {

void registerWindows()
{
    // School registry
    WindowRegistry::set("Busqueda", [](const QString& modo) { Busqueda::ShowWith(modo); });
}

}  // namespace torven
