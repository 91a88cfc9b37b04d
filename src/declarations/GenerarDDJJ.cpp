#include "declarations/GenerarDDJJ.h"

#include "planmodel/moratoria.h"
#include "platform/MessageService.h"

namespace torven {

GenerarDDJJ::GenerarDDJJ(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("GenerarDDJJ")); }

GenerarDDJJ::~GenerarDDJJ() = default;

void GenerarDDJJ::abrirForm(const moratoria&)
{
    GenerarDDJJ w;
    MessageService::execModal(&w);
}

}  // namespace torven
