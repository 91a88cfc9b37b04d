#pragma once
// The pieces the plan windows share: their buttons, and the shared school
// header placed at the top of each plan window.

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

class EncabezadoEscuela;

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

// The shared school header of a plan window, placed from its top left
// corner (in twips), showing the chosen school of the current declaration.
EncabezadoEscuela* EncabezadoDePlan(QWidget* parent, int izquierda, int arriba);
// Shows the chosen school of the current declaration; nothing when there is none.
void MostrarEscuelaActual(EncabezadoEscuela* encabezado);

}  // namespace torven
