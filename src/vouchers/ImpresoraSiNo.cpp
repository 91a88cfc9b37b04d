/*
 * The copies dialog keeps the answer as text: the digit box's content followed by "1" for Aceptar
 * or "0" for Cancelar and Esc, read back as a number with toInt(). For example, "2" followed by
 * "1" reads as 21, and an empty box with Cancelar reads as 0.
 */
#include "vouchers/ImpresoraSiNo.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/MessageService.h"

namespace torven {

ImpresoraSiNo::ImpresoraSiNo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("ImpresoraSiNo");
    setWindowTitle(QStringLiteral("  TORVEN"));
    Leyenda = new QLabel(QStringLiteral("Ingrese la cantidad de copias que desea imprimir"), this);
    Leyenda->setObjectName("Leyenda");
    numero = new QLineEdit(QStringLiteral("2"), this);
    numero->setObjectName("numero");
    numero->setMaxLength(1);
    numero->setFixedWidth(40);
    numero->setAlignment(Qt::AlignCenter);
    // Only digits; any other key is dropped.
    numero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), numero));
    Aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    Aceptar->setObjectName("Aceptar");
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Cancelar->setObjectName("Cancelar");
    Aceptar->setAutoDefault(false);
    Cancelar->setAutoDefault(false);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Leyenda);
    lay->addWidget(numero, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(Aceptar);
    row->addWidget(Cancelar);
    row->addStretch(1);
    lay->addLayout(row);
    // The size is fixed to what the layout asks for, so the dialog cannot be resized.
    setFixedSize(sizeHint());

    connect(Aceptar, &QPushButton::clicked, this, [this] {
        resultado_ = numero->text() + QStringLiteral("1");
        done(QDialog::Accepted);
    });
    connect(Cancelar, &QPushButton::clicked, this, [this] {
        resultado_ = numero->text() + QStringLiteral("0");
        done(QDialog::Rejected);
    });
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        // Centres the dialog on the primary screen. std::abs keeps the offset positive even when
        // the dialog is larger than the screen.
        move(g.left() + std::abs(g.width() - width()) / 2, g.top() + std::abs(g.height() - height()) / 2);
    }
}

// Esc and other rejections build the same answer as the Cancelar button.
void ImpresoraSiNo::reject()
{
    resultado_ = numero->text() + QStringLiteral("0");
    QDialog::reject();
}

// Before any button is pressed, resultado_ is empty and toInt() gives 0.
int ImpresoraSiNo::resultado() const { return resultado_.toInt(); }

int ImpresoraSiNo::ShowMe(QWidget* parent)
{
    ImpresoraSiNo dlg(parent);
    MessageService::execModal(&dlg);
    return dlg.resultado();
}

}  // namespace torven
