/*
 * Creates a new school object whose only set field is the unit number.
 */
#include "planmodel/CargaEscuela.h"

namespace torven {

std::shared_ptr<unidadAportante> cargarEscuela(qint32 nuUnidad)
{
    auto u = std::make_shared<unidadAportante>();
    u->SetNroUnidad(nuUnidad);
    return u;
}

}  // namespace torven
