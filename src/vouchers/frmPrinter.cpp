/*
 * Builds and runs the printer dialog: a fixed-width left column with the sheet list and captioned
 * picture buttons, and a right frame with zoom buttons, a status label and a print preview that
 * stays hidden until a sheet is shown. cargar stores the template, data file, table and key
 * column, lists one sheet per voucher key and selects the first one; currentRowChanged then runs
 * Command1_Click, which builds the renderer through armar. armar checks the template and data file
 * names, loads the template, selects the voucher's rows, sets the proposed PDF name and attaches
 * any kept values. renderer_, filaVista_ and nombrePdf_ always describe the same previewed sheet.
 * Printing and saving go through hojaElegidaALaVista, so they never act on a sheet other than the
 * selected one.
 */
#include "vouchers/frmPrinter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportRenderer.h"
#include "shell/CodigosMes.h"
#include "shell/Estilos.h"
#include "shell/Ventanas.h"
#include "vouchers/IMP_SELECC.h"

namespace torven {

using report::Printers;
using report::ReportData;
using report::ReportError;
using report::ReportRenderer;
using report::ReportTemplate;

namespace {

// Every button of the left column comes from here at a fixed 44 by 44 pixels with a 28-pixel icon,
// so the column lines up whatever icon each one carries.
QToolButton* pictureButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon, const QString& tip)
{
    QToolButton* b = BotonDeImagen(parent, name, tip, parent->style()->standardIcon(icon), 28);
    b->setFixedSize(44, 44);
    return b;
}

// Captions wrap because the left frame is fixed at 130 pixels, so longer labels such as
// "Seleccionar Impresora" may take two lines.
QLabel* caption(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: #C04000;"));
    l->setAlignment(Qt::AlignHCenter);
    l->setWordWrap(true);
    return l;
}

// A small printer drawn in place of a picture file.
QIcon printerIcon()
{
    // The transparent fill leaves only the drawn printer visible on any button background.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor("#1f3b57"), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));            // paper in
    p.setBrush(QColor("#9fb3c8"));
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);   // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 10));           // paper out
    p.drawLine(QPointF(12, 23), QPointF(20, 23));
    p.drawLine(QPointF(12, 26), QPointF(20, 26));
    return QIcon(pm);
}

// Where the user saved a voucher last, kept between runs.
const char* const kCarpetaPdf = "comprobantes/carpetaPdf";

// Each call builds a fresh settings object over the same organization and application, so the
// folder written by cmdPdf_Click is the one carpetaPdf reads on the next run.
QSettings preferencias() { return QSettings(QStringLiteral("TORVEN"), QStringLiteral("TORVEN")); }

// Falls back in three steps: the saved folder if it is still a directory, else the Documents
// folder if the system has one, else the home folder. For example, a saved folder deleted since
// the last run leads to Documents.
QString carpetaPdf()
{
    const QString guardada = preferencias().value(QLatin1String(kCarpetaPdf)).toString();
    if (!guardada.isEmpty() && QFileInfo(guardada).isDir())
        return guardada;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documentos.isEmpty() && QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

// The school on a voucher row: its KORMADEL number, else its provisional number.
QString escuelaDe(const Row& r)
{
    // A KORMADEL number of 0 counts as none, and the trimmed provisional number is used instead.
    const qint64 kormadel = r.integer(QStringLiteral("nu_Kormadel"));
    return kormadel != 0 ? QString::number(kormadel) : r.text(QStringLiteral("nu_Prov_Vem")).trimmed();
}

// The name a voucher is proposed to be saved under: what it is, the school,
// its period (the fee: its payment date; an instalment: plan and instalment)
// and its number, e.g. "boleta 1234 2025-11 n2.pdf".
QString nombrePdf(const QString& tabla, const Row& r, qint32 key)
{
    QStringList partes;
    // The table names are compared without case, so "boletaplan" also matches. School 1234, plan
    // 3, instalment 2 and key 57 give "cuota 1234 plan 3 cuota 2 n57.pdf".
    if (tabla.compare(QStringLiteral("BoletaPlan"), Qt::CaseInsensitive) == 0) {
        partes << QStringLiteral("cuota") << escuelaDe(r)
               << QStringLiteral("plan %1 cuota %2")
                      .arg(r.integer(QStringLiteral("cd_plan")))
                      .arg(r.integer(QStringLiteral("nu_cuota")));
    } else if (tabla.compare(QStringLiteral("BoletaTasa"), Qt::CaseInsensitive) == 0) {
        partes << QStringLiteral("tasa") << escuelaDe(r)
               << r.date(QStringLiteral("dt_pago")).toString(QStringLiteral("yyyy-MM-dd"));
    } else {
        // The month code where the row keeps it (a fine's), else read from its month's name.
        const QString dsMes = r.text(QStringLiteral("ds_Mes")).trimmed();
        // A nonzero cd_Mes is used as it is; otherwise the month comes from its name. Month 3 of
        // 2025 gives "2025-03"; a code outside 1..12 keeps the year and the lowercase month name
        // instead.
        const qint64 mes = r.integer(QStringLiteral("cd_Mes")) != 0 ? r.integer(QStringLiteral("cd_Mes")) : CodigoDeMes(dsMes);
        const QString anio = QString::number(r.integer(QStringLiteral("nu_Anio")));
        partes << QStringLiteral("boleta") << escuelaDe(r)
               << (mes >= 1 && mes <= 12 ? anio + QLatin1Char('-') + QString::number(mes).rightJustified(2, QLatin1Char('0'))
                                         : anio + QLatin1Char(' ') + dsMes.toLower());
    }
    partes << QStringLiteral("n%1").arg(key);
    QString nombre = partes.join(QLatin1Char(' '));
    static const QRegularExpression prohibidos(QStringLiteral("[\\\\/:*?\"<>|]"));
    nombre.replace(prohibidos, QStringLiteral("-"));
    return nombre.simplified() + QStringLiteral(".pdf");
}

}  // namespace

// CustomizeWindowHint together with only the title and close hints leaves the window without
// minimize or maximize buttons.
frmPrinter::frmPrinter(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName("frmPrinter");
    setWindowTitle(QStringLiteral("Imprimir"));
    resize(1024, 760);

    auto* Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setFixedWidth(130);
    auto* left = new QVBoxLayout(Frame1);
    auto* hoja = caption(Frame1, QStringLiteral("Hoja"));
    List1 = new QListWidget(Frame1);
    List1->setObjectName("List1");
    Command1 = pictureButton(Frame1, "Command1", QStyle::SP_FileDialogContentsView, QStringLiteral("Vista Preliminar"));
    Command2 = pictureButton(Frame1, "Command2", QStyle::SP_ComputerIcon, QStringLiteral("Seleccionar impresora predeterminada"));
    cmdImprimir = pictureButton(Frame1, "cmdImprimir", QStyle::SP_DialogSaveButton, QStringLiteral("Imprimir"));
    cmdImprimir->setIcon(printerIcon());
    cmdPdf = pictureButton(Frame1, "cmdPdf", QStyle::SP_DialogSaveButton, QStringLiteral("Guardar el comprobante como PDF"));
    // Saving stays disabled until Command1_Click has shown a sheet. Printing below follows the
    // same rule.
    cmdPdf->setEnabled(false);
    Command3 = pictureButton(Frame1, "Command3", QStyle::SP_DialogCloseButton, QStringLiteral("Salir"));
    cmdImprimir->setEnabled(false);
    left->addWidget(hoja);
    left->addWidget(List1, 1);
    // The array order sets the top-to-bottom order of the buttons, each with its caption above it.
    const std::pair<QToolButton*, QString> buttons[] = {{Command1, QStringLiteral("Vista Preliminar")},
                                                         {Command2, QStringLiteral("Seleccionar Impresora")},
                                                         {cmdImprimir, QStringLiteral("Imprimir")},
                                                         {cmdPdf, QStringLiteral("Guardar PDF")},
                                                         {Command3, QStringLiteral("Salir")}};
    for (const auto& [b, text] : buttons) {
        left->addSpacing(6);
        left->addWidget(caption(Frame1, text));
        left->addWidget(b, 0, Qt::AlignHCenter);
    }

    Frame3 = new QFrame(this);
    Frame3->setObjectName("Frame3");
    Frame3->setFrameShape(QFrame::StyledPanel);
    auto* right = new QVBoxLayout(Frame3);
    right->setContentsMargins(4, 4, 4, 4);
    // The preview paints on this printer, so Command1_Click can give it the current printer's
    // paper through applyLayout before each preview.
    previewPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    preview_ = new QPrintPreviewWidget(previewPrinter_.get(), Frame3);
    preview_->setObjectName("preview");
    preview_->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // The preview stays hidden until a sheet is shown. The "vacio" label fills the frame until
    // then.
    preview_->setVisible(false);
    auto* zoom = new QHBoxLayout;
    // Each lambda captures this and acts on preview_, which exists by now and for the dialog's
    // lifetime.
    const std::pair<QString, std::function<void()>> zooms[] = {
        {QStringLiteral("Página completa"), [this] { preview_->fitInView(); }},
        {QStringLiteral("Ancho de página"), [this] { preview_->fitToWidth(); }},
        {QStringLiteral("Acercar"), [this] { preview_->zoomIn(); }},
        {QStringLiteral("Alejar"), [this] { preview_->zoomOut(); }},
    };
    for (const auto& [text, fn] : zooms) {
        auto* b = new QToolButton(Frame3);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, fn);
        zoom->addWidget(b);
    }
    zoom->addStretch(1);
    estado_ = new QLabel(Frame3);
    estado_->setObjectName("estado");
    estado_->setMinimumWidth(260);
    estado_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    estado_->setStyleSheet(QStringLiteral("color: #1f3b57; font-weight: bold;"));
    zoom->addWidget(estado_);
    right->addLayout(zoom);
    // mostrarVacio and Command1_Click find this label through findChild by its object name, so
    // that name must stay "vacio".
    auto* vacio = new QLabel(QStringLiteral("Elija una hoja de la lista."), Frame3);
    vacio->setObjectName("vacio");
    vacio->setAlignment(Qt::AlignCenter);
    vacio->setStyleSheet(QStringLiteral("color: #5a6570;"));
    right->addWidget(vacio, 1);
    right->addWidget(preview_, 1);

    auto* main = new QHBoxLayout(this);
    main->addWidget(Frame1);
    main->addWidget(Frame3, 1);

    // The preview asks for pages each time updatePreview runs. While no renderer exists, nothing
    // is drawn.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        if (renderer_)
            renderer_->print(p, false);
    });
    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });
    connect(cmdImprimir, &QToolButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdPdf, &QToolButton::clicked, this, [this] { cmdPdf_Click(); });
    // "Salir" accepts the dialog, which ends the modal run in ShowPaymentBill or ShowMe.
    connect(Command3, &QToolButton::clicked, this, &QDialog::accept);
    // The chosen sheet is previewed at once, whether chosen with the mouse or the keys.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { Command1_Click(); });
    // "Salir" and the close box both end it; it fits the screen and is centred.
    PrepararVentana(this, Cierre::Libre);
}

frmPrinter::~frmPrinter() = default;

// kept_ is cleared first so values from an earlier call cannot attach to these keys. Sheets are
// numbered from 1 and each item carries its key under UserRole. Selecting row 0 fires
// currentRowChanged, which previews the first sheet. With an empty list nothing is previewed.
void frmPrinter::cargar(const QList<PaymentBill>& bills, bool conValores, const QString& nombreReporte,
                        const QString& nombreBD, const QString& nombreTabla, const QString& nombreCampo)
{
    nombreReporte_ = nombreReporte;
    nombreBD_ = nombreBD;
    nombreTabla_ = nombreTabla;
    nombreCampo_ = nombreCampo;
    kept_.clear();
    List1->clear();
    int n = 0;
    for (const PaymentBill& b : bills) {
        auto* item = new QListWidgetItem(QStringLiteral("Hoja %1").arg(++n), List1);
        item->setData(Qt::UserRole, b.get_paymentBillId());
        if (conValores)
            kept_.append(b);
    }
    if (List1->count() > 0)
        List1->setCurrentRow(0);
}

// The template name is cut at its first dot and must be letters, digits, '_' or '-'. "boleta.rpt"
// gives "boleta", while "../x.rpt" gives an empty base and is refused. "PUBLICO.mdb" passes
// because "PUBLICO" matches "publico" without case.
std::unique_ptr<ReportRenderer> frmPrinter::armar(qint32 key)
{
    // "boleta.rpt" names our template "boleta.json" of the program folder.
    static const QRegularExpression safeName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QString base = nombreReporte_.section('.', 0, 0);
    if (!safeName.match(base).hasMatch())
        throw ReportError(QStringLiteral("ERROR: El nombre del modelo de impresión \"%1\" no es válido.").arg(nombreReporte_));
    const QString dataFile = nombreBD_.section('.', 0, 0);
    if (dataFile.compare(QStringLiteral("publico"), Qt::CaseInsensitive) != 0)
        throw ReportError(QStringLiteral("ERROR: El archivo de datos \"%1\" no es el archivo de comprobantes.").arg(nombreBD_));
    const ReportTemplate t = ReportTemplate::load(programFolder() + "/" + base + ".json");
    if (!t.namesTable(nombreTabla_) || t.key().compare(nombreCampo_, Qt::CaseInsensitive) != 0)
        throw ReportError(QStringLiteral("ERROR: El modelo de impresión %1 no imprime la tabla %2 por la columna %3.")
                              .arg(t.name(), nombreTabla_, nombreCampo_));
    ReportData data;
    data.rows = report::selectRows(t, key);
    // The proposed file name is built from the first selected row.
    nombrePdf_ = nombrePdf(nombreTabla_, data.rows.front(), key);
    // The values of the first kept voucher with this key.
    for (const PaymentBill& b : kept_)
        if (b.get_paymentBillId() == key) {
            // Only the first kept voucher with this key supplies values. ShowMe keeps none, so its
            // data carries no values.
            data.values = b.values();
            break;
        }
    return std::make_unique<ReportRenderer>(t, data);
}

bool frmPrinter::Command1_Click()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item)
        return false;
    const qint32 key = item->data(Qt::UserRole).toInt();
    // Until the chosen sheet is shown, nothing else is: neither printed nor saved.
    renderer_.reset();
    filaVista_ = -1;
    cmdImprimir->setEnabled(false);
    cmdPdf->setEnabled(false);
    try {
        renderer_ = armar(key);
    } catch (const ReportError& e) {
        mostrarVacio(QStringLiteral("No se puede mostrar la %1.").arg(item->text()));
        MessageService::error(e.text());
        return false;
    } catch (const DbError& e) {
        mostrarVacio(QStringLiteral("No se puede mostrar la %1.").arg(item->text()));
        MessageService::error(QStringLiteral("ERROR: No se pudo leer el comprobante.\n") + e.text());
        return false;
    }
    // Records which row the renderer belongs to. hojaElegidaALaVista compares it with the current
    // row.
    filaVista_ = List1->currentRow();
    // The preview takes the paper of the current printer's page layout.
    renderer_->applyLayout(previewPrinter_.get());
    if (auto* vacio = Frame3->findChild<QLabel*>("vacio"))
        vacio->setVisible(false);
    preview_->setVisible(true);
    preview_->updatePreview();
    cmdImprimir->setEnabled(true);
    cmdPdf->setEnabled(true);
    estado_->setText(QStringLiteral("%1 · %2 página(s)").arg(item->text()).arg(renderer_->pageCount()));
    return true;
}

void frmPrinter::mostrarVacio(const QString& texto)
{
    preview_->setVisible(false);
    estado_->clear();
    if (auto* vacio = Frame3->findChild<QLabel*>("vacio")) {
        vacio->setText(texto);
        vacio->setVisible(true);
    }
}

// The existing renderer is reused only while it still belongs to the selected row. Otherwise the
// sheet is previewed again, and a failure there stops the print or save.
bool frmPrinter::hojaElegidaALaVista()
{
    if (renderer_ && filaVista_ >= 0 && filaVista_ == List1->currentRow())
        return true;
    return Command1_Click();
}

void frmPrinter::Command2_Click()
{
    // The area is Frame3 in screen coordinates, so the printer choice opens centred over the
    // preview.
    const QRect area(Frame3->mapToGlobal(QPoint(0, 0)), Frame3->size());
    if (!IMP_SELECC::abrirCentrado(area, this))
        return;
    // The last preview again, for the printer now chosen.
    if (renderer_)
        preview_->updatePreview();
}

bool frmPrinter::cmdImprimir_Click()
{
    if (!hojaElegidaALaVista())
        return false;
    // When no printer is installed, IMP_SELECC::SinImpresoras is called and nothing is printed.
    if (Printers::installed().isEmpty()) {
        IMP_SELECC::SinImpresoras();
        return false;
    }
    // Prints on a fresh printer, not on the preview's. The current printer's name is read first so
    // the error can name it; an empty name gives the "no printer chosen" message.
    QPrinter printer(QPrinter::HighResolution);
    const QString name = Printers::current();
    if (!Printers::prepare(printer)) {
        MessageService::error(name.isEmpty()
                                  ? QStringLiteral("ERROR: No hay impresora elegida. Elija una con \"Seleccionar Impresora\".")
                                  : QStringLiteral("ERROR: La impresora \"%1\" no está disponible. Elija otra con \"Seleccionar Impresora\".")
                                        .arg(name));
        return false;
    }
    printer.setDocName(renderer_->tmpl().title());
    // A failed print leaves the status label unchanged and reports the printer's name.
    if (!renderer_->print(&printer)) {
        MessageService::error(QStringLiteral("ERROR: No se pudo imprimir el comprobante en la impresora \"%1\".").arg(name));
        return false;
    }
    estado_->setText(QStringLiteral("Enviado a la impresora %1").arg(name));
    return true;
}

bool frmPrinter::cmdPdf_Click()
{
    if (!hojaElegidaALaVista())
        return false;
    // The dialog opens in carpetaPdf. When MessageService::scripted() is true, the native dialog
    // is not used.
    QFileDialog dlg(this, QStringLiteral("Guardar el comprobante como PDF"), carpetaPdf(),
                    QStringLiteral("Documentos PDF (*.pdf)"));
    dlg.setObjectName("dlgPdf");
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(QStringLiteral("pdf"));
    dlg.setOption(QFileDialog::DontUseNativeDialog, MessageService::scripted());
    dlg.selectFile(nombrePdf_);
    if (MessageService::execModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    QString path = dlg.selectedFiles().constFirst();
    // Adds ".pdf" when the chosen name lacks it in any case, so "recibo" becomes "recibo.pdf" and
    // "x.PDF" stays as it is.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    try {
        report::writePdf(*renderer_, path);
    } catch (const ReportError& e) {
        MessageService::error(e.text());
        return false;
    }
    // The folder is remembered only after the PDF was written, so a failed or cancelled save keeps
    // the previous one.
    preferencias().setValue(QLatin1String(kCarpetaPdf), QFileInfo(path).absolutePath());
    estado_->setText(QStringLiteral("Guardado en %1").arg(QFileInfo(path).fileName()));
    return true;
}

int frmPrinter::paginasVistas() const
{
    // Returns 0 when no renderer exists or the preview is hidden after a failure.
    return renderer_ && preview_->isVisible() ? preview_->pageCount() : 0;
}

void frmPrinter::ShowPaymentBill(const QList<PaymentBill>& ticketsPago, QWidget* FPadre, const QString& nombreReporte,
                                 const QString& nombreBD, const QString& nombreTabla, const QString& nombreCampo)
{
    // foco is declared before w, so it ends after the window has been destroyed.
    FocoDevuelto foco(FPadre);
    frmPrinter w(FPadre);
    w.cargar(ticketsPago, true, nombreReporte, nombreBD, nombreTabla, nombreCampo);
    MessageService::execModal(&w);
}

void frmPrinter::ShowMe(const QList<qint32>& boletas, QWidget* FPadre, const QString& nombreReporte,
                        const QString& nombreBD, const QString& nombreTabla, const QString& nombreCampo)
{
    // The bare keys become PaymentBill objects, and conValores is false, so kept_ stays empty and
    // the sheets carry only their rows.
    QList<PaymentBill> bills;
    for (qint32 k : boletas)
        bills.append(PaymentBill(k));
    FocoDevuelto foco(FPadre);
    frmPrinter w(FPadre);
    w.cargar(bills, false, nombreReporte, nombreBD, nombreTabla, nombreCampo);
    MessageService::execModal(&w);
}

}  // namespace torven
