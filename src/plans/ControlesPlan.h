#pragma once
// The pieces the plan windows share: positions in twips, their buttons, and
// the school header (name, district, KORMADEL and provisional numbers) at
// the top of each plan window.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include "plans/RegistrosPlan.h"
#include "shell/Grids.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;


namespace torven {

class unidadAportante;

// A white button in bold Arial 8.25 at `r`, named `nombre`; Enter does not press it by default.
QPushButton* BotonPlan(QWidget* parent, const QString& nombre, const QString& texto, const QRect& r);

// A green caption named `nombre` at `r`.
QLabel* RotuloPlan(QWidget* parent, const char* nombre, const QString& texto, const QRect& r);
// An entry box named `nombre` at `r` taking at most `largo` characters.
QLineEdit* CajaPlan(QWidget* parent, const QString& nombre, const QRect& r, int largo);
// Three date boxes (day, month, year) named nombre(0) to nombre(2) with "/"
// between them, from (x, y) in twips; with `encadenar` digits only, chained.
QList<QLineEdit*> CajasFechaPlan(QWidget* parent, const QString& nombre, int x, int y, bool encadenar = true);

// The convenio range editor's frame "CuotasConv" of the plan windows at
// `lugar`: the captioned boxes min and max (whole numbers of up to three
// digits) and valorcuotaconv (an amount); the buttons and the grid are the
// window's own.
struct EditorRangosConvenio {
    QGroupBox* marco = nullptr;
    QLineEdit* min = nullptr;
    QLineEdit* max = nullptr;
    QLineEdit* valor = nullptr;
};
EditorRangosConvenio CrearEditorRangosConvenio(QWidget* parent, const QRect& lugar);

// The convenio range grid of the plan windows at `r`: three columns (first
// and last instalment, value) under the given titles, whole rows chosen,
// nothing edited in place.
QTableWidget* GrillaRangosConvenio(QWidget* parent, const QRect& r, const QStringList& titulos, int anchoTwips);
// Fills it with the scratch list's ranges (values with two decimals, the
// range's rowid as the data of its first cell).
void MostrarRangosConvenio(QTableWidget* grilla, const std::vector<RangoAuxiliar>& rangos);

// An amount box of a plan window: at most `enteros` whole digits, one ","
// and two decimals; a typed "." becomes ",".  With `contado` the box also
// holds the text "CONTADO" (a moratorium range paid at once), which only
// the program writes.
void FiltrarMonto(QLineEdit* caja, int enteros, bool contado = false);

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
