#pragma once
// The import window of the teaching levels (the institute's "Nivel.xls").

#include "maintenance/VentanaImportacion.h"

namespace torven {

class ActualizaTablas : public VentanaImportacion {
public:
    explicit ActualizaTablas(QWidget* parent = nullptr);
    // Shows a new window modally; returns when it is closed.
    static void ShowMe(QWidget* parent = nullptr);

    // 0 "Seleccionar", 1 "Actualiza Niveles de Enseñanza".
    QPushButton* ActualizaButton[2];
    void ActualizaButton_Click(int index);

private:
    void Seleccionar();
};

}  // namespace torven
