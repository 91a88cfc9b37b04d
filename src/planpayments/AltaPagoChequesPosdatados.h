#pragma once
// The first step of paying instalments of a plan with post-dated cheques,
// one cheque per instalment: the user picks the instalments that have no
// payment yet, types the bank and cheque number of each and collects them in
// a list; "Siguiente >>" checks the list and hands it to the cheque voucher
// window, which records and prints the payments.  Writes nothing itself.

#include <QDialog>
#include <QList>
#include <memory>

#include "planpayments/ControlesPagos.h"
#include "planpayments/CuotasCheque.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace torven {

class EncabezadoEscuela;
class CamposDeVentana;

class AltaPagoChequesPosdatados : public QDialog {
    Q_OBJECT
public:
    explicit AltaPagoChequesPosdatados(int param_plan, QWidget* parent = nullptr);

    // Shows the cheque choice of the plan of the chosen school, modally.
    static void abrir(int param_plan);

    void cmbCuota_Click();
    void cmdAgregar_Click();
    void cmdQuitar_Click();
    void Aceptar_Click();
    void SeleccionUnaFila(int nroRow);
    void DeseleccionarFila();

    // The instalments chosen, in the order added.
    const CuotasCheque& cuotasCheque() const { return *cuotasCheque_; }
    // The grid row "Eliminar" acts on (0: none).
    int filaElegida() const { return filaElegida_; }

private:
    void cargar();
    // The plan row and the instalment of the chosen entry; tells the user
    // when the plan row is missing.
    struct PlanDeCuota : PlanCheque {
        qint16 n = 0;
    };
    std::optional<PlanDeCuota> planDeLaCuota();
    void ArmarGrillaCheques(int cols);
    void CargarFilaCuota(int row, const cuotaPlan& cuota, int cols);
    void agregarEntrada(qint16 n);
    // Drops from the list the instalments that now have a payment recorded.
    void quitarRegistradas();
    qint32 unidad() const;
    template <typename F>
    void proteger(F&& f);

    int cdPlan_ = 0;
    std::shared_ptr<CuotasCheque> cuotasCheque_;
    int filaElegida_ = 0;

    EncabezadoEscuela* Encabezado = nullptr;
    QLabel* txtplan = nullptr;
    QComboBox* cmbCuota = nullptr;
    QLabel* txtImporteTot = nullptr;
    QList<QLineEdit*> FechaVencim;
    QList<QLineEdit*> FechaPago;
    QLineEdit* txt_ds_banco = nullptr;
    QLineEdit* txt_cd_cheque = nullptr;
    QPushButton* cmdAgregar = nullptr;
    QPushButton* cmdQuitar = nullptr;
    QTableWidget* GrillaPagos = nullptr;
    QPushButton* Aceptar = nullptr;
    QPushButton* Salir = nullptr;
    CamposDeVentana* campos_ = nullptr;
};

}  // namespace torven
