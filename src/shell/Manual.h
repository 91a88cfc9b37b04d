#pragma once
// The reference manual (MTORVEN.pdf beside the program), opened with the
// desktop's viewer for its type.  F1 in the main window and in the business
// and tool windows, and the main menu's "Manual de Referencia", open it.

#include <QString>
#include <functional>

class QWidget;

namespace torven {

// Path of the manual in a program folder.
QString rutaManualEn(const QString& programFolder);

// Opens state().rutaManual with the desktop's viewer.  A missing file or a
// missing viewer shows nothing.  Returns whether the viewer was asked.
bool abrirManual();

// Makes F1 in `window` (and its children) open the manual.
void instalarF1Manual(QWidget* window);

// Replaces the desktop call (tests): receives the file to open.
void setAbridorManual(std::function<void(const QString&)> abridor);

}  // namespace torven
