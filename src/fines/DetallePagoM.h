#pragma once
// The payment-detail window of a fines-only declaration: it shows what the
// declaration (state().ddjjActual) still owes of its fine, takes the amount
// paid now and the means of payment, checks the amount ("Calcular"),
// records the declaration row and its voucher row once ("Generar
// comprobante") and prints the voucher.  One currency (pesos), one concept
// (the fine, "Incumplimientos Formales").
//
// "Calcular" must have accepted exactly what the boxes hold before
// "Generar comprobante" can record: any edit after it disables recording
// until "Calcular" runs again, and the recording checks the amount once
// more.  The rules are in PagoMulta; this class moves values between them
// and the screen.
//
// The fines entry fills the window through state().pedidoDetalleMulta and
// gets back whether a voucher was issued and whether the user left for the
// declarations window.

#include <QDialog>
#include <memory>

#include "fines/PagoMulta.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace torven {

class declaracionjurada;
class moratoria;
class CamposDeVentana;
class EncabezadoEscuela;

class DetallePagoM : public QDialog {
    Q_OBJECT
public:
    // Fills the window as the fines entry asked (state().pedidoDetalleMulta),
    // shows it modally, and hands back what happened in the same place.
    static void abrir();

    explicit DetallePagoM(QWidget* parent = nullptr);
    ~DetallePagoM() override;

    // The two ways the fines module fills the window: the fine owed alone,
    // or the fine owed with an amount checked against it (the whole owed
    // amount when `primera`).  `qt_saf` and `Multa` are not used.
    void cargarDetallePagoM(double totalAdeudado, double qt_saf, double Multa);
    void cargarDetallePagoMConSaldo(double totalAdeudado, double qt_saf, double pago, bool primera);

    void InitGrilla();
    void InitGrillaDatoMulta();

    // The buttons.
    void calcular_Click();
    void GenerarBoleta_Click();
    void cmdPrintDDJJ_Click();
    void SALIR_Click();
    void cmd_Volver_Click();

    bool emitido() const { return idBoleta_ != 0; }
    bool irADeclaraciones() const { return irADeclaraciones_; }
    qint64 idBoleta() const { return idBoleta_; }
    const moratoria& adhesion() const { return *mor_; }

    // Controls, named as the screen names them.
    QGroupBox* Frame1;
    EncabezadoEscuela* Encabezado;
    QLabel *NombreText, *DistritoText, *NroKormadelText, *NroProvisorioText, *DatoMesEtiqueta, *DatoAnioEtiqueta,
        *DatoTipoDecEtiqueta, *CantEtiqueta, *DatoCantEtiqueta, *CanttiquetaSubv, *DatoCantEtiquetaSubv, *FechaText,
        *Lbl_CoefIntText, *SaldoAFavor, *lblSAFsigno, *lblSAFimporte;
    QGroupBox* fra_medio;
    QComboBox* cmb_medio;
    QLineEdit *txt_ds_banco, *txt_cd_cheque, *pesos, *pesosMulta, *patacon2, *patacon1, *lecop;
    QTableWidget *Grilla, *GrillaDato;
    QPushButton *calcular, *GenerarBoleta, *SALIR, *cmd_Volver;
    QToolButton* cmdPrintDDJJ;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void construir();
    void cargar();
    void habilitarDatosCheque();
    void setBotones(bool a, bool b);
    bool alEnter(QWidget* campo);
    void invalidarCalculo();
    void DetalleGrillaDatoMulta();
    void mostrarImporte(const QString& adeudado, const QString& aPagar, const QString& saldo);
    bool aplicarControl(double adeudado, double pago);
    void aviso(const QString& texto);
    bool medioCheque() const;

    std::shared_ptr<declaracionjurada> dj_;
    std::unique_ptr<moratoria> mor_;
    CamposDeVentana* campos_ = nullptr;
    qint64 idBoleta_ = 0;
    bool irADeclaraciones_ = false;
    bool llenando_ = false;
};

}  // namespace torven
