#pragma once
// The list of the plan-instalment vouchers (table BoletaPlan) of one school, newest payment first,
// with the reprint of the chosen one.  It only reads.

#include "vouchers/VentanaBoletas.h"

namespace torven {

class MostrarBoletasPlanes : public VentanaBoletas {
    Q_OBJECT
public:
    explicit MostrarBoletasPlanes(QWidget* parent = nullptr);

    // Fills the list for the school of unit number nro_unidad_aportante and
    // shows it modally; returns when the user leaves it.
    static void ShowWith(qint32 nro_unidad_aportante);
    // Fills the window for the school.  Throws DbError.
    void cargarEscuela(qint32 nro_unidad_aportante);

protected:
    void reimprimir(qint32 clave) override;
};

}  // namespace torven
