#pragma once
// The instalments and payments of one plan of the chosen school: the
// instalment list, the due date of the chosen instalment and its payments.
// The user confirms a payment whose voucher was generated, deletes it with
// its voucher, or deletes every payment of the instalment, and starts the
// three ways of paying it: a new payment with voucher, a payment made
// outside the system, or payment by post-dated cheques.

#include <QDialog>
#include <memory>

#include "planpayments/ControlesPagos.h"
#include "planpayments/PagosDeCuota.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace torven {

class EncabezadoEscuela;
class plan;
struct CuotaElegida;
struct Admision;

class pagosCuota : public QDialog {
    Q_OBJECT
public:
    explicit pagosCuota(QWidget* parent = nullptr);

    // Shows the plan of that code and name of the chosen school, modally;
    // returns when "Volver" closes the window.
    static void abrir(int param_plan, const QString& param_dsplan);
    // Fills the window for the plan (the steps of abrir before showing it).
    void cargar(int param_plan, const QString& param_dsplan);

    void Cargacombocuota();
    // Lists the payments of the chosen instalment; with "B" an instalment
    // without payments is reported and the grid emptied.
    void BuscarPagosCuota(const QString& Bus = QString());
    void SeleccionUnaFila();

    void Cuota_Click();
    void Confirmar_Click();
    void Eliminar_Click();
    void EliminarTodas_Click();
    void agregar_Click();
    void PagoManual_Click();
    void pagoChequePostDatado_Click();

    // The grid row that "Confirmar" and "Suprimir" act on (0: none).
    int filaActual() const { return filaActual_; }

private:
    void ArmarGrillaPagos();
    void CargarFilaPago(int fila, const Row& pago);
    std::optional<LineaCuota> lineaElegida() const;
    CuotaElegida cuotaElegida() const;
    bool hayCuotaElegida();
    // The key of the payment in the current grid row; tells the user when
    // no line or no payment row is chosen.
    std::optional<qint64> pagoDeLaFila();
    // Shows a refusal (false when the payment is admitted).
    bool rechazada(const Admision& a);
    // Runs a handler; a database error is shown and changes nothing.
    template <typename F>
    void proteger(F&& f);

    int cdPlanCuotas_ = 0;
    std::shared_ptr<plan> planCuotas_;
    QList<LineaCuota> lineas_;
    int filaActual_ = 0;

    EncabezadoEscuela* Encabezado = nullptr;
    QLabel* plan_ = nullptr;
    QComboBox* Cuota = nullptr;
    QLineEdit* TextFechaVen = nullptr;
    QTableWidget* GrillaPagos = nullptr;
    QPushButton* Confirmar = nullptr;
    QPushButton* Eliminar = nullptr;
    QPushButton* EliminarTodas = nullptr;
    QPushButton* agregar = nullptr;
    QPushButton* PagoManual = nullptr;
    QPushButton* pagoChequePostDatado = nullptr;
    QPushButton* SALIR = nullptr;
    QPushButton* BuscarPagos = nullptr;
};

}  // namespace torven
