#include "planpayments/ControlesPagos.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "platform/MessageService.h"
#include "registry/unidadAportante.h"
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

Encabezado armarEncabezado(QWidget* parent, int top)
{
    Encabezado e;
    rotuloEnCaja(parent, "NombreEtiqueta", QStringLiteral("Nombre del establecimiento"), rectTw(690, top, 2865, 345));
    e.NombreText = dato(parent, "NombreText", rectTw(4155, top, 6555, 345));
    rotuloEnCaja(parent, "DistritoEtiqueta", QStringLiteral("Distrito escolar"), rectTw(690, top + 480, 2865, 345));
    e.DistritoText = dato(parent, "DistritoText", rectTw(4155, top + 480, 6555, 345));
    rotuloEnCaja(parent, "NroKormadelEtiqueta", QStringLiteral("Nro KORMADEL"), rectTw(690, top + 960, 2865, 345));
    e.NroKormadelText = dato(parent, "NroKormadelText", rectTw(4155, top + 960, 1200, 345));
    e.NroKormadelText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e.NroKormadelText->hide();
    rotuloEnCaja(parent, "NroProvisorioEtiqueta", QStringLiteral("Nro provisorio de VEM"),
                 rectTw(690, top + 1440, 2865, 345));
    e.NroProvisorioText = dato(parent, "NroProvisorioText", rectTw(4155, top + 1440, 1200, 345));
    e.NroProvisorioText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

void llenarEncabezado(const Encabezado& e, const unidadAportante& escuela, bool provisorioSiHay)
{
    e.NombreText->setText(QStringLiteral(" ") + escuela.GetNombre());
    e.DistritoText->setText(QStringLiteral(" ") + escuela.GetDistrito());
    if (escuela.GetNroKormadel() != 0) {
        e.NroKormadelText->setText(QString::number(escuela.GetNroKormadel()) + QStringLiteral(" "));
        e.NroKormadelText->show();
    }
    e.NroProvisorioText->setText(escuela.GetNroProvisorio() + QStringLiteral(" "));
    e.NroProvisorioText->setVisible(!provisorioSiHay || !escuela.GetNroProvisorio().trimmed().isEmpty());
}

void abrirVentanaDePago(const QString& clave)
{
    if (!WindowRegistry::open(clave))
        MessageService::show(QStringLiteral("ATENCION: El pago de cuotas de planes no se encuentra disponible."),
                             kTitle, MsgIcon::Information);
}

}  // namespace torven::pagosplan
