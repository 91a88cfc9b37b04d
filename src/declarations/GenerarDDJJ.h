#pragma once
// The entry window of a new monthly declaration (a first declaration, a
// rectifying one, or a further payment of a confirmed one): the payment
// date, posts, remunerations, contributions and filing date, and the
// moratorium instalment that falls in the month.  "Siguiente >>" checks the
// whole entry, stores it into the current declaration (state().ddjjActual)
// and into the month's instalment, and hands both to the payment-detail
// window.  The window itself writes nothing to the database.

#include <QDialog>
#include <memory>

#include "declarations/EntradaDDJJ.h"
#include "planmodel/MoratoriaConPorcentajeDeCuota.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torven {

class EncabezadoEscuela;

class moratoria;
class CuotaMoratoria;
class CamposDeVentana;

class GenerarDDJJ : public QDialog {
    Q_OBJECT
public:
    explicit GenerarDDJJ(QWidget* parent = nullptr);
    ~GenerarDDJJ() override;

    // Fills the window for the current declaration and the school's adhesion
    // (plan code 0 when it has none) and shows it; returns when it closes.
    // When the month's instalment has a voucher not yet confirmed the window
    // refuses and is not shown.
    static void abrirForm(const moratoria& mor);

    // The steps of the opening; false when the window refuses to open.
    bool preparar(const moratoria& mor);

    // "Siguiente >>".
    void Aceptar_Click();

    // What the window hands over.
    std::shared_ptr<moratoria> adhesion() const { return mor_; }
    std::shared_ptr<CuotaMoratoria> cuota() const { return cuota_; }

protected:
    void showEvent(QShowEvent* ev) override;

private:
    TextosEntrada textos() const;
    QWidget* control(CampoEntrada campo) const;
    void enfocar(CampoEntrada campo);
    bool alEnter(QWidget* campo);
    void aviso(const QString& texto);

    QLabel* AnyMesObligText = nullptr;
    QLabel* lblTipoDecla = nullptr;
    EncabezadoEscuela* Encabezado = nullptr;
    QLabel* NombreText = nullptr;
    QLabel* DistritoText = nullptr;
    QLabel* NroKormadelText = nullptr;
    QLabel* NroProvisorioText = nullptr;
    QLabel* DomicilioText = nullptr;
    QLabel* LocalidadText = nullptr;
    QLabel* TelefonosText = nullptr;
    QGroupBox* frm_PlanMoratoria = nullptr;
    QLineEdit* txt_CuotaMoratoria = nullptr;
    QLineEdit* TextFechaVen = nullptr;
    QComboBox* cmb_CuotaMoratoria = nullptr;
    QLineEdit* txt_Moratoria_SitEstablec = nullptr;
    QLineEdit* txtCargosProm = nullptr;
    QLineEdit* FechaPago[3] = {};
    QLineEdit* CantCargDoc = nullptr;
    QLineEdit* CantCargDocSubvencionados = nullptr;
    QLineEdit* ImporteTotRem = nullptr;
    QLineEdit* AportePersonalText = nullptr;
    QLineEdit* AportePatronalText = nullptr;
    QLineEdit* FechaPres[3] = {};
    QComboBox* cmb_sn_forma_mensual = nullptr;
    QPushButton* Aceptar = nullptr;
    QPushButton* Salir = nullptr;
    CamposDeVentana* campos_ = nullptr;

    std::shared_ptr<moratoria> mor_;
    std::shared_ptr<CuotaMoratoria> cuota_;
    CuotaDelMes cuotaDelMes_;
    bool activada_ = false;
};

}  // namespace torven
