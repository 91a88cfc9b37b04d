#pragma once
// Pieces the maintenance windows share: their white bold labels over the
// blue picture, and the progress window of a long run.

#include <QString>
#include <memory>

class QLabel;
class QProgressDialog;
class QWidget;

namespace torven {

// A white bold label with a transparent background.
QLabel* Etiqueta(const QString& texto, const QString& nombre, QWidget* parent);

// The progress window of a run (object name "progreso"): application-modal,
// shown at once, kept until the caller closes it; with a "Cancelar" button
// when the run can be cancelled.
std::unique_ptr<QProgressDialog> VentanaDeProgreso(QWidget* parent, const QString& titulo, bool cancelable);

}  // namespace torven
