/*
 * Builds and fills the moratorium grid on a QTableWidget whose parent is the given widget. The
 * constructor sets whole-row single selection and no focus, then lays out the title row. mostrar
 * rebuilds the grid and appends one row per range. rangos reads the cells back, starting at row 1
 * because row 0 holds the titles, so row numbers passed to AgregarFilaMoratoria and
 * SeleccionUnaFila count the title row.
 */
#include "reprogramming/GrillaMoratoria.h"

#include <QTableWidget>

#include "shell/Estilos.h"
#include "shell/Grids.h"

namespace torven {

namespace {

// Widths and titles pair by column, and mid(0, cols) keeps only the first cols of each, so a
// narrower grid drops columns from the right; the key column gets width 0.
const QList<int> kAnchos = {0, 1100, 1100, 1200, 1200, 1500};
const QStringList kTitulos = {QStringLiteral("idRango"),      QStringLiteral("Cuota desde"),
                              QStringLiteral("Cuota hasta"),  QStringLiteral("% Cuota"),
                              QStringLiteral("Prom. Cargos"), QStringLiteral("Reprogramación")};

}  // namespace

GrillaMoratoria::GrillaMoratoria(QWidget* parent) : tabla_(new QTableWidget(parent))
{
    tabla_->setObjectName(QStringLiteral("msflex_moratoria_var"));
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla_->setFocusPolicy(Qt::NoFocus);
    ArmarGrillaMoratoria();
}

void GrillaMoratoria::ArmarGrillaMoratoria(int cols)
{
    ArmarEncabezadoGrilla(tabla_, kAnchos.mid(0, cols), kTitulos.mid(0, cols), kColorRotulo, Qt::white,
                          QStringLiteral("Comic Sans MS"), true, 0);
    // The last two columns are left-aligned, the others centred.
    for (int c = std::max(0, cols - 2); c < cols; ++c)
        tabla_->item(0, c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The key travels with its row but is not shown.
    tabla_->setColumnHidden(0, true);
}

void GrillaMoratoria::AgregarFilaMoratoria(int fila, const FilaRangoRectificacion& r, int cols)
{
    EscribirFilaDatos(tabla_, fila,
                      QStringList{r.idRango, r.desde, r.hasta, r.porcentaje, r.promedio, r.reprogramacion}.mid(0, cols),
                      cols - 2);
    SeleccionUnaFila(fila);
}

void GrillaMoratoria::SeleccionUnaFila(int nroRow)
{
    // Column 1 is made current rather than column 0, which ArmarGrillaMoratoria hides.
    tabla_->setCurrentCell(nroRow, 1);
    tabla_->selectRow(nroRow);
}

int GrillaMoratoria::AgregarFila()
{
    tabla_->setRowCount(tabla_->rowCount() + 1);
    return tabla_->rowCount() - 1;
}

int GrillaMoratoria::filas() const { return tabla_->rowCount(); }

std::vector<FilaRangoRectificacion> GrillaMoratoria::rangos() const
{
    // A cell never written has no item, and it reads as an empty string instead of being
    // dereferenced.
    const auto celda = [this](int f, int c) { return tabla_->item(f, c) ? tabla_->item(f, c)->text() : QString(); };
    std::vector<FilaRangoRectificacion> v;
    for (int f = 1; f < tabla_->rowCount(); ++f)
        v.push_back({celda(f, 0), celda(f, 1), celda(f, 2), celda(f, 3), celda(f, 4), celda(f, 5)});
    return v;
}

void GrillaMoratoria::mostrar(const std::vector<FilaRangoRectificacion>& rangos)
{
    ArmarGrillaMoratoria();
    // Each appended row is selected as it is written, so once the loop ends the last range is the
    // selected row.
    for (const FilaRangoRectificacion& r : rangos)
        AgregarFilaMoratoria(AgregarFila(), r);
}

}  // namespace torven
