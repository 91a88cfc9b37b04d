/*
 * Loads the blue picture once when built; pintar draws it at the widget's top-left corner, or
 * fills the widget dark blue when loading failed.
 */
#include "maintenance/FondoAzul.h"

#include <QDir>
#include <QPainter>
#include <QWidget>

#include "platform/Paths.h"

namespace torven {

FondoAzul::FondoAzul() { imagen_.load(QDir(programFolder()).filePath(QStringLiteral("Logos/Blue-1280x720.jpg"))); }

void FondoAzul::pintar(QWidget* w) const
{
    QPainter p(w);
    if (!imagen_.isNull())
        p.drawPixmap(0, 0, imagen_);
    else
        p.fillRect(w->rect(), QColor(0x10, 0x30, 0x70));
}

}  // namespace torven
