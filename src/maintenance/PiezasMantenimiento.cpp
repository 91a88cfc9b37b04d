/*
 * Builds the two widgets the maintenance windows share: a bold white label with a see-through
 * background, and a progress dialog that the caller owns through the returned unique_ptr and
 * closes itself.
 */
#include "maintenance/PiezasMantenimiento.h"

#include <QLabel>
#include <QProgressDialog>

namespace torven {

QLabel* Etiqueta(const QString& texto, const QString& nombre, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    l->setObjectName(nombre);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    l->setFont(f);
    l->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

std::unique_ptr<QProgressDialog> VentanaDeProgreso(QWidget* parent, const QString& titulo, bool cancelable)
{
    auto progreso = std::make_unique<QProgressDialog>(parent);
    progreso->setObjectName(QStringLiteral("progreso"));
    progreso->setWindowTitle(titulo);
    if (cancelable)
        progreso->setCancelButtonText(QStringLiteral("Cancelar"));
    else
        progreso->setCancelButton(nullptr);
    progreso->setWindowModality(Qt::ApplicationModal);
    progreso->setMinimumDuration(0);
    // With auto-close and auto-reset off, reaching the maximum neither hides nor resets the
    // dialog, so the last row count stays on screen until the caller closes it.
    progreso->setAutoClose(false);
    progreso->setAutoReset(false);
    progreso->setMinimumWidth(360);
    return progreso;
}

}  // namespace torven
