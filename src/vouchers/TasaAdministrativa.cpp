/*
 * Builds the administrative-fee dialog and walks it from input to recorded voucher to print.
 * Form_Load fills the fee and means-of-payment lists and the school header. cmdGenerarTasa_Click
 * reads the inputs through entrada(), checks them with ValidarDatosTasa, records them with
 * GrabarTasa and keeps the returned key in clave_, then locks the inputs and enables the print
 * button. cmdGenerarComprobante_Click does nothing until clave_ is set, and prints with the locked
 * inputs. The event filter, shared by every field in campos(), paints the focus colours, sends
 * Enter to enterEn for field-to-field movement and moves on once a day or month box is full.
 */
#include "vouchers/TasaAdministrativa.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "computation/declaracionjurada.h"
#include "platform/MessageService.h"
#include "registry/unidadAportante.h"
#include "registry/EncabezadoEscuela.h"
#include "shell/Combos.h"
#include "shell/Estilos.h"
#include "shell/Grids.h"
#include "shell/Input.h"
#include "shell/Ventanas.h"
#include "shell/ProgramState.h"
#include "platform/Database.h"
#include "vouchers/ImpresionBoletas.h"
#include "voucherdata/VoucherError.h"
#include "vouchers/VentanaBoletas.h"

namespace torven {

namespace {

// The print button's tooltip: before the voucher is stored, and naming it after.
const QString kTipImprimirTasa = QStringLiteral("Imprimir el comprobante de la Tasa administrativa");
// The key is printed as a whole number, so a key of 1234 gives "Imprimir el comprobante Nº 1234 de
// la Tasa administrativa".
QString tipImprimirTasa(const QVariant& clave)
{
    return QStringLiteral("Imprimir el comprobante Nº %1 de la Tasa administrativa").arg(clave.toLongLong());
}

// Position and size are given in twips and converted with TwipsAPixeles, like every other geometry
// in this window; conBorde adds a white background and a gray frame.
QLabel* etiqueta(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h, bool conBorde)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(TwipsAPixeles(x), TwipsAPixeles(y), TwipsAPixeles(w), TwipsAPixeles(h));
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(conBorde ? QStringLiteral("color: #008000; background: white; border: 1px solid gray;")
                              : QStringLiteral("color: #008000;"));
    return l;
}

}  // namespace

// Every widget is placed in twips. Form_Load runs last, so its list and enable settings are
// applied after the signal connections below already exist.
TasaAdministrativa::TasaAdministrativa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TasaAdministrativa"));
    setWindowTitle(QStringLiteral("Pago de Tasa Administrativa"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PintarFondo(this);
    resize(TwipsAPixeles(10200), TwipsAPixeles(7000));

    // The header's labels are kept as the dialog's own fields so they can be reached by name, but
    // the header widget owns and fills them.
    Encabezado = new EncabezadoEscuela(EncabezadoEscuela::Disposicion::EnColumna, this);
    Encabezado->setGeometry(TwipsAPixeles(1095), TwipsAPixeles(225), TwipsAPixeles(8235), TwipsAPixeles(1785));
    NombreText = Encabezado->NombreText;
    DistritoText = Encabezado->DistritoText;
    NroKormadelText = Encabezado->NroKormadelText;
    NroProvisorioText = Encabezado->NroProvisorioText;

    etiqueta(this, "Label1", QStringLiteral("Tasa administrativa a pagar"), 1680, 2400, 3800, 345, false);
    TasaAdmin = new QComboBox(this);
    TasaAdmin->setObjectName(QStringLiteral("TasaAdmin"));
    TasaAdmin->setGeometry(TwipsAPixeles(5640), TwipsAPixeles(2400), TwipsAPixeles(1695), TwipsAPixeles(345));
    EstiloDeEntrada(TasaAdmin);

    etiqueta(this, "FechaPagoEtiqueta", QStringLiteral("Fecha de presentación  y/o pago"), 1545, 3075, 3900, 345,
             false);
    // Day, month and year boxes: x at 5625, 6225 and 6795 twips, widths 450, 450 and 700, and at
    // most 2, 2 and 4 characters.
    const int xs[3] = {5625, 6225, 6795};
    const int ws[3] = {450, 450, 700};
    const int largos[3] = {2, 2, 4};
    for (int i = 0; i < 3; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("FechaPago(%1)").arg(i));
        e->setGeometry(TwipsAPixeles(xs[i]), TwipsAPixeles(3075), TwipsAPixeles(ws[i]), TwipsAPixeles(345));
        e->setMaxLength(largos[i]);
        EstiloDeEntrada(e);
        FiltrarCampo(e, Permitidos::FechaTexto);
        e->installEventFilter(this);
        FechaPago[i] = e;
    }
    // Each slash fills the gap between two boxes: the first starts at 5625+450=6075 and is
    // 6225−5625−450=150 twips wide, the second starts at 6675 and is 120 wide.
    for (int i = 0; i < 2; ++i) {
        auto* barra = new QLabel(QStringLiteral("/"), this);
        barra->setGeometry(TwipsAPixeles(xs[i] + ws[i]), TwipsAPixeles(3075), TwipsAPixeles(xs[i + 1] - xs[i] - ws[i]), TwipsAPixeles(345));
        barra->setAlignment(Qt::AlignCenter);
    }

    fra_medio = new QGroupBox(
        QStringLiteral("Especifique Medio de Pago en el cual se pagará la Tasa Administrativa"), this);
    fra_medio->setObjectName(QStringLiteral("fra_medio"));
    fra_medio->setGeometry(TwipsAPixeles(1080), TwipsAPixeles(3810), TwipsAPixeles(8505), TwipsAPixeles(2130));
    etiqueta(fra_medio, "lbl_sel_medio", QStringLiteral("Seleccione el medio de Pago"), 435, 540, 3400, 345, false);
    cmb_medio = new QComboBox(fra_medio);
    cmb_medio->setObjectName(QStringLiteral("cmb_medio"));
    cmb_medio->setGeometry(TwipsAPixeles(3945), TwipsAPixeles(525), TwipsAPixeles(2460), TwipsAPixeles(345));
    EstiloDeEntrada(cmb_medio);
    etiqueta(fra_medio, "lbl_ds_banco", QStringLiteral("Banco Emisor"), 435, 1027, 3400, 345, false);
    txt_ds_banco = new QLineEdit(fra_medio);
    txt_ds_banco->setObjectName(QStringLiteral("txt_ds_banco"));
    txt_ds_banco->setGeometry(TwipsAPixeles(3945), TwipsAPixeles(1020), TwipsAPixeles(3075), TwipsAPixeles(345));
    txt_ds_banco->setMaxLength(50);
    EstiloDeEntrada(txt_ds_banco);
    FiltrarMayusculas(txt_ds_banco);
    etiqueta(fra_medio, "lbl_cd_cheque", QStringLiteral("Número de Cheque"), 435, 1515, 3400, 345, false);
    txt_cd_cheque = new QLineEdit(fra_medio);
    txt_cd_cheque->setObjectName(QStringLiteral("txt_cd_cheque"));
    txt_cd_cheque->setGeometry(TwipsAPixeles(3945), TwipsAPixeles(1515), TwipsAPixeles(1500), TwipsAPixeles(345));
    txt_cd_cheque->setMaxLength(15);
    txt_cd_cheque->setAlignment(Qt::AlignRight);
    EstiloDeEntrada(txt_cd_cheque);
    FiltrarCampo(txt_cd_cheque, Permitidos::FechaTexto);

    cmdSalir = new QPushButton(QStringLiteral("Volver"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setGeometry(TwipsAPixeles(3735), TwipsAPixeles(6195), TwipsAPixeles(2260), TwipsAPixeles(375));
    cmdGenerarTasa = new QPushButton(QStringLiteral("Generar comprobante"), this);
    cmdGenerarTasa->setObjectName(QStringLiteral("cmdGenerarTasa"));
    cmdGenerarTasa->setGeometry(TwipsAPixeles(6255), TwipsAPixeles(6210), TwipsAPixeles(2260), TwipsAPixeles(360));
    // The print button starts with the generic tooltip; once a voucher is recorded the tooltip
    // names its key.
    cmdGenerarComprobante = BotonImprimir(this, QStringLiteral("cmdGenerarComprobante"), kTipImprimirTasa);
    cmdGenerarComprobante->setGeometry(TwipsAPixeles(8835), TwipsAPixeles(6105), TwipsAPixeles(510), TwipsAPixeles(510));

    for (QWidget* w : campos())
        w->installEventFilter(this);   // once each, the date boxes included

    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdGenerarTasa, &QPushButton::clicked, this, [this] { cmdGenerarTasa_Click(); });
    connect(cmdGenerarComprobante, &QToolButton::clicked, this, [this] { cmdGenerarComprobante_Click(); });
    // Choosing a means of payment decides whether bank and cheque can be typed, and clears them
    // when they cannot.
    connect(cmb_medio, &QComboBox::currentIndexChanged, this, [this] { HabilitarDatosCheque(); });

    setTabOrder(TasaAdmin, FechaPago[0]);
    setTabOrder(FechaPago[0], FechaPago[1]);
    setTabOrder(FechaPago[1], FechaPago[2]);
    setTabOrder(FechaPago[2], cmb_medio);
    setTabOrder(cmb_medio, txt_ds_banco);
    setTabOrder(txt_ds_banco, txt_cd_cheque);
    setTabOrder(txt_cd_cheque, cmdGenerarTasa);

    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);
    Form_Load();
}

// The window lives on the stack for the duration of the modal run. A DbError thrown while building
// it (Form_Load reads the lists) or while it runs is shown as an error, and no window stays open.
void TasaAdministrativa::ShowMe()
{
    try {
        TasaAdministrativa w;
        w.setWindowState(Qt::WindowMaximized);
        MessageService::execModal(&w);
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
}

// The header is filled only when there is a current declaration with a unit; otherwise its labels
// stay as built.
void TasaAdministrativa::Form_Load()
{
    const auto& dec = state().ddjjActual;
    if (dec && dec->GetUnidad()) {
        const auto u = dec->GetUnidad();
        Encabezado->Mostrar(*u);
    }
    TasaAdmin->clear();
    CargarCombo(TasaAdmin, QStringLiteral("TA_Tasa"), QStringLiteral("qt_tasa"), QStringLiteral("cd_tasa"),
                kClaveEntera32);
    CargarComboMedioPago(cmb_medio);
    // Setting the index to −1 can emit currentIndexChanged, which is already connected, and
    // HabilitarDatosCheque then clears and disables bank and cheque; the lines below run
    // afterwards and enable them again.
    cmb_medio->setCurrentIndex(-1);
    // Bank and cheque start empty and enabled; choosing the means of payment decides.
    txt_ds_banco->clear();
    txt_cd_cheque->clear();
    txt_ds_banco->setEnabled(true);
    txt_cd_cheque->setEnabled(true);
    cmdGenerarTasa->setEnabled(true);
    // Printing stays off until cmdGenerarTasa_Click has recorded a voucher.
    cmdGenerarComprobante->setEnabled(false);
}

// Each optional field stays unset when nothing is chosen. cdTasa needs a selected item with
// non-blank text, and cdMedio and dsMedio need a selected means. The date parts and the bank and
// cheque texts are taken untrimmed.
EntradaTasa TasaAdministrativa::entrada() const
{
    EntradaTasa e;
    e.dia = FechaPago[0]->text();
    e.mes = FechaPago[1]->text();
    e.anio = FechaPago[2]->text();
    if (TasaAdmin->currentIndex() >= 0 && !TasaAdmin->currentText().trimmed().isEmpty())
        e.cdTasa = TasaAdmin->currentData().toLongLong();
    if (cmb_medio->currentIndex() >= 0) {
        e.cdMedio = cmb_medio->currentData().toLongLong();
        e.dsMedio = cmb_medio->currentText();
    }
    e.banco = txt_ds_banco->text();
    e.cheque = txt_cd_cheque->text();
    return e;
}

// The same list decides which widgets get the focus colours in eventFilter and which get the
// filter installed in the constructor.
QList<QWidget*> TasaAdministrativa::campos() const
{
    return {TasaAdmin, FechaPago[0], FechaPago[1], FechaPago[2], cmb_medio, txt_ds_banco, txt_cd_cheque};
}

// cheque is true only when a means is chosen and EsMedioCheque accepts its text. Any other means
// empties both boxes, so entrada() returns no bank or cheque for it.
void TasaAdministrativa::HabilitarDatosCheque()
{
    const bool cheque = cmb_medio->currentIndex() >= 0 && EsMedioCheque(cmb_medio->currentText());
    if (!cheque) {
        txt_ds_banco->clear();
        txt_cd_cheque->clear();
    }
    txt_ds_banco->setEnabled(cheque);
    txt_cd_cheque->setEnabled(cheque);
}

// foco comes from ValidarDatosTasa. Any code not listed here leaves the focus where it is.
void TasaAdministrativa::enfocar(quint8 foco)
{
    switch (foco) {
    case kFocoFecha: FechaPago[0]->setFocus(); break;
    case kFocoTasa: TasaAdmin->setFocus(); break;
    case kFocoMedio: cmb_medio->setFocus(); break;
    case kFocoBanco: txt_ds_banco->setFocus(); break;
    default: break;
    }
}

// The lists are disabled, but the text boxes are only made read-only. Their text stays visible,
// and entrada() still reads it when the voucher is printed.
void TasaAdministrativa::bloquearEntradas()
{
    TasaAdmin->setEnabled(false);
    for (QLineEdit* e : FechaPago)
        e->setReadOnly(true);
    cmb_medio->setEnabled(false);
    txt_ds_banco->setReadOnly(true);
    txt_cd_cheque->setReadOnly(true);
}

// The voucher is recorded first. Only after GrabarTasa returns are the results kept, the inputs
// locked and printing enabled. Any failure returns false and leaves the window as it was.
bool TasaAdministrativa::cmdGenerarTasa_Click()
{
    const EntradaTasa e = entrada();
    QString msg;
    quint8 foco = 0;
    if (!ValidarDatosTasa(e, msg, foco)) {
        MessageService::show(msg, kTitle, MsgIcon::Exclamation);
        enfocar(foco);
        return false;
    }
    try {
        TasaAEmitir t;
        // The parts are trimmed before they are converted, so a day typed as " 5" becomes 5. The
        // optionals below are dereferenced only after ValidarDatosTasa has accepted the input.
        t.fechaPago = QDate(e.anio.trimmed().toInt(), e.mes.trimmed().toInt(), e.dia.trimmed().toInt());
        t.tasa = ImporteTasa(*e.cdTasa);
        t.cdMedio = *e.cdMedio;
        t.banco = e.banco;
        t.cheque = e.cheque;
        // This check is inside the try so that a missing school reaches the same message path as
        // the other VoucherErrors.
        if (!state().ddjjActual)
            throw VoucherError(QStringLiteral("No hay establecimiento elegido para el comprobante."));
        // The members are assigned only after GrabarTasa returns. If it throws, clave_ stays null,
        // and cmdGenerarComprobante_Click keeps doing nothing.
        const TasaEmitida hecha = GrabarTasa(*state().ddjjActual, t);
        fechaPago_ = t.fechaPago;
        importeTasa_ = t.tasa;
        clave_ = hecha.clave;
    } catch (const VoucherError& ex) {
        MessageService::show(ex.text(), kTitle, MsgIcon::Exclamation);
        return false;
    } catch (const DbError& ex) {
        MessageService::show(
            textoGrabacionFallida(QStringLiteral("No se pudo grabar el comprobante de la tasa administrativa"),
                                  QStringLiteral("no se grabó ningún dato"), ex),
            kTitle, MsgIcon::Critical);
        return false;
    }
    // What was recorded is what gets printed: the inputs stay as recorded.
    bloquearEntradas();
    // Stored: as the declaration windows show it, the print button is
    // enabled, has the focus and names the voucher.
    cmdGenerarTasa->setEnabled(false);
    cmdGenerarComprobante->setEnabled(true);
    cmdGenerarComprobante->setToolTip(tipImprimirTasa(clave_));
    // The accessible name copies the tooltip, so it also names the voucher's key.
    cmdGenerarComprobante->setAccessibleName(cmdGenerarComprobante->toolTip());
    cmdGenerarComprobante->setFocus();
    return true;
}

// The means, bank and cheque are read from the inputs. These are locked after recording, so they
// match what was stored. With no means chosen, 0 is passed.
void TasaAdministrativa::cmdGenerarComprobante_Click()
{
    if (clave_.isNull())
        return;
    const EntradaTasa e = entrada();
    ImprimirBoletaTasa(this, clave_.toInt(), e.cdMedio.value_or(0), e.banco, e.cheque);
}

// Returns true, consuming Enter, for every field listed here, even when the focus does not move.
// Any other widget returns false and gets the base handling.
bool TasaAdministrativa::enterEn(QWidget* w)
{
    // Enter on the fee list moves to the day only when a fee with non-blank text is chosen.
    if (w == TasaAdmin) {
        if (TasaAdmin->currentIndex() >= 0 && !TasaAdmin->currentText().trimmed().isEmpty())
            FechaPago[0]->setFocus();
        return true;
    }
    // Enter on an empty day or month shows a message and keeps the focus there. Otherwise it moves
    // day to month or month to year.
    if (w == FechaPago[0] || w == FechaPago[1]) {
        if (static_cast<QLineEdit*>(w)->text().trimmed().isEmpty()) {
            MessageService::show(QStringLiteral("ERROR: Ingrese el dato de la fecha de pago."), kTitle,
                                 MsgIcon::Exclamation);
            w->setFocus();
        } else {
            (w == FechaPago[0] ? FechaPago[1] : FechaPago[2])->setFocus();
        }
        return true;
    }
    // The year must have exactly four characters: "24" shows the four-digit message. A nonzero
    // result from FechaPago_Correcta shows its message and sends the focus back to the day.
    if (w == FechaPago[2]) {
        const QString anio = FechaPago[2]->text().trimmed();
        if (anio.isEmpty()) {
            MessageService::show(QStringLiteral("ERROR: Ingrese el año de la fecha de pago."), kTitle,
                                 MsgIcon::Exclamation);
            return true;
        }
        if (anio.size() != 4) {
            MessageService::show(QStringLiteral("ERROR: Ingrese el año de la fecha de pago con cuatro dígitos."), kTitle,
                                 MsgIcon::Exclamation);
            return true;
        }
        QString msg;
        if (FechaPago_Correcta(FechaPago[0]->text(), FechaPago[1]->text(), FechaPago[2]->text(), msg) != 0) {
            MessageService::show(msg, QStringLiteral("Torven"), MsgIcon::Exclamation);
            FechaPago[0]->setFocus();
        } else {
            cmb_medio->setFocus();
        }
        return true;
    }
    // After recording, cmdGenerarTasa is disabled. For a non-cheque means the focus then stays on
    // the list.
    if (w == cmb_medio) {
        if (cmb_medio->currentIndex() < 0) {
            MessageService::show(QStringLiteral("ERROR: Seleccione un medio de pago"), QStringLiteral("TORVEN"),
                                 MsgIcon::Exclamation);
            return true;
        }
        HabilitarDatosCheque();
        if (txt_ds_banco->isEnabled())
            txt_ds_banco->setFocus();
        else if (cmdGenerarTasa->isEnabled())
            cmdGenerarTasa->setFocus();
        return true;
    }
    if (w == txt_ds_banco) {
        if (!txt_ds_banco->text().trimmed().isEmpty())
            txt_cd_cheque->setFocus();
        return true;
    }
    // Enter moves to "Generar comprobante" only when a cheque number is typed and the button is
    // still enabled.
    if (w == txt_cd_cheque) {
        if (!txt_cd_cheque->text().trimmed().isEmpty() && cmdGenerarTasa->isEnabled())
            cmdGenerarTasa->setFocus();
        return true;
    }
    return false;
}

// The focus colours are applied before the key handling, so every focus change on a field repaints
// it, whatever the key code below does with the event.
bool TasaAdministrativa::eventFilter(QObject* obj, QEvent* ev)
{
    auto* w = qobject_cast<QWidget*>(obj);
    // Every list and box shows the focus colours while it has the focus (a
    // list's own drop-down taking it keeps them).
    if (campos().contains(w)) {
        if (ev->type() == QEvent::FocusIn)
            ColorFoco(w);
        else if (ev->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(ev)->reason() != Qt::PopupFocusReason)
            ColorNormal(w);
    }
    // Events other than key presses, including the focus events above, go on to the base filter.
    if (ev->type() != QEvent::KeyPress)
        return QDialog::eventFilter(obj, ev);
    auto* k = static_cast<QKeyEvent*>(ev);
    if (EsEnter(k))
        return enterEn(w);
    if (w == cmb_medio) {
        // The list is chosen with the mouse or the arrow keys; typed characters are dropped.
        return EsTeclaDeTexto(k);
    }
    // When an editable day or month box already holds one character and a printable key other than
    // Backspace arrives, the event is delivered straight to the box with event(), so this filter
    // is not re-entered. The focus then moves on: typing "5" after "1" in the day leaves "15" and
    // moves to the month. Read-only boxes do not jump.
    if ((w == FechaPago[0] || w == FechaPago[1]) && k->key() != Qt::Key_Backspace && !k->text().isEmpty()
        && static_cast<QLineEdit*>(w)->text().size() == 1 && !static_cast<QLineEdit*>(w)->isReadOnly()) {
        // The second character completes the box: it stays there and the focus moves on.
        static_cast<QObject*>(w)->event(ev);
        (w == FechaPago[0] ? FechaPago[1] : FechaPago[2])->setFocus();
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}

// Only Enter and Escape are swallowed; every other key gets the dialog's default handling.
void TasaAdministrativa::keyPressEvent(QKeyEvent* ev)
{
    // Enter and Escape do not close the window: it closes with "Volver".
    if (EsEnter(ev) || ev->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(ev);
}

}  // namespace torven
