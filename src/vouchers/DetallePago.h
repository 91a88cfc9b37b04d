#pragma once
// The payment-detail window of a monthly sworn statement: it shows the
// current declaration (state().ddjjActual) and its school, what is owed at
// the payment date, lets the user choose the means of payment and split the
// payment ("Calcular"), records it once in both data files ("Generar DDJJ")
// and prints the vouchers it wrote.
//
// "Calcular" must have run on exactly what the boxes hold before "Generar
// DDJJ" can record: any edit after a successful "Calcular" disables
// "Generar DDJJ" until "Calcular" runs again, so the recorded rows and the
// bar codes always come from one computation.  The recording is one
// transaction over both files; the window remembers the keys it wrote and
// prints those rows.
//
// The computation and the checks are in PagoDeclaracion, the recording in
// GrabacionPago; this class only moves values between them and the screen.

#include <QDialog>
#include <memory>

#include "vouchers/PagoDeclaracion.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace torven {

class EncabezadoEscuela;

class declaracionjurada;
class moratoria;
class CamposDeVentana;

class DetallePago : public QDialog {
    Q_OBJECT
public:
    // Shows the window modally for the current declaration, with the
    // school's moratorium adhesion and the month's instalment (either may be
    // null: no plan, no instalment).  `Anticipo` is accepted and not used.
    // Returns true when the user left with "Ir a  ' DDJJ y Pagos'": the entry
    // window (object name "GenerarDDJJ") is then closed as well.
    static bool openForm(std::shared_ptr<moratoria> una_resolucion, std::shared_ptr<CuotaMoratoria> Cuota,
                         std::shared_ptr<CuotaMoratoria> Anticipo = nullptr);

    DetallePago(std::shared_ptr<moratoria> una_resolucion, std::shared_ptr<CuotaMoratoria> Cuota,
                QWidget* parent = nullptr);
    ~DetallePago() override;

    // Grid set-up: header row only.
    void InitGrilla();
    void InitGrillaDato();
    void DetalleGrillaDato();
    void DetalleGrilla();

    static void HabilitarBotones(QWidget* a, QWidget* b, bool va, bool vb);
    void HabilitarDatosCheque();
    void HabilitarDatosChequeCuota();
    void HabilitarMultaManual();
    void DeshabilitarMultaManual();
    void AplicarMultaManual();
    // The bond boxes (never shown): their sum may not exceed the bond
    // maximum; the pesos box gets the whole debt less the bonds.
    void ImporteEnPesos(bool& ok, double& bono);

    // The buttons.
    void calcular_Click();
    void GenerarBoleta_Click();
    void cmdPrintDDJJ_Click();
    void cmdPrintMora_Click();
    void Salir_Click();
    void cmd_Volver_Click();
    void Command2_Click();
    void chk_snmulta_Click();

    // What the window holds (for its callers and tests).
    const PagoDeclaracion& pago() const { return pago_; }
    bool grabado() const { return grabado_; }
    bool irADeclaraciones() const { return irADeclaraciones_; }
    qint64 idBoleta() const { return idBoleta_; }
    qint64 idBoletaPlan() const { return idBoletaPlan_; }

    // Controls, named as the screen names them.
    QGroupBox* Frame1;
    EncabezadoEscuela* Encabezado = nullptr;
    QLabel *NombreText, *DistritoText, *NroKormadelText, *NroProvisorioText, *DatoMesEtiqueta, *DatoAnioEtiqueta,
        *DatoTipoDecEtiqueta, *DatoCantEtiqueta, *DatoCantDocSubvEtiqueta, *DatoRemEtiqueta, *FechaText, *FechaPresVEM,
        *Lbl_CoefIntText, *SaldoAFavor, *lblSAFsigno, *lblSAFimporte, *lblAdhesionMoratoria;
    QGroupBox* fra_medio;
    QComboBox* cmb_medio;
    QLineEdit *txt_ds_banco, *txt_cd_cheque, *pesos, *pesosMulta, *txtValorNomMulta, *patacon1, *patacon2, *lecop;
    QCheckBox* chk_snmulta;
    QGroupBox* Frame2;
    QComboBox* cmb_medioCuota;
    QLineEdit *txt_ds_bancoCuota, *txt_cd_chequeCuota, *pesosCuotaPlan, *txtPorcentajeCuota;
    QLabel* lblNuCuota;
    QTableWidget *GrillaDato, *Grilla;
    QPushButton *Salir, *cmd_Volver, *calcular, *GenerarBoleta;
    QToolButton *cmdPrintDDJJ, *cmdPrintMora, *Command2;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void construir();
    void cargar();
    bool alEnter(QWidget* campo);
    void enfocar(CampoPago campo);
    void invalidarCalculo();
    void mostrar(const Aviso& a);
    MedioElegido medio(QComboBox* cmb, QLineEdit* banco, QLineEdit* cheque) const;
    bool cuotaIncluida() const;
    void pintarFilas(QTableWidget* g, const std::vector<FilaGrilla>& filas);

    std::shared_ptr<declaracionjurada> dj_;
    std::shared_ptr<moratoria> mor_;
    std::shared_ptr<CuotaMoratoria> cuota_;
    PagoDeclaracion pago_;
    CamposDeVentana* campos_ = nullptr;
    bool grabado_ = false;
    bool irADeclaraciones_ = false;
    bool calculando_ = false;
    qint64 idBoleta_ = 0;
    qint64 idBoletaPlan_ = 0;
};

}  // namespace torven
