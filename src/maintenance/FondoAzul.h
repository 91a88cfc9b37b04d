#pragma once
// The blue picture behind the maintenance windows (Logos/Blue-1280x720.jpg
// in the program folder), or a plain dark blue when it is missing.

#include <QPixmap>

class QWidget;

namespace torven {

class FondoAzul {
public:
    FondoAzul();
    // Paints it over the whole widget; call first in paintEvent.
    void pintar(QWidget* w) const;

private:
    QPixmap imagen_;
};

}  // namespace torven
