#pragma once
// A payment of one plan instalment made outside the system, before today:
// the window shows the school, the plan, the instalment, its value and due
// date, takes the payment date, the means of payment (bank and cheque
// number for a cheque) and the amount, and "Confirmar pago manual" records
// one confirmed payment.  No voucher is made.

#include <QDialog>

#include "planpayments/PagoManual.h"
#include "planpayments/VentanasPagoPlan.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torven {

class CamposDeVentana;

class AltaPagoManual : public QDialog {
    Q_OBJECT
public:
    // param_dtven: the instalment's due date, or the empty date when it has none.
    static void abrir(qint32 param_plan, const QString& param_dsplan, qint32 param_cuota, const QDate& param_dtven);

    AltaPagoManual(qint32 param_plan, const QString& param_dsplan, qint32 param_cuota, const QDate& param_dtven,
                   QWidget* parent = nullptr);
    ~AltaPagoManual() override;

    quint8 FechaPago_Correcta(const QString& fpago_d, const QString& fpago_m, const QString& fpago_a,
                              QString& msg) const;
    void Aceptar_Click();
    bool grabado() const { return grabado_; }

    EncabezadoPago encabezado;
    QLineEdit *txtPlan, *txtCuota, *txtImporteTot, *TextFechaVen;
    QLineEdit* FechaPago[3];
    QGroupBox* fra_medio;
    QComboBox* cmb_medio;
    QLineEdit *txt_ds_banco, *txt_cd_cheque, *pesos;
    QPushButton *Salir, *Aceptar;

private:
    bool ValidarPagoManual(QString& msg, int& foco) const;
    EntradaPagoManual entrada() const;
    bool alEnter(QWidget* campo);

    PagoManual manual_;
    CamposDeVentana* campos_ = nullptr;
    bool grabado_ = false;
};

}  // namespace torven
