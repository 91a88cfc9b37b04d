#include "vouchers/ImpresionBoletas.h"

#include "platform/MessageService.h"

namespace torven {

namespace {
void noDisponible()
{
    MessageService::show(QStringLiteral("ATENCION: La impresión de comprobantes no está disponible."), kTitle,
                         MsgIcon::Exclamation);
}
}  // namespace

void ImprimirBoletaTasa(QWidget*, qint32, qint64, const QString&, const QString&) { noDisponible(); }
void ReimprimirBoleta(QWidget*, qint32) { noDisponible(); }
void ReimprimirBoletaPlan(QWidget*, qint32) { noDisponible(); }
void ReimprimirBoletaTasa(QWidget*, qint32) { noDisponible(); }

}  // namespace torven
