#pragma once
// The import window of the daily interest indices, the due dates and the
// representative value of a teacher's salary: the user picks the
// institute's workbook, whose name says which table it loads, and runs it.

#include "maintenance/VentanaImportacion.h"

namespace torven {

class Actualiza : public VentanaImportacion {
public:
    explicit Actualiza(QWidget* parent = nullptr);
    // Shows a new window modally; returns when it is closed.
    static void ShowMe(QWidget* parent = nullptr);

    // 0 "Actualiza Indices", 1 "Actualiza Vencimientos", 2 "Seleccionar",
    // 3 "Actualiza Valor Rep. Salario Doc.".
    QPushButton* ActualizaButton[4];
    void ActualizaButton_Click(int index);

private:
    void Seleccionar();
    void HabilitarSolo(int index);   // -1 disables the three run buttons
};

}  // namespace torven
