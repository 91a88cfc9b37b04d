/*
 * Builds and sizes the read-only QTableWidget grids. Widths come in twips and are turned into
 * pixels, ArmarEncabezadoGrilla writes the headings into row 0 as ordinary cells, and data rows
 * are appended or written below them. CursorBajoLosTitulos installs a per-grid event filter that
 * keeps the keyboard cursor off the heading row. The width helpers measure cell text so that
 * columns neither wrap nor push the grid past its width.
 */
#include "shell/Grids.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

#include "shell/Estilos.h"

namespace torven {

// Adding 7 before dividing by 15 rounds to the nearest pixel: 1440 twips gives 96, 22 gives 1, and
// 7 gives 0.
int TwipsAPixeles(int twips) { return (twips + 7) / 15; }

QRect RectTwips(int left, int top, int width, int height)
{
    return QRect(TwipsAPixeles(left), TwipsAPixeles(top), TwipsAPixeles(width), TwipsAPixeles(height));
}

void AnchosDeColumnas(QTableWidget* grilla, const QList<int>& anchosTwips, int n)
{
    grilla->setColumnCount(n);
    for (int i = 0; i < n && i < anchosTwips.size(); ++i)
        grilla->setColumnWidth(i, TwipsAPixeles(anchosTwips.at(i)));
}

void ArmarEncabezadoGrilla(QTableWidget* grilla, const QList<int>& anchosTwips, const QStringList& titulos,
                           const QColor& colorTexto, const QColor& colorFondo, const QString& fuente, bool negrita,
                           double tamano)
{
    // Titles and widths are paired by index, so the shorter list sets the column count.
    const int cols = static_cast<int>(std::min(anchosTwips.size(), titulos.size()));
    // clear drops every previous cell and the row count is then cut to one, so a grid laid out
    // again keeps only the new heading row.
    grilla->clear();
    grilla->setRowCount(1);
    grilla->setColumnCount(cols);
    grilla->horizontalHeader()->hide();
    grilla->verticalHeader()->hide();
    grilla->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont font(fuente);
    font.setBold(negrita);
    if (tamano > 0)
        font.setPointSizeF(tamano);
    for (int i = 0; i < cols; ++i) {
        grilla->setColumnWidth(i, TwipsAPixeles(anchosTwips.at(i)));
        auto* it = new QTableWidgetItem(titulos.at(i));
        it->setFont(font);
        it->setForeground(colorTexto);
        it->setBackground(colorFondo);
        it->setTextAlignment(Qt::AlignCenter);
        it->setFlags(Qt::ItemIsEnabled);
        grilla->setItem(0, i, it);
    }
    grilla->setCurrentCell(0, 0);
}

void OcultarColumnaClave(QTableWidget* grilla)
{
    grilla->setColumnHidden(0, true);
    // The cursor moves only when it stood on the hidden column, and then to column 1 of the same
    // row.
    if (grilla->currentColumn() == 0 && grilla->columnCount() > 1)
        grilla->setCurrentCell(grilla->currentRow(), 1);
}

namespace {

// Puts the cursor of a grid that has none on the first row below its
// headings when the keyboard reaches the grid.
class FiltroBajoLosTitulos : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        // Only CursorBajoLosTitulos installs this filter, and it installs it only on grids.
        auto* g = static_cast<QTableWidget*>(obj);
        // Once the cursor stands on a data row, or the grid has no data row, every event passes
        // untouched.
        if (g->currentRow() >= 1 || g->rowCount() < 2)
            return false;
        if (ev->type() == QEvent::FocusIn) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
            // Focus gained by a click or by code leaves the cursor alone. Tab, Shift+Tab and
            // CamposDeVentana::avanzar (which uses the Tab reason) place it.
            if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason)
                alPrimero(g);
        } else if (ev->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(ev)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
                alPrimero(g);
                // The key is consumed, so this first press only lands the cursor on row 1 instead
                // of also moving it.
                return true;
            default:
                break;
            }
        }
        return false;
    }

private:
    static void alPrimero(QTableWidget* g)
    {
        // The first visible column is used, which skips a hidden key column; with all columns
        // hidden the cursor stays off.
        for (int c = 0; c < g->columnCount(); ++c)
            if (!g->isColumnHidden(c)) {
                g->setCurrentCell(1, c);
                return;
            }
    }
};

}  // namespace

void CursorBajoLosTitulos(QTableWidget* grilla)
{
    for (int c = 0; c < grilla->columnCount(); ++c)
        if (QTableWidgetItem* it = grilla->item(0, c))
            it->setFlags(Qt::NoItemFlags);
    // No current cell is the state in which the filter acts.
    grilla->setCurrentCell(-1, -1);
    const char* const kConFiltro = "torvenCursorBajoLosTitulos";
    // The property keeps a second call from stacking a second filter; the filter is a child of the
    // grid and is destroyed with it.
    if (!grilla->property(kConFiltro).toBool()) {
        grilla->installEventFilter(new FiltroBajoLosTitulos(grilla));
        grilla->setProperty(kConFiltro, true);
    }
}

void AgregarFilaGrilla(QTableWidget* grilla, const QStringList& textos)
{
    const int row = grilla->rowCount();
    grilla->insertRow(row);
    const QPalette pal = QApplication::palette();
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setBold(false);
    for (int j = 0; j < grilla->columnCount(); ++j) {
        auto* it = new QTableWidgetItem(j < textos.size() ? textos.at(j) : QString());
        it->setFont(font);
        it->setForeground(pal.color(QPalette::WindowText));
        it->setBackground(pal.color(QPalette::Base));
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grilla->setItem(row, j, it);
    }
    if (grilla->columnCount() > 0)
        grilla->setCurrentCell(row, 0);
}

void EscribirFilaDatos(QTableWidget* grilla, int fila, const QStringList& textos, int primeraIzquierda)
{
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    for (int j = 0; j < grilla->columnCount(); ++j) {
        auto* it = new QTableWidgetItem(textos.value(j));
        it->setFont(f);
        it->setForeground(kColorDato);
        it->setBackground(Qt::white);
        // With primeraIzquierda 2 in a five-column grid, columns 0 and 1 are centred and columns 2
        // to 4 are left-aligned; -1 centres them all.
        const bool izquierda = primeraIzquierda >= 0 && j >= primeraIzquierda;
        it->setTextAlignment(izquierda ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grilla->setItem(fila, j, it);
    }
}

namespace {

int AnchoDelTexto(const QTableWidget* grilla, int col)
{
    int ancho = 0;
    for (int r = 0; r < grilla->rowCount(); ++r)
        if (const QTableWidgetItem* it = grilla->item(r, col))
            ancho = std::max(ancho, QFontMetrics(it->font().resolve(grilla->font())).horizontalAdvance(it->text()));
    return ancho + 12;   // the cell's margins
}

}  // namespace

void EnsancharColumnaAlTexto(QTableWidget* grilla, int col, int cede)
{
    grilla->setWordWrap(false);
    const int ancho = AnchoDelTexto(grilla, col);
    if (ancho > grilla->columnWidth(col))
        grilla->setColumnWidth(col, ancho);
    if (cede < 0 || cede == col)
        return;
    const int marco = 2 * grilla->frameWidth();
    int util = grilla->width() - marco;
    // When the rows are taller than the inside of the frame, a vertical bar will take width, so
    // its extent comes off the usable width.
    if (grilla->verticalHeader()->length() > grilla->height() - marco)
        util -= grilla->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grilla);
    // Example: width 400 with a frame of 1 leaves 398, and a 17-pixel bar leaves 381. Columns
    // totalling 420 give sobra 39, so a 150-pixel cede column whose widest text is 100 shrinks to
    // 111.
    const int sobra = grilla->horizontalHeader()->length() - util;
    if (sobra > 0)
        grilla->setColumnWidth(cede, std::max(AnchoDelTexto(grilla, cede), grilla->columnWidth(cede) - sobra));
}

void AjustarGrillaAlContenido(QTableWidget* grilla)
{
    const int marco = 2 * grilla->frameWidth();
    grilla->setMinimumSize(grilla->horizontalHeader()->length() + marco, grilla->verticalHeader()->length() + marco);
}

}  // namespace torven
