#pragma once
// The pieces the plan windows share: positions in twips, their buttons, and
// the school header (name, district, KORMADEL and provisional numbers) at
// the top of each plan window.

#include <QRect>
#include <QString>

#include "shell/Grids.h"

class QLabel;
class QPushButton;
class QWidget;


namespace torven {

class unidadAportante;

// A white button in bold Arial 8.25 at `r`, named `nombre`; Enter does not press it by default.
QPushButton* BotonPlan(QWidget* parent, const QString& nombre, const QString& texto, const QRect& r);

// The school header of a plan window: four captions in white framed boxes
// ("Nombre del establecimiento", "Distrito escolar", "Nro KORMADEL",
// "Nro provisorio de VEM") and their values NombreText, DistritoText,
// NroKormadelText (hidden until a number other than 0 is shown) and
// NroProvisorioText, laid out from the top left corner (in twips).
class EncabezadoPlan {
public:
    EncabezadoPlan(QWidget* parent, int izquierda, int arriba);
    // Writes the school's values: name and district followed by one blank,
    // one blank before the KORMADEL number (shown only when it is not 0) and
    // before the provisional number.
    void mostrar(const unidadAportante& u);
    // Writes the chosen school of the current declaration; nothing when there is none.
    void mostrarEscuelaActual();

    QLabel* NombreText = nullptr;
    QLabel* DistritoText = nullptr;
    QLabel* NroKormadelText = nullptr;
    QLabel* NroProvisorioText = nullptr;
};

}  // namespace torven
