#pragma once
// Step 2 of paying a plan instalment: what is owed at the payment date, the
// split of the payment over means of payment, and its vouchers.
//
// At load the window decides the term ("EN TERMINO" / "FUERA DE TERMINO"),
// works out the late-payment interest and shows what is owed; an interest
// that cannot be worked out (the index table lacks a day) is reported and
// the window does not open.  "Agregar importe" adds one partial payment (one
// means, one amount, applied to interest first), "Quitar importe" takes the
// last one back.  "Generar comprobantes" writes every partial's voucher and
// payment once, in one transaction, and prints them; a further click only
// prints them again.  "Volver" closes this window and the payment-date step.
//
// The rules are in PagoCuotaPlan, the recording in GrabacionPagoPlan.

#include <QDialog>
#include <QList>
#include <memory>

#include "planpayments/PagoCuotaPlan.h"
#include "planpayments/VentanasPagoPlan.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace torven {

class PagoPlan;
class CamposDeVentana;
class declaracionjurada;

class DetallePagoPlan : public QDialog {
    Q_OBJECT
public:
    // Shows the window modally for the instalment (its payment date set) and
    // the convenio range key; `fechavig_sa` is not used.  Returns false, after
    // the message, when the window could not open.
    static bool abrir(std::shared_ptr<PagoPlan> xPagoCuotaPlan, qint64 idConv, const QDate& fechavig_sa = QDate());

    DetallePagoPlan(std::shared_ptr<PagoPlan> xPagoCuotaPlan, qint64 idConv, QWidget* parent = nullptr);
    ~DetallePagoPlan() override;

    // Loads the term, interest, balances and lists; throws DbError
    // (ErrorCalculo with the "intereses desactualizados" text).
    void cargar();

    bool ValidarDatos(QString& msg, double qt_sa_interes, double qt_sa_cuota);
    QString ArmarCodigoDeBarra(const declaracionjurada& dec, const PagoPlan& plan) const;
    void InitGrillaSaldos();
    void DetalleGrillaSaldos();

    void calcular_Click();
    void cmdRemPagosAdic_Click();
    void GenerarBoleta_Click();
    void SALIR_Click();

    const PagoCuotaPlan& pago() const { return pago_; }
    const QList<qint32>& boletas() const { return boletas_; }

    EncabezadoPago encabezado;
    QLabel *DatoPlanEtiqueta, *DatoCuotaEtiqueta, *DatoValorCuotaEtiqueta, *FechaPago;
    QTableWidget *GrillaSaldos, *Grilla;
    QGroupBox* fra_medio;
    QComboBox* cmb_medio;
    QLineEdit *txt_ds_banco, *txt_cd_cheque, *pesos;
    QToolButton *calcular, *cmdRemPagosAdic, *GenerarBoleta, *Salir;

private:
    void HabilitarDatosCheque();
    void HabilitarBotones(bool agregar, bool quitar, bool generar);
    void HabilitarIngreso();
    void InitGrillaPagos();
    void MostrarPagosParciales();
    bool alEnter(QWidget* campo);
    void imprimir();

    PagoCuotaPlan pago_;
    QList<qint32> boletas_;
    CamposDeVentana* campos_ = nullptr;
};

}  // namespace torven
