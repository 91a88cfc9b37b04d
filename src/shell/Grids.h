#pragma once
// Laying out the read-only grids (QTableWidget) of the reference-data
// viewer and the lists: column widths in twips (15 twips to a pixel), a
// header row drawn in the grid's row 0, and rows appended one by one.

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QTableWidget;

namespace torven {

// Twips (the unit of the window layouts) to pixels at 96 dpi.
int TwipsAPixeles(int twips);
// A place (left, top, width, height) given in twips, in pixels.
QRect RectTwips(int left, int top, int width, int height);

// Sets the grid's column count to n and the width of each column i < n to
// anchosTwips[i].
void AnchosDeColumnas(QTableWidget* grilla, const QList<int>& anchosTwips, int n);

// Lays the grid out with one header row (row 0): one column per title (no
// more than there are widths), each with its width, not resizable, the
// header cell in the given font, colours, bold flag and size, centred.
void ArmarEncabezadoGrilla(QTableWidget* grilla, const QList<int>& anchosTwips, const QStringList& titulos,
                           const QColor& colorTexto, const QColor& colorFondo, const QString& fuente, bool negrita,
                           double tamano);

// Hides column 0 (a row's key, carried but never shown) and moves the
// current cell off it, so that the arrow keys move from row to row.
void OcultarColumnaClave(QTableWidget* grilla);

// For a grid whose row 0 holds the headings and whose rows are chosen with
// the cursor: the cursor never stands on the headings.  It starts on no
// row; while it stands on none, the first key that moves it, or Tab and
// Shift+Tab into the grid, put it on the first row below the headings; Up
// stops there, and a click on the headings moves nothing.  Called once the
// headings (and any rows) are written; it leaves the cursor on no row.
void CursorBajoLosTitulos(QTableWidget* grilla);

// Appends one row holding the texts (one per column; missing ones empty),
// in "Comic Sans MS", window text colour on window background, not bold, and
// makes it the current row.
void AgregarFilaGrilla(QTableWidget* grilla, const QStringList& textos);

// Writes the texts into row `fila` (which must exist) in the data style:
// bold Arial, navy on white, centred; the columns from `primeraIzquierda`
// on (when it is not negative) left-aligned.  The cells can be selected.
void EscribirFilaDatos(QTableWidget* grilla, int fila, const QStringList& textos, int primeraIzquierda = -1);

// Widens column `col` to its widest text when the column is narrower, so
// that no value there is wrapped or cut; a wider column stays as it is.
// When the columns then pass the grid's width (less the vertical bar while
// the rows need one), column `cede` (when not negative) gives back the
// difference, down to its own widest text, so no sideways bar appears.
void EnsancharColumnaAlTexto(QTableWidget* grilla, int col, int cede = -1);

// Makes the grid's least size that of all its rows and columns as they
// stand, so that a grid of a fixed number of rows shows them whole, without
// scroll bars.  Called again after the rows or widths change.
void AjustarGrillaAlContenido(QTableWidget* grilla);

}  // namespace torven
