#include "declarations/cargaboleta.h"

#include "platform/MessageService.h"

namespace torven {

cargaboleta::cargaboleta(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("cargaboleta")); }

cargaboleta::~cargaboleta() = default;

void cargaboleta::ShowWith()
{
    cargaboleta w;
    MessageService::execModal(&w);
}

}  // namespace torven
