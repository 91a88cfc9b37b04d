#pragma once
// Small helpers of the school windows.

#include <QString>

namespace torven::registro {

// Shows a warning in the information window (information icon, OK).
void MostrarInformacion(const QString& texto);

}  // namespace torven::registro

class QWidget;

namespace torven::registro {

// The colours of the field being edited (white on green) and of the others
// (navy on white).
void ColorFoco(QWidget* w);
void ColorNormal(QWidget* w);

}  // namespace torven::registro
