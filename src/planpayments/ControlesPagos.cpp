#include "planpayments/ControlesPagos.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "platform/MessageService.h"
#include "shell/Estilos.h"
#include "shell/Grids.h"
#include "shell/WindowRegistry.h"

namespace torven::pagosplan {

QRect rectTw(int l, int t, int w, int h)
{
    return QRect(TwipsAPixeles(l), TwipsAPixeles(t), TwipsAPixeles(w), TwipsAPixeles(h));
}

QLabel* rotuloEnCaja(QWidget* parent, const char* nombre, const QString& texto, const QRect& r)
{
    QLabel* l = RotuloEnCaja(texto, parent);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(r);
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
    QLabel* l = Dato(QString::fromLatin1(nombre), parent);
    l->setGeometry(r);
    return l;
}

QPushButton* boton(QWidget* parent, const char* nombre, const QString& texto, const QRect& r)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(r);
    b->setAutoDefault(false);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    b->setFont(f);
    return b;
}

void abrirVentanaDePago(const QString& clave)
{
    if (!WindowRegistry::open(clave))
        MessageService::show(QStringLiteral("ATENCION: El pago de cuotas de planes no se encuentra disponible."),
                             kTitle, MsgIcon::Information);
}

}  // namespace torven::pagosplan
