#pragma once
// The printer window: the one place where vouchers are shown and printed.
//
// A caller hands it one or more vouchers (PaymentBill: a key and its named
// values, or bare keys) with the template, the data file, the table and the
// key column:
//   frmPrinter::ShowPaymentBill(bills, this, "boleta.rpt", "PUBLICO.mdb", "Bol", "Id");
//   frmPrinter::ShowPaymentBill(bills, this, "boletaplan.rpt", "PUBLICO.mdb", "BoletaPlan", "Id_Boleta_Plan");
//   frmPrinter::ShowPaymentBill(bills, this, "boletaTasa.rpt", "PUBLICO.mdb", "BoletaTasa", "Id_Boleta_Plan");
//   frmPrinter::ShowMe(keys, this, "boletaplan.rpt", "PUBLICO.mdb", "BoletaPlan", "Id_Boleta_Plan");
// The template named "x.rpt" is the file "x.json" of the program folder.
// The window lists one sheet per voucher ("Hoja 1", "Hoja 2", ...), previews
// the chosen sheet inside itself as soon as it is chosen (every row of the
// table with that key), prints that sheet on the program's current printer
// or saves it as a PDF file, lets the user choose the printer, and returns on
// "Salir" with the focus back where it was in the calling window.  A missing template, voucher row or
// printer is reported with a message.

#include <QDialog>
#include <QList>
#include <memory>
#include <optional>

#include "vouchers/PaymentBill.h"

class QFrame;
class QLabel;
class QListWidget;
class QPrinter;
class QPrintPreviewWidget;
class QToolButton;

namespace torven {

namespace report {
class ReportRenderer;
}

class frmPrinter : public QDialog {
    Q_OBJECT
public:
    static void ShowPaymentBill(const QList<PaymentBill>& ticketsPago, QWidget* FPadre, const QString& nombreReporte,
                                const QString& nombreBD, const QString& nombreTabla, const QString& nombreCampo);
    static void ShowMe(const QList<qint32>& boletas, QWidget* FPadre, const QString& nombreReporte,
                       const QString& nombreBD, const QString& nombreTabla, const QString& nombreCampo);

    explicit frmPrinter(QWidget* parent = nullptr);
    ~frmPrinter() override;

    // Fills the sheet list and previews the first sheet; `bills` carry their values, ShowMe's keys none.
    void cargar(const QList<PaymentBill>& bills, bool conValores, const QString& nombreReporte, const QString& nombreBD,
                const QString& nombreTabla, const QString& nombreCampo);

    // "Vista Preliminar": previews the chosen sheet; false (after a message) when it cannot.
    bool Command1_Click();
    // "Seleccionar Impresora": the printer choice over the preview area, then the preview again.
    void Command2_Click();
    // "Imprimir": prints the chosen sheet on the program's current printer.
    bool cmdImprimir_Click();
    // "Guardar PDF": writes the chosen sheet to a PDF file the user names;
    // the dialog proposes a name that says which voucher it is and opens in
    // the folder used last.
    bool cmdPdf_Click();

    int paginasVistas() const;   // pages of the current preview (0 when none)

private:
    // The renderer of the voucher `key`; also sets the PDF name proposed for it.
    std::unique_ptr<report::ReportRenderer> armar(qint32 key);
    // The chosen sheet previewed (previews it when another one is shown); false when it cannot be.
    bool hojaElegidaALaVista();
    void mostrarVacio(const QString& texto);

    QListWidget* List1;
    QToolButton* Command1;
    QToolButton* Command2;
    QToolButton* cmdImprimir;
    QToolButton* cmdPdf;
    QToolButton* Command3;
    QFrame* Frame3;
    QPrintPreviewWidget* preview_;
    QLabel* estado_;
    std::unique_ptr<QPrinter> previewPrinter_;
    std::unique_ptr<report::ReportRenderer> renderer_;   // the sheet previewed
    int filaVista_ = -1;                                  // its row in List1
    QString nombrePdf_;                                   // the file name proposed for it

    QString nombreReporte_, nombreBD_, nombreTabla_, nombreCampo_;
    QList<PaymentBill> kept_;
};

}  // namespace torven
