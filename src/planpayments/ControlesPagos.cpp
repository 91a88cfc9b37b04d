/*
 * Builds the captions and framed values that the plan payment windows place by fixed geometry. It
 * also opens payment windows by key through the window registry and tells the user when a key does
 * not open.
 */
#include "planpayments/ControlesPagos.h"

#include <QLabel>
#include <algorithm>

#include "platform/MessageService.h"
#include "shell/Estilos.h"
#include "shell/Grids.h"
#include "shell/WindowRegistry.h"

namespace torven::pagosplan {

QLabel* rotuloEnCaja(QWidget* parent, const char* nombre, const QString& texto, const QRect& r)
{
    QLabel* l = RotuloEnCaja(texto, parent);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(r);
    // Keeps the given height but widens the label to its text plus 6 pixels when that is wider: an
    // r 80 pixels wide with a 100-pixel hint gives 106.
    l->resize(std::max(r.width(), l->sizeHint().width() + 6), r.height());
    return l;
}

QLabel* rotulo(QWidget* parent, const char* nombre, const QString& texto, const QRect& r)
{
    QLabel* l = Rotulo(texto, parent);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(r);
    return l;
}

QLabel* dato(QWidget* parent, const char* nombre, const QRect& r)
{
    // Here nombre goes to Dato itself, and no separate object name is set.
    QLabel* l = Dato(QString::fromLatin1(nombre), parent);
    l->setGeometry(r);
    return l;
}

void abrirVentanaDePago(const QString& clave)
{
    if (!WindowRegistry::open(clave))
        MessageService::show(QStringLiteral("ATENCION: El pago de cuotas de planes no se encuentra disponible."),
                             kTitle, MsgIcon::Information);
}

}  // namespace torven::pagosplan
