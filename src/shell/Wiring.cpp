#include "shell/WindowRegistry.h"

// One line per window entry; keep them grouped by subsystem.

namespace torven {

void registerWindows()
{
}

}  // namespace torven
