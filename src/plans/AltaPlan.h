#pragma once
// The plan creation window ("Alta de Planes"): adheres the chosen school to
// one payment plan.  Choosing a plan lays the fields out by the rules of its
// code; the user types the instalment count and value, the dates, the cash
// or down-payment amount, the convenio's value ranges (code 1, kept in the
// scratch list AuxiliarConvenio) or the moratorium range and percentage
// (codes 17-21); "Confirmar" runs the checks of ReglasPlan and writes the
// plan with GrabarPlan.

#include <QDialog>
#include <QList>
#include <memory>

#include "plans/ReglasPlan.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace torven {

class EncabezadoEscuela;

class AltaPlan : public QDialog {
    Q_OBJECT
public:
    explicit AltaPlan(QWidget* parent = nullptr);
    ~AltaPlan() override;

    // Shows the window modally for the chosen school; returns when it closes.
    static void ShowMe();

    // The values "Confirmar" checks and writes.
    ValoresPlan valores() const;
    // The chosen plan code; 0 when none is chosen.
    int planElegido() const;

    // The commands and procedures of the window.
    void desplan_Click();
    void AplicarContadoAnticipo();
    void LimpiarAltaPlan();
    void IniciarGrillaMoratoria();
    void CargarFilaMoratoria(int fila, int desde, int hasta, const QString& porcentaje);
    void SeleccionUnaFila(int fila);
    void QuitarFilaMoratoria();
    void agregarConv_Click();
    void eliminarConv_Click();
    void cmd_agrega_cuota_Click();
    void cmd_elimina_cuota_Click();
    void Alta_Click();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void contado_Changed();
    void anticipo_Changed();
    void enterEn(QWidget* w);
    void alSalir(QWidget* w);
    void alEntrar(QWidget* w);
    void chequeoAdhesion();
    void salirCantCuota();
    void rellenarRangosConvenio();
    // The state in which the window first shows its controls (no plan
    // chosen, every box empty, the convenio frame shown and disabled, the
    // focus on the plan list).
    void ponerEstadoInicial();
    bool hayRangoMoratoria() const;
    // After the count emptied the percentage box: a range row still showing
    // the plan's range gives the box its percentage back; one showing
    // another range goes, so the grid never shows what the plan will not get.
    void conciliarRangoMoratoria();
    // Writes a typed percentage into the range row's cell.
    void mostrarPorcentajeEnGrilla(const QString& tipeado);
    void enfocar(QWidget* w, bool seleccionar = false);
    QWidget* campo(CampoPlan c) const;
    void aviso(const QString& texto);
    void vaciar(const QList<QLineEdit*>& cajas, std::optional<bool> habilitar = std::nullopt);

    EncabezadoEscuela* encabezado_ = nullptr;
    QString nombreEscuela_;   // the school's name followed by one blank, for the messages
    QComboBox* desplan = nullptr;
    QCheckBox* Contado = nullptr;
    QCheckBox* Anticipo = nullptr;
    QLineEdit* TextAnticipo = nullptr;
    QFrame* frm_FAdhesion = nullptr;
    QList<QLineEdit*> FechaAd;
    QLineEdit* cantCuota = nullptr;
    QLineEdit* valorCuota = nullptr;
    QList<QLineEdit*> FechaVCuo1;
    QFrame* frm2 = nullptr;
    QLabel* lbl_CargosPromedioPlan = nullptr;
    QLineEdit* cargosPromedio = nullptr;
    QComboBox* cmbEstadoEstablecimiento = nullptr;
    QGroupBox* frmcuota = nullptr;
    QLineEdit* min = nullptr;
    QLineEdit* max = nullptr;
    QLineEdit* valorcuotaconv = nullptr;
    QPushButton* agregarConv = nullptr;
    QPushButton* eliminarConv = nullptr;
    QTableWidget* cuotasdb = nullptr;
    QGroupBox* frm_moratoria_var = nullptr;
    QLineEdit* msk_cuota_desde_moratoria_var = nullptr;
    QLineEdit* msk_cuota_hasta_moratoria_var = nullptr;
    QLineEdit* msk_porcentaje = nullptr;
    QPushButton* cmd_agrega_cuota = nullptr;
    QPushButton* cmd_elimina_cuota = nullptr;
    QTableWidget* msflex_moratoria_var = nullptr;
    QPushButton* Alta = nullptr;
    QPushButton* SALIR = nullptr;
    bool ocupado_ = false;   // a check that moves the focus is running
    QWidget* conFoco_ = nullptr;   // the watched box that got the focus last and has not lost it
};

}  // namespace torven
