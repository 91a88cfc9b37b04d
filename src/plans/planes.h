#pragma once
// The school's payment plans ("Planes de Pago"): the hub of the plan side.
// It lists the plans of the chosen school (state().nuUnidadActual) and from
// it the user creates a plan ("AltaPlan"), views a convenio ("VerConvenio"),
// opens a plan's instalments and payments ("pagosCuota"), rectifies or
// reprograms a plan ("ReprogramarPlan") and deletes a plan with its ranges,
// payments and vouchers.  The windows it opens are reached through the
// window registry; the list is refilled after those that can change plans.

#include <QDialog>
#include <optional>

#include "plans/RegistrosPlan.h"

class QPushButton;
class QTableWidget;

namespace torven {

class EncabezadoEscuela;

// Why "Reprogramar >>" refuses the plan `nombre` of code cdPlan with these
// Moratoria rows (id_rango order); nullopt when it may be reprogrammed.
std::optional<QString> RechazoReprogramar(int cdPlan, const QString& nombre,
                                          const std::vector<RangoMoratoria>& moratoria);
// Why "Rectificar >>" refuses it; nullopt when it may be rectified.
std::optional<QString> RechazoRectificar(const QString& nombre, const std::vector<RangoMoratoria>& moratoria);

class planes : public QDialog {
    Q_OBJECT
public:
    explicit planes(QWidget* parent = nullptr);
    ~planes() override;

    // Shows the list of the chosen school modally; returns when it closes.
    // The mode text ("PP") is kept and read by nothing.
    static void ShowWith(const QString& tipAm);

    // Refills the grid and the school header; disables the buttons that
    // need a plan when the school has none.
    void ActualizarGrilla();
    // Makes the first plan row current and selected across the grid.
    void SeleccionUnaFila();
    // The plan code of the current row; 0 when row 0 (or none) is current.
    int planElegido() const;

    void agregar_Click();
    void convenio_Click();
    void Pagos_Click();
    void Rectificar_Click();
    void Reprogramar_Click();
    void Eliminar_Click();

private:
    // Reads the school's plans and fills the grid; false when it has none
    // (the grid is then left as it was).  A database error is shown.
    bool llenarGrilla(bool vaciarSiNinguno);
    void armarGrillaPlanes();
    void cargarFilaPlan(int fila, const FilaPlan& p);
    void habilitarBotones(bool si);
    bool sinFila();
    void abrir(const QString& clave, const QString& arg);

    EncabezadoEscuela* encabezado_ = nullptr;
    QTableWidget* grillaplan = nullptr;
    QPushButton* convenio = nullptr;
    QPushButton* Pagos = nullptr;
    QPushButton* agregar = nullptr;
    QPushButton* Rectificar = nullptr;
    QPushButton* Reprogramar = nullptr;
    QPushButton* Eliminar = nullptr;
    QPushButton* SALIR = nullptr;
    QString tipAm_;
};

}  // namespace torven
