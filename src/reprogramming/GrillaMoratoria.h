#pragma once
// The moratorium range grid of the rectification window: six columns (the
// range's key, hidden; first and last instalment; the percentage or
// "CONTADO"; the average posts; the reprogramming date), row 0 holding the
// titles and every further row one range in id_rango order, so that the
// last row is the current range.  The grid only shows: nothing is edited in
// place.

#include <vector>

#include "reprogramming/ValoresRectificacion.h"

class QTableWidget;
class QWidget;

namespace torven {

class GrillaMoratoria {
public:
    static constexpr int kColumnas = 6;

    explicit GrillaMoratoria(QWidget* parent);
    QTableWidget* tabla() const { return tabla_; }

    // Resets the grid to its title row.
    void ArmarGrillaMoratoria(int cols = kColumnas);
    // Writes one range into row `fila` (which must exist) and selects it.
    void AgregarFilaMoratoria(int fila, const FilaRangoRectificacion& rango, int cols = kColumnas);
    // Selects row nroRow whole.
    void SeleccionUnaFila(int nroRow);

    // Appends an empty row; returns its number.
    int AgregarFila();
    // The grid's rows counted with the title row.
    int filas() const;
    // The range rows (the title row left out) as their cells show them.
    std::vector<FilaRangoRectificacion> rangos() const;
    // Rebuilds the grid: the title row, then one row per range.
    void mostrar(const std::vector<FilaRangoRectificacion>& rangos);

private:
    QTableWidget* tabla_;
};

}  // namespace torven
