#include "plans/ControlesPlan.h"

#include <QLabel>
#include <QPushButton>

#include "computation/declaracionjurada.h"
#include "registry/unidadAportante.h"
#include "shell/Estilos.h"
#include "shell/Grids.h"
#include "shell/ProgramState.h"

namespace torven {

QPushButton* BotonPlan(QWidget* parent, const QString& nombre, const QString& texto, const QRect& r)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(nombre);
    b->setGeometry(r);
    b->setAutoDefault(false);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    b->setFont(f);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: white; } "
                                    "QPushButton:disabled { color: gray; }"));
    return b;
}

namespace {

QLabel* caption(QWidget* parent, const char* nombre, const QString& texto, const QRect& r)
{
    QLabel* l = RotuloEnCaja(texto, parent);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(r);
    l->resize(std::max(r.width(), l->sizeHint().width() + 6), r.height());
    return l;
}

QLabel* valor(QWidget* parent, const char* nombre, const QRect& r)
{
    QLabel* l = Dato(QString::fromLatin1(nombre), parent);
    l->setGeometry(r);
    return l;
}

}  // namespace

EncabezadoPlan::EncabezadoPlan(QWidget* parent, int x, int y)
{
    caption(parent, "NombreEtiqueta", QStringLiteral("Nombre del establecimiento"), RectTwips(x, y, 2475, 300));
    NombreText = valor(parent, "NombreText", RectTwips(x + 3465, y + 15, 6555, 345));
    caption(parent, "DistritoEtiqueta", QStringLiteral("Distrito escolar"), RectTwips(x, y + 480, 1392, 300));
    DistritoText = valor(parent, "DistritoText", RectTwips(x + 3465, y + 495, 6555, 345));
    caption(parent, "NroKormadelEtiqueta", QStringLiteral("Nro KORMADEL"), RectTwips(x, y + 960, 2865, 375));
    NroKormadelText = valor(parent, "NroKormadelText", RectTwips(x + 3465, y + 975, 1095, 345));
    NroKormadelText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    NroKormadelText->hide();
    caption(parent, "NroProvisorioEtiqueta", QStringLiteral("Nro provisorio de VEM"), RectTwips(x, y + 1440, 2865, 375));
    NroProvisorioText = valor(parent, "NroProvisorioText", RectTwips(x + 3465, y + 1455, 1095, 345));
    NroProvisorioText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void EncabezadoPlan::mostrar(const unidadAportante& u)
{
    NombreText->setText(u.GetNombre() + QStringLiteral(" "));
    DistritoText->setText(u.GetDistrito() + QStringLiteral(" "));
    if (u.GetNroKormadel() != 0) {
        NroKormadelText->setText(QStringLiteral(" ") + QString::number(u.GetNroKormadel()));
        NroKormadelText->show();
    }
    NroProvisorioText->setText(QStringLiteral(" ") + u.GetNroProvisorio());
}

void EncabezadoPlan::mostrarEscuelaActual()
{
    const auto& st = state();
    if (st.ddjjActual && st.ddjjActual->GetUnidad())
        mostrar(*st.ddjjActual->GetUnidad());
}

}  // namespace torven
