#pragma once
// Loading the school that an adhesion or instalment belongs to.

#include <memory>

#include "registry/unidadAportante.h"

namespace torven {

// The school with that unit number, as the registry loads it.
std::shared_ptr<unidadAportante> cargarEscuela(qint32 nuUnidad);

}  // namespace torven
