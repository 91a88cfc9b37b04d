/*
 * Dialog for choosing the program's printer, laid out with fixed pixel positions inside a 370×330
 * window. The constructor fills the list from Printers::installed() and selects the current
 * printer. Picking another row enables EST_PRED, which calls Printers::setCurrent and re-marks the
 * list. actual_ holds the row of the current printer and is shared between the marking step and
 * the click handler, which compares against it. Imp_Inic checks for installed printers before
 * building the dialog, and abrirCentrado only computes its position.
 */
#include "vouchers/IMP_SELECC.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "platform/MessageService.h"
#include "platform/report/Printers.h"
#include "shell/Estilos.h"

namespace torven {

using report::Printers;

namespace {

// Creates a word-wrapped label at an absolute position; every label of the dialog is made this
// way.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& r, const QString& css)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setStyleSheet(css);
    l->setWordWrap(true);
    return l;
}

}  // namespace

void IMP_SELECC::SinImpresoras()
{
    MessageService::show(QStringLiteral("NO SE HAN HALLADO IMPRESORAS") + kCrLf
                             + QStringLiteral("El comprobante puede guardarse como PDF con el botón \"Guardar PDF\" "
                                              "de la ventana \"Imprimir\"."),
                         QStringLiteral(" ERROR"), MsgIcon::Critical);
}

// This fixed size is used by the constructor, the close button's position and the centring in
// abrirCentrado.
QSize IMP_SELECC::tamanio() { return {370, 330}; }

// Falls back to the primary screen when no window is active, and to an 800×600 rectangle when
// there is no screen.
QRect IMP_SELECC::regionActiva()
{
    if (const QWidget* w = QApplication::activeWindow())
        return w->frameGeometry();
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 800, 600);
}

// The title-bar-only flags keep the usual window buttons off, so the small "X" button UNLO serves
// as the close control.
IMP_SELECC::IMP_SELECC(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("IMP_SELECC");
    setWindowTitle(QStringLiteral("  TORVEN"));
    setFixedSize(tamanio());
    setStyleSheet(QStringLiteral("IMP_SELECC { background: #E0E0E0; }"));
    PintarFondo(this);

    Label3 = label(this, "Label3", QStringLiteral("Impresora predeterminada"), {70, 8, 230, 18}, "font-weight: bold;");
    Label3->setAlignment(Qt::AlignCenter);
    Label2 = label(this, "Label2", QString(), {8, 30, 345, 40}, "font-weight: bold; color: #0000C0;");
    Label2->setAlignment(Qt::AlignCenter);
    Label1 = label(this, "Label1", QStringLiteral("IMPRESORAS DETECTADAS"), {8, 78, 345, 18},
                   "font-weight: bold; color: #C04000; background: #FFE0C0;");
    Label1->setAlignment(Qt::AlignCenter);
    LISTIMPRE = new QListWidget(this);
    LISTIMPRE->setObjectName("LISTIMPRE");
    LISTIMPRE->setGeometry(8, 96, 345, 134);
    Label4 = label(this, "Label4",
                   QStringLiteral("Recuerde que la selección de Impresoras desde este menú es solo válida para la aplicación  "
                                  "TORVEN sin afectar  la  configuración desde el Sistema Operativo"),
                   {8, 236, 352, 44}, "color: #0000C0;");

    EST_PRED = BotonDeImagen(this, QStringLiteral("EST_PRED"), QStringLiteral("Establecer como Predeterminada"),
                             style()->standardIcon(QStyle::SP_DialogApplyButton), 24);
    EST_PRED->setGeometry(252, 284, 38, 38);
    SALIR = BotonDeImagen(this, QStringLiteral("SALIR"), QStringLiteral("Salir"),
                          style()->standardIcon(QStyle::SP_DialogCloseButton), 24);
    SALIR->setGeometry(300, 284, 38, 38);
    UNLO = new QPushButton(QStringLiteral("X"), this);
    UNLO->setObjectName("UNLO");
    UNLO->setToolTip(QStringLiteral(" Cerrar "));
    // Places the close button in the top-right corner: x = 370 − 20 = 350.
    UNLO->setGeometry(tamanio().width() - 20, 0, 20, 20);
    UNLO->setAutoDefault(false);

    connect(LISTIMPRE, &QListWidget::currentRowChanged, this, [this] { LISTIMPRE_Click(); });
    connect(EST_PRED, &QToolButton::clicked, this, [this] { EST_PRED_Click(); });
    // Both exits simply accept the dialog; a choice already took effect when EST_PRED was pressed.
    connect(SALIR, &QToolButton::clicked, this, &QDialog::accept);
    connect(UNLO, &QPushButton::clicked, this, &QDialog::accept);
    llenar();
}

void IMP_SELECC::llenar()
{
    // Signals are blocked while refilling, so currentRowChanged does not run LISTIMPRE_Click on a
    // half-built list.
    LISTIMPRE->blockSignals(true);
    LISTIMPRE->clear();
    LISTIMPRE->addItems(Printers::installed());
    LISTIMPRE->blockSignals(false);
    MarcarImpresoraActual();
    Label2->setText(Printers::current());
}

// Matching is by exact, case-sensitive text, and the first match wins.
int IMP_SELECC::BuscarImpresoraActual() const
{
    const QString name = Printers::current();
    for (int i = 0; i < LISTIMPRE->count(); ++i)
        if (LISTIMPRE->item(i)->text() == name)
            return i;
    return -1;
}

void IMP_SELECC::MarcarImpresoraActual()
{
    // When the current printer is not listed, actual_ is −1, and both the current row and the
    // selection are cleared.
    actual_ = BuscarImpresoraActual();
    LISTIMPRE->blockSignals(true);
    LISTIMPRE->setCurrentRow(actual_);
    if (actual_ < 0)
        LISTIMPRE->clearSelection();
    LISTIMPRE->blockSignals(false);
    // The button stays disabled until the user picks a row other than actual_.
    EST_PRED->setEnabled(false);
}

void IMP_SELECC::LISTIMPRE_Click()
{
    const int row = LISTIMPRE->currentRow();
    // Suppose the current printer is on row 2. Clicking row 2 keeps the button disabled, while
    // clicking row 0 enables it.
    EST_PRED->setEnabled(row >= 0 && row != actual_);
}

void IMP_SELECC::EST_PRED_Click()
{
    const int row = LISTIMPRE->currentRow();
    if (row < 0)
        return;
    const QString name = LISTIMPRE->item(row)->text();
    // On failure the error shows the printer name; the current printer, the label and the list
    // marks are left unchanged.
    if (!Printers::setCurrent(name)) {
        MessageService::show(QStringLiteral("ERROR AL SELECCIONAR") + QChar('\r') + name, QStringLiteral(" ERROR"),
                             MsgIcon::Critical);
        return;
    }
    // The label is read back from Printers::current() rather than taken from the chosen name.
    Label2->setText(Printers::current());
    MarcarImpresoraActual();
}

bool IMP_SELECC::Imp_Inic(int xtop, int xleft, QWidget* parent)
{
    // With no printers installed the dialog is never built; only the message is shown.
    if (Printers::installed().isEmpty()) {
        SinImpresoras();
        return false;
    }
    IMP_SELECC dlg(parent);
    dlg.move(xleft, xtop);
    MessageService::execModal(&dlg);
    return true;
}

bool IMP_SELECC::abrirCentrado(const QRect& region, QWidget* parent)
{
    const QSize s = tamanio();
    // Note the argument order: top comes first. For a region of (0, 0, 1024×768), top = (768 −
    // 330) / 2 = 219 and left = (1024 − 370) / 2 = 327.
    return Imp_Inic(region.top() + (region.height() - s.height()) / 2, region.left() + (region.width() - s.width()) / 2,
                    parent);
}

}  // namespace torven
