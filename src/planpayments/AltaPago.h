#pragma once
// Step 1 of paying a plan instalment: the payment date.  The window shows
// the school, the plan, the instalment and its value, takes the payment date
// (not before today, not before the instalment's last payment, with a row
// in the index table) and opens the payment detail (DetallePagoPlan) with
// the instalment and the convenio range that holds it.  It writes nothing.

#include <QDialog>
#include <memory>

#include "planpayments/PasoFechaPago.h"
#include "planpayments/VentanasPagoPlan.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace torven {

class PagoPlan;
class CamposDeVentana;

class AltaPago : public QDialog {
    Q_OBJECT
public:
    // Shows the window modally for the instalment; returns when it closes.
    static void abrir(std::shared_ptr<PagoPlan> miPagoPlan, const QDate& dtAnt, bool param_contado);
    // Closes the open window (the payment detail ends the payment with it).
    static void cerrar();

    AltaPago(std::shared_ptr<PagoPlan> miPagoPlan, const QDate& dtAnt, bool param_contado, QWidget* parent = nullptr);
    ~AltaPago() override;

    quint8 FechaPago_Correcta(const QString& fpago_d, const QString& fpago_m, const QString& fpago_a,
                              QString& msg) const;

    void Aceptar_Click();

    const PasoFechaPago& paso() const { return paso_; }

    EncabezadoPago encabezado;
    QLabel *txtplan, *txtcuota, *txtImporteTot;
    QLineEdit* FechaPago[3];
    QPushButton *Salir, *Aceptar;

private:
    bool ValidarFechaPago(QString& msg, int& foco) const;
    bool alEnter(QWidget* campo);

    PasoFechaPago paso_;
    CamposDeVentana* campos_ = nullptr;
};

}  // namespace torven
