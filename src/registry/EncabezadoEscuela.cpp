/*
 * Lays out the school header as a grid of caption/value label pairs. Each pair is placed by par at
 * a row/column cursor that par then moves on, according to the chosen arrangement. The constructor
 * adds the four school pairs, and AgregarPar appends further pairs after them on the same cursor.
 * Mostrar fills the four value labels from a school and hides a number box that has no value.
 */
#include "registry/EncabezadoEscuela.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "registry/unidadAportante.h"
#include "shell/Estilos.h"

namespace torven {

namespace {

// Room between a box's frame and its text.
constexpr int kSangria = 4;

}  // namespace

EncabezadoEscuela::EncabezadoEscuela(Disposicion disposicion, QWidget* parent)
    : QWidget(parent), disposicion_(disposicion)
{
    setObjectName(QStringLiteral("EncabezadoEscuela"));
    grilla_ = new QGridLayout(this);
    grilla_->setContentsMargins(0, 0, 0, 0);
    grilla_->setHorizontalSpacing(8);
    grilla_->setVerticalSpacing(6);

    // In two columns the name and the district take a row each; the two
    // numbers share one.
    const int ancho = disposicion_ == Disposicion::EnDosColumnas ? 3 : 1;
    NombreText = par(QStringLiteral("NombreEtiqueta"), QStringLiteral("Nombre del establecimiento"),
                     QStringLiteral("NombreText"), ancho);
    DistritoText = par(QStringLiteral("DistritoEtiqueta"), QStringLiteral("Distrito escolar"),
                       QStringLiteral("DistritoText"), ancho);
    // Number pairs take one column each. In two columns, the KORMADEL pair fills columns 0-1 and
    // the provisional pair fills columns 2-3 of the same row.
    NroKormadelText =
        par(QStringLiteral("NroKormadelEtiqueta"), QStringLiteral("Nro KORMADEL"), QStringLiteral("NroKormadelText"), 1,
            kCaracteresNumero);
    NroProvisorioText = par(QStringLiteral("NroProvisorioEtiqueta"), QStringLiteral("Nro provisorio de VEM"),
                            QStringLiteral("NroProvisorioText"), 1, kCaracteresNumero);
    // Both number boxes start hidden; Mostrar shows them only when the school has the number.
    NroKormadelText->hide();
    NroProvisorioText->hide();
    // Only value columns (1, and 3 in two columns) take extra width, so captions keep their
    // natural size.
    grilla_->setColumnStretch(1, 1);
    if (disposicion_ == Disposicion::EnDosColumnas)
        grilla_->setColumnStretch(3, 1);
}

QLabel* EncabezadoEscuela::par(const QString& nombreRotulo, const QString& rotulo, const QString& nombreValor,
                               int columnas, int caracteres)
{
    QLabel* r = RotuloEnCaja(rotulo, this);
    r->setObjectName(nombreRotulo);
    r->setIndent(kSangria);
    // The indent applies inside the frame on both sides, so the width adds it twice to keep the
    // caption from being clipped.
    r->setMinimumWidth(r->sizeHint().width() + 2 * kSangria);
    QLabel* v = Dato(nombreValor, this);
    v->setIndent(kSangria);
    // The value box is at least as tall as its framed caption, so both sit level in the row.
    v->setMinimumHeight(r->sizeHint().height());
    // Room for the values whatever the school (a long name must not move the
    // captions), and no wider than they need on a wide screen.
    AnchoParaCaracteres(v, std::min(caracteres, kCaracteresMinimo), caracteres);
    grilla_->addWidget(r, fila_, columna_);
    grilla_->addWidget(v, fila_, columna_ + 1, 1, columnas, Qt::AlignLeft);
    // In two columns, a one-column pair placed at column 0 moves the cursor to column 2 of the
    // same row. Any other pair moves it to column 0 of the next row. So the name is row 0, the
    // district row 1, KORMADEL row 2 column 0, provisional row 2 column 2, and the first added
    // pair row 3 column 0.
    if (disposicion_ == Disposicion::EnDosColumnas && columna_ == 0 && columnas == 1) {
        columna_ = 2;
    } else {
        columna_ = 0;
        ++fila_;
    }
    return v;
}

QLabel* EncabezadoEscuela::AgregarPar(const QString& rotulo, const QString& nombreValor, int caracteres)
{
    return par(nombreValor + QStringLiteral("Etiqueta"), rotulo, nombreValor, 1, caracteres);
}

void EncabezadoEscuela::Mostrar(const unidadAportante& u)
{
    NombreText->setText(u.GetNombre());
    DistritoText->setText(u.GetDistrito());
    // A KORMADEL number of 0 counts as absent, and its box is emptied and hidden. The provisional
    // number is trimmed first, so one of only spaces is hidden too.
    const bool conKormadel = u.GetNroKormadel() != 0;
    NroKormadelText->setText(conKormadel ? QString::number(u.GetNroKormadel()) : QString());
    NroKormadelText->setVisible(conKormadel);
    const QString provisorio = u.GetNroProvisorio().trimmed();
    NroProvisorioText->setText(provisorio);
    NroProvisorioText->setVisible(!provisorio.isEmpty());
}

}  // namespace torven
