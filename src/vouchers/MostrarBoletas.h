#pragma once
// The list of the declaration and fines-only vouchers (table Boleta) of one school,
// with the reprint of the chosen one.  It only reads.

#include "vouchers/VentanaBoletas.h"

namespace torven {

class MostrarBoletas : public VentanaBoletas {
    Q_OBJECT
public:
    explicit MostrarBoletas(QWidget* parent = nullptr);

    // Fills the list for the school of unit number nro_unidad_aportante and
    // shows it modally; returns when the user leaves it.
    static void ShowWith(qint32 nro_unidad_aportante);
    // Fills the window for the school.  Throws DbError.
    void cargarEscuela(qint32 nro_unidad_aportante);

protected:
    void reimprimir(qint32 clave) override;
};

}  // namespace torven
