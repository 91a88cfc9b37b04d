/*
 * Builds and runs the manual payment window for one plan instalment, leaving the rules and the
 * write to its PagoManual member manual_. The constructor lays out the header, the data boxes, the
 * means-of-payment frame and the buttons. It then fills them and asks manual_ for the instalment's
 * amount and for the list of payment means. Enter moves through the fields in the order given to
 * CamposDeVentana, and alEnter decides each step. Aceptar_Click checks the date, then the whole
 * entry, and only then calls manual_.Grabar with a fresh snapshot of the boxes; grabado_ turns
 * true only after that write succeeds.
 */
#include "planpayments/AltaPagoManual.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "computation/declaracionjurada.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "shell/Combos.h"
#include "shell/Estilos.h"
#include "shell/Fechas.h"
#include "shell/Input.h"
#include "shell/Ventanas.h"
#include "shell/ProgramState.h"

namespace torven {

namespace {

// Makes one styled line edit; a largo of 0 or less leaves its length unlimited.
QLineEdit* caja(QWidget* parent, const QString& nombre, int largo = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nombre);
    if (largo > 0)
        e->setMaxLength(largo);
    EstiloDeEntrada(e);
    return e;
}


}  // namespace

void AltaPagoManual::abrir(qint32 param_plan, const QString& param_dsplan, qint32 param_cuota,
                           const QDate& param_dtven)
{
    // The window lives on the stack, so it exists only for the modal run below; the active window,
    // if there is one, becomes its parent.
    AltaPagoManual w(param_plan, param_dsplan, param_cuota, param_dtven, QApplication::activeWindow());
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
}

AltaPagoManual::AltaPagoManual(qint32 param_plan, const QString& param_dsplan, qint32 param_cuota,
                               const QDate& param_dtven, QWidget* parent)
    : QDialog(parent), manual_(param_plan, param_dsplan, param_cuota)
{
    setObjectName(QStringLiteral("AltaPagoManual"));
    setWindowTitle(QStringLiteral("Pago"));
    PintarFondo(this);

    auto* raiz = new QVBoxLayout(this);
    encabezado = CrearEncabezadoPago(this);
    raiz->addWidget(encabezado.marco);

    auto* datos = new QGridLayout;
    txtPlan = caja(this, QStringLiteral("txtPlan"));
    txtCuota = caja(this, QStringLiteral("txtCuota"));
    txtImporteTot = caja(this, QStringLiteral("txtImporteTot"));
    TextFechaVen = caja(this, QStringLiteral("TextFechaVen"));
    // The plan, instalment and total boxes only show data; the due date box stays enabled but is
    // read-only and out of the tab order.
    for (QLineEdit* e : {txtPlan, txtCuota, txtImporteTot})
        e->setEnabled(false);
    TextFechaVen->setReadOnly(true);
    TextFechaVen->setFocusPolicy(Qt::NoFocus);
    int fila = 0;
    // Puts a caption in column 0 and its field in column 1 of row fila, then moves fila down one,
    // so rows follow the call order; the payment date row below is placed by hand at the same fila
    // and moves it down too.
    const auto par = [&](const char* nombre, const char* texto, QWidget* campo) {
        QLabel* l = Rotulo(QString::fromUtf8(texto), this);
        l->setObjectName(QString::fromLatin1(nombre));
        datos->addWidget(l, fila, 0);
        datos->addWidget(campo, fila++, 1);
    };
    par("label1", "Plan", txtPlan);
    par("Label6", "Cuota", txtCuota);
    par("AportePersonalEtiqueta", "Importe Total", txtImporteTot);
    auto* label3 = Rotulo(QStringLiteral("Fecha de presentación y/o pago "), this);
    label3->setObjectName(QStringLiteral("Label3"));
    datos->addWidget(label3, fila, 0);
    datos->addLayout(CajasFecha(this, QStringLiteral("FechaPago"), FechaPago), fila++, 1);
    par("Label4", "Fecha de Vencimiento Cuota", TextFechaVen);
    datos->setColumnStretch(2, 1);
    raiz->addLayout(datos);

    const MarcoMedioPago m = CrearMarcoMedioPago(
        this, {QStringLiteral("Label5"), QStringLiteral("Label14"), QStringLiteral("Label13"), QStringLiteral("Label7")},
        9);
    fra_medio = m.fra_medio;
    cmb_medio = m.cmb_medio;
    txt_ds_banco = m.txt_ds_banco;
    txt_cd_cheque = m.txt_cd_cheque;
    pesos = m.pesos;
    raiz->addWidget(fra_medio);

    BotonesVolverYAceptar(this, raiz, QStringLiteral("Confirmar pago manual"), Salir, Aceptar);
    raiz->addStretch(1);

    campos_ = new CamposDeVentana(this);
    // The Enter order: day, month, year, means of payment, bank, cheque, amount, then the confirm
    // button.
    campos_->agregar({FechaPago[0], FechaPago[1], FechaPago[2], cmb_medio, txt_ds_banco, txt_cd_cheque, pesos, Aceptar});
    campos_->alEnter = [this](QWidget* c) { return alEnter(c); };

    connect(cmb_medio, &QComboBox::currentIndexChanged, this,
            [this] { HabilitarDatosCheque(cmb_medio, txt_ds_banco, txt_cd_cheque); });
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(Aceptar, &QPushButton::clicked, this, &AltaPagoManual::Aceptar_Click);
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);

    // Load.
    if (state().ddjjActual && state().ddjjActual->GetUnidad())
        encabezado.mostrar(state().ddjjActual->GetUnidad().get());
    txtPlan->setText(param_dsplan);
    // Instalment 0 is the down payment or cash payment and is shown by that caption instead of its
    // number.
    txtCuota->setText(param_cuota == 0 ? QStringLiteral("Anticipo/Contado") : QString::number(param_cuota));
    TextFechaVen->setText(TextoFecha(param_dtven));
    // A database failure here only tells the user; the window still opens, with the total or the
    // means list left as far as they were loaded.
    try {
        txtImporteTot->setText(manual_.ImporteCuota());
        CargarMediosDePago(cmb_medio);
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
    // Run once after loading so that the bank and cheque boxes match the means the list starts on.
    HabilitarDatosCheque(cmb_medio, txt_ds_banco, txt_cd_cheque);
    // Deferred to the event loop so that the focus lands once the dialog is shown; the day box
    // takes it only when it is enabled.
    QTimer::singleShot(0, this, [this] {
        if (FechaPago[0]->isEnabled())
            FechaPago[0]->setFocus(Qt::OtherFocusReason);
    });
}

AltaPagoManual::~AltaPagoManual() = default;

quint8 AltaPagoManual::FechaPago_Correcta(const QString& fpago_d, const QString& fpago_m, const QString& fpago_a,
                                          QString& msg) const
{
    return manual_.FechaPago_Correcta(fpago_d, fpago_m, fpago_a, msg);
}

EntradaPagoManual AltaPagoManual::entrada() const
{
    EntradaPagoManual e;
    e.dia = FechaPago[0]->text();
    e.mes = FechaPago[1]->text();
    e.anio = FechaPago[2]->text();
    e.importe = pesos->text();
    // No means counts as chosen when the list has no current item (index -1).
    e.medioElegido = cmb_medio->currentIndex() >= 0;
    e.cdMedio = static_cast<qint32>(ClaveElegida(cmb_medio));
    e.medioEsCheque = EsCheque(cmb_medio);
    e.banco = txt_ds_banco->text();
    e.cheque = txt_cd_cheque->text();
    return e;
}

bool AltaPagoManual::ValidarPagoManual(QString& msg, int& foco) const
{
    return manual_.ValidarPagoManual(entrada(), msg, foco);
}

void AltaPagoManual::Aceptar_Click()
{
    QString msg;
    // A result of 1 refuses the date; any other value lets the checks go on.
    if (FechaPago_Correcta(FechaPago[0]->text(), FechaPago[1]->text(), FechaPago[2]->text(), msg) == 1) {
        MessageService::error(msg);
        return;
    }
    int foco = 0;
    // foco names the box to return to: 1 the day, 5 the amount, 6 the cheque number, 7 the means
    // list; other values move no focus.
    if (!ValidarPagoManual(msg, foco)) {
        // The amount box takes the focus before the message, the other boxes after it.
        if (foco == 5)
            pesos->setFocus();
        MessageService::show(msg, kTitle, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, this);
        switch (foco) {
        case 1: FechaPago[0]->setFocus(); break;
        case 6: txt_cd_cheque->setFocus(); break;
        case 7: cmb_medio->setFocus(); break;
        default: break;
        }
        return;
    }
    try {
        // The entry is read from the boxes again, so it matches what was just validated as long as
        // nothing changed in between.
        manual_.Grabar(entrada());
    } catch (const DbError& e) {
        MessageService::error(textoGrabacionFallida(QStringLiteral("No se pudo grabar el pago manual"),
                                                    QStringLiteral("no se grabó ningún dato"), e));
        return;
    }
    // Set only after a write that threw nothing; a failed write returns above and leaves the
    // window open.
    grabado_ = true;
    MessageService::show(QStringLiteral("Se ha realizado el alta de un pago manual"), kTitle, MsgIcon::Information,
                         MsgButtons::Ok, MsgAnswer::Ok, this);
    accept();
}

bool AltaPagoManual::alEnter(QWidget* campo)
{
    // In the three date boxes Enter goes to EnterEnFecha, which runs the date check through the
    // lambda and names the means list as the next field.
    if (campo == FechaPago[0] || campo == FechaPago[1] || campo == FechaPago[2])
        return EnterEnFecha(
            FechaPago, campo, this,
            [this](QString& msg) {
                return FechaPago_Correcta(FechaPago[0]->text(), FechaPago[1]->text(), FechaPago[2]->text(), msg);
            },
            cmb_medio);
    // An empty amount keeps the focus there with a warning; otherwise the focus jumps to the
    // confirm button. In both cases false is returned, because the focus was already moved here.
    if (campo == pesos) {
        if (pesos->text().trimmed().isEmpty()) {
            pesos->setFocus();
            MessageService::show(QStringLiteral("Debe ingresar el importe pagado"), kTitle, MsgIcon::Exclamation,
                                 MsgButtons::Ok, MsgAnswer::Ok, this);
            return false;
        }
        Aceptar->setFocus();
        return false;
    }
    // Among the cases handled here, only the confirm button returns true.
    if (campo == Aceptar)
        return true;
    // The means list and the bank and cheque boxes are left to the shared means-of-payment
    // handler.
    return EnterEnMedioDePago(campo, cmb_medio, txt_ds_banco, txt_cd_cheque, pesos, this);
}

}  // namespace torven
