#pragma once
// The administrative-fee window: the user picks the fee, the payment date and
// the means of payment (bank and cheque number for a cheque); "Generar
// comprobante" records the fee voucher of the chosen school (the school of
// state().ddjjActual) and the print button shows it in the printer window.
//
// Once the voucher is recorded the inputs are locked, so every print shows
// what was recorded.

#include <QDialog>
#include <QVariant>

#include "vouchers/EmisionTasa.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace torven {

class EncabezadoEscuela;

class TasaAdministrativa : public QDialog {
    Q_OBJECT
public:
    explicit TasaAdministrativa(QWidget* parent = nullptr);

    // Shows the window modally for the school of state().ddjjActual.
    static void ShowMe();

    // "Generar comprobante": checks the inputs and records the voucher;
    // false (after a message) when nothing was recorded.
    bool cmdGenerarTasa_Click();
    // The print button: shows the recorded voucher in the printer window.
    void cmdGenerarComprobante_Click();

    // The key of the recorded voucher; null until one is recorded.
    QVariant claveBoleta() const { return clave_; }
    // The inputs as they stand.
    EntradaTasa entrada() const;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void Form_Load();
    void HabilitarDatosCheque();
    bool enterEn(QWidget* w);
    void enfocar(quint8 foco);
    void bloquearEntradas();
    QList<QWidget*> campos() const;   // the lists and boxes, in the order Enter follows

    EncabezadoEscuela* Encabezado = nullptr;
    QLabel* NombreText = nullptr;
    QLabel* DistritoText = nullptr;
    QLabel* NroKormadelText = nullptr;
    QLabel* NroProvisorioText = nullptr;
    QComboBox* TasaAdmin = nullptr;
    QLineEdit* FechaPago[3] = {};
    QGroupBox* fra_medio = nullptr;
    QComboBox* cmb_medio = nullptr;
    QLineEdit* txt_ds_banco = nullptr;
    QLineEdit* txt_cd_cheque = nullptr;
    QPushButton* cmdSalir = nullptr;
    QPushButton* cmdGenerarTasa = nullptr;
    QToolButton* cmdGenerarComprobante = nullptr;

    QDate fechaPago_;
    double importeTasa_ = 0;
    QVariant clave_;
};

}  // namespace torven
