#pragma once
// Texts shared by the windows that pay a plan's instalments.

#include <QString>

#include "platform/MessageService.h"

namespace torven::textosPagoPlan {

// The interest of an instalment cannot be worked out: the index table lacks
// the day asked for (or holds 0 for it).  Shown by the instalments window
// and the payment windows alike.
inline QString interesesDesactualizados()
{
    return QStringLiteral("Atención: ") + kCrLf +
           QStringLiteral("            Los intereses compensatorios están desactualizados. ") + kCrLf +
           QStringLiteral("            Actualice la tabla de intereses.");
}

}  // namespace torven::textosPagoPlan
