#pragma once
// Recording payments made outside the system, or a credit balance, for the
// period and type of the current declaration (state().ddjjActual): each
// "Aceptar" writes one confirmed declaration row; the user may record
// several payments of the same obligation one after the other.

#include <QDialog>

#include "declarations/PagoExterno.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torven {

class EncabezadoEscuela;

class CamposDeVentana;

class cargaboleta : public QDialog {
    Q_OBJECT
public:
    explicit cargaboleta(QWidget* parent = nullptr);
    ~cargaboleta() override;

    // Shows the window for the current declaration; returns when it closes.
    static void ShowWith();

    // Sets the fine indicator and the nominal value from the confirmed rows.
    void SetEstadoInicialControlesMulta();
    // The checks of "Aceptar"; false with the message in msg.
    bool ValidarDatos(QString& msg) const;
    void Aceptar_Click();

    TextosPagoExterno textos() const;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

private:
    bool alEnter(QWidget* campo);
    bool guardia(QWidget* campo);
    void setIndicadorMulta(int valor);
    void limpiarDatosPago();
    void setColorFondo(const QColor& color);
    void aviso(const QString& texto);

    QLabel* AnyMesObligText = nullptr;
    EncabezadoEscuela* Encabezado = nullptr;
    QLabel* NombreText = nullptr;
    QLabel* DistritoText = nullptr;
    QLabel* NroKormadelText = nullptr;
    QLabel* NroProvisorioText = nullptr;
    QLineEdit* TipoDecJur = nullptr;
    QLineEdit* Fechadeposito[3] = {};
    QLineEdit* cantcargos = nullptr;
    QLineEdit* cantcargossubv = nullptr;
    QLineEdit* importedoc = nullptr;
    QLineEdit* aportePersonal = nullptr;
    QLineEdit* aportePatronal = nullptr;
    QLineEdit* FechaPresVEM[3] = {};
    QComboBox* cmbConceptoPago = nullptr;
    QLineEdit* importebol = nullptr;
    QLineEdit* pesosMulta = nullptr;
    QCheckBox* chk_snmulta = nullptr;
    QLineEdit* txtValorNomMulta = nullptr;
    QPushButton* SALIR = nullptr;
    QPushButton* Aceptar = nullptr;
    CamposDeVentana* campos_ = nullptr;
    bool primeraVez_ = true;
    bool enGuardia_ = false;
};

}  // namespace torven
