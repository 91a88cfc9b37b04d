/*
 * Runs the window that pays one plan instalment with one or more partial amounts, each with its
 * own means of payment, and then issues and prints the vouchers. The instalment logic lives in
 * pago_. The window feeds it entries read from the boxes, repaints the two grids from the rows it
 * returns, and turns the buttons on and off to match. abrir calls cargar before showing the
 * window. Once GenerarBoleta_Click stores voucher keys in boletas_, adding and removing amounts do
 * nothing, and a further click only prints the same vouchers again.
 */
#include "planpayments/DetallePagoPlan.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "computation/declaracionjurada.h"
#include "planmodel/plan.h"
#include "planpayments/AltaPago.h"
#include "planpayments/GrabacionPagoPlan.h"
#include "planpayments/PagosDeCuota.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "shell/Fechas.h"
#include "shell/Combos.h"
#include "shell/Dialogs.h"
#include "shell/Estilos.h"
#include "shell/Grids.h"
#include "shell/Input.h"
#include "shell/Ventanas.h"
#include "shell/ProgramState.h"
#include "voucherdata/VoucherError.h"
#include "vouchers/PagoDeclaracion.h"
#include "vouchers/frmPrinter.h"

namespace torven {

namespace {

// The title of the validation message in calcular_Click.
const QString kTorven = QStringLiteral("TORVEN");




}  // namespace

bool DetallePagoPlan::abrir(std::shared_ptr<PagoPlan> xPagoCuotaPlan, qint64 idConv, const QDate&)
{
    // The window lives only for this call; a DbError while loading returns false, and the window
    // is never shown.
    DetallePagoPlan w(std::move(xPagoCuotaPlan), idConv, QApplication::activeWindow());
    try {
        w.cargar();
    } catch (const DbError& e) {
        MessageService::error(e.text());
        return false;
    }
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
    return true;
}

DetallePagoPlan::DetallePagoPlan(std::shared_ptr<PagoPlan> xPagoCuotaPlan, qint64 idConv, QWidget* parent)
    : QDialog(parent), pago_(std::move(xPagoCuotaPlan), idConv)
{
    setObjectName(QStringLiteral("DetallePagoPlan"));
    setWindowTitle(QStringLiteral("    TORVEN"));
    PintarFondo(this);

    encabezado = CrearEncabezadoPago(this, QStringLiteral("PLANES DE PAGO"));
    DatoPlanEtiqueta = encabezado.agregar(QStringLiteral("Plan"),
                                          QStringLiteral("DatoPlanEtiqueta"));
    DatoCuotaEtiqueta = encabezado.agregar(QStringLiteral("Cuota"),
                                           QStringLiteral("DatoCuotaEtiqueta"), EncabezadoEscuela::kCaracteresNumero);
    AnchoParaTexto(DatoCuotaEtiqueta, kLineaAnticipoContado);   // its longest text, whole
    DatoValorCuotaEtiqueta = encabezado.agregar(QStringLiteral("Valor de la Cuota"),
                                                QStringLiteral("DatoValorCuotaEtiqueta"), EncabezadoEscuela::kCaracteresNumero);
    FechaPago = encabezado.agregar(QStringLiteral("Fecha de presentación y/o pago"),
                                   QStringLiteral("FechaPago"), EncabezadoEscuela::kCaracteresNumero);

    GrillaSaldos = new QTableWidget(this);
    GrillaSaldos->setObjectName(QStringLiteral("GrillaSaldos"));
    // The minimum width is the sum of the three column widths in twips, converted to pixels, plus
    // 8: 250 + 3000 + 1000 = 4250 twips.
    GrillaSaldos->setMinimumWidth(TwipsAPixeles(250 + 3000 + 1000) + 8);
    // Room for 11 rows of 20 pixels plus 8, that is 228 pixels.
    GrillaSaldos->setMinimumHeight(11 * 20 + 8);

    // The amount box has room for the whole amount owed as the window proposes it ("#.00").
    const MarcoMedioPago m = CrearMarcoMedioPago(
        this,
        {QStringLiteral("lbl_sel_medio"), QStringLiteral("Label14"), QStringLiteral("Label13"), QStringLiteral("Label2")},
        12);
    fra_medio = m.fra_medio;
    cmb_medio = m.cmb_medio;
    txt_ds_banco = m.txt_ds_banco;
    txt_cd_cheque = m.txt_cd_cheque;
    pesos = m.pesos;
    calcular = BotonPago(this, QStringLiteral("calcular"), QStringLiteral("Agregar importe"), QStyle::SP_ArrowDown);
    cmdRemPagosAdic =
        BotonPago(this, QStringLiteral("cmdRemPagosAdic"), QStringLiteral("Quitar importe"), QStyle::SP_ArrowUp);
    GenerarBoleta = BotonPago(this, QStringLiteral("GenerarBoleta"), QStringLiteral("Generar comprobantes"),
                          QStyle::SP_DialogSaveButton);
    Salir = BotonPago(this, QStringLiteral("Salir"), QStringLiteral("Volver"), QStyle::SP_ArrowBack);

    Grilla = new QTableWidget(this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setMinimumWidth(TwipsAPixeles(1 + 2300 + 900 + 2200 + 2200 + 1400 + 1400 + 3500) + 8);

    auto* arriba = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(encabezado.marco);
    izquierda->addWidget(fra_medio);
    arriba->addLayout(izquierda, 1);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(GrillaSaldos);
    auto* acciones = new QHBoxLayout;
    acciones->addWidget(calcular);
    acciones->addWidget(cmdRemPagosAdic);
    acciones->addStretch(1);
    derecha->addLayout(acciones);
    derecha->addStretch(1);
    arriba->addLayout(derecha);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(arriba);
    raiz->addWidget(Grilla, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(GenerarBoleta);
    abajo->addWidget(Salir);
    raiz->addLayout(abajo);

    campos_ = new CamposDeVentana(this);
    // The Enter order: means list, bank, cheque, amount, then the add button.
    campos_->agregar({cmb_medio, txt_ds_banco, txt_cd_cheque, pesos, calcular});
    campos_->alEnter = [this](QWidget* c) { return alEnter(c); };
    // The list takes no focus colours.
    cmb_medio->setStyleSheet(QString());

    connect(cmb_medio, &QComboBox::currentIndexChanged, this, [this] { HabilitarDatosCheque(); });
    connect(calcular, &QToolButton::clicked, this, &DetallePagoPlan::calcular_Click);
    connect(cmdRemPagosAdic, &QToolButton::clicked, this, &DetallePagoPlan::cmdRemPagosAdic_Click);
    connect(GenerarBoleta, &QToolButton::clicked, this, &DetallePagoPlan::GenerarBoleta_Click);
    connect(Salir, &QToolButton::clicked, this, &DetallePagoPlan::SALIR_Click);
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);
}

DetallePagoPlan::~DetallePagoPlan() = default;

void DetallePagoPlan::cargar()
{
    if (state().ddjjActual && state().ddjjActual->GetUnidad())
        encabezado.mostrar(state().ddjjActual->GetUnidad().get());
    // The header values come from pago_ as built from the constructor's arguments; the proposed
    // amount is read only after pago_.Cargar().
    const auto p = pago_.pagoCuotaPlan();
    DatoPlanEtiqueta->setText(p->GetPlan()->GetDsPlan());
    DatoValorCuotaEtiqueta->setText(FormatoImporte(pago_.qtCuota()));
    FechaPago->setText(TextoFecha(pago_.dtPago()));
    DatoCuotaEtiqueta->setText(pago_.textoCuota());

    pago_.Cargar();
    HabilitarIngreso();
    pesos->setText(pago_.importePropuesto());

    CargarMediosDePago(cmb_medio);
    HabilitarDatosCheque();
    // Starts with only adding allowed, since there is nothing yet to remove or issue.
    HabilitarBotones(true, false, false);
    DetalleGrillaSaldos();
    // Clears the voucher keys so that the add and remove buttons answer again, then shows the
    // empty payments grid.
    boletas_.clear();
    InitGrillaPagos();
    // Deferred so that the means list takes the focus once the window is shown.
    QTimer::singleShot(0, this, [this] { cmb_medio->setFocus(Qt::OtherFocusReason); });
}

// ------------------------------------------------------------------- grids

void DetallePagoPlan::InitGrillaSaldos()
{
    // Widths are in twips; the first column is a narrow spacer.
    PrepararGrilla(GrillaSaldos, {250, 3000, 1000}, {QString(), QStringLiteral("CONCEPTOS DEL PAGO"),
                                                     QStringLiteral("IMPORTE")});
}

void DetallePagoPlan::DetalleGrillaSaldos()
{
    InitGrillaSaldos();
    PintarFilas(GrillaSaldos, pago_.FilasSaldos(), {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight}, false,
                QStringLiteral("MS Sans Serif"));
    AjustarGrillaAlContenido(GrillaSaldos);
}

void DetallePagoPlan::InitGrillaPagos()
{
    // The first column is 1 twip wide, so it is all but hidden; the minimum width set in the
    // constructor is the sum of these widths.
    PrepararGrilla(Grilla, {1, 2300, 900, 2200, 2200, 1400, 1400, 3500},
                   {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Devengado"),
                    QStringLiteral("Importe a Pagar"), QStringLiteral("Saldo Adeudado"), QStringLiteral("Medio"),
                    QStringLiteral("N° Cheque"), QStringLiteral("Banco")});
    EnsancharColumnaAlTexto(Grilla, 2);   // "Devengado" whole
}

void DetallePagoPlan::MostrarPagosParciales()
{
    InitGrillaPagos();
    // A DbError while building the rows only tells the user and leaves the grid with just its
    // headings.
    try {
        PintarFilas(Grilla, pago_.FilasPagosParciales(),
                    {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight,
                     Qt::AlignRight, Qt::AlignLeft},
                    true, QStringLiteral("MS Sans Serif"));
        for (int c = 2; c < 5; ++c)
            EnsancharColumnaAlTexto(Grilla, c);   // the amounts whole
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
}

// ------------------------------------------------------------------- states

void DetallePagoPlan::HabilitarDatosCheque() { torven::HabilitarDatosCheque(cmb_medio, txt_ds_banco, txt_cd_cheque); }

void DetallePagoPlan::HabilitarBotones(bool agregar, bool quitar, bool generar)
{
    calcular->setEnabled(agregar);
    cmdRemPagosAdic->setEnabled(quitar);
    GenerarBoleta->setEnabled(generar);
    // The means frame follows the add button, so issuing with agregar false locks the inputs while
    // the vouchers are written.
    fra_medio->setEnabled(agregar);
}

void DetallePagoPlan::HabilitarIngreso()
{
    fra_medio->setEnabled(true);
    calcular->setEnabled(true);
    GenerarBoleta->setEnabled(false);
}

// ------------------------------------------------------------------- amounts

bool DetallePagoPlan::ValidarDatos(QString& msg, double, double)
{
    // Builds the entry from the boxes, marking bank and cheque by whether their boxes are enabled,
    // and lets pago_ judge it.
    EntradaParcial e;
    e.medioElegido = cmb_medio->currentIndex() >= 0 && !cmb_medio->currentText().isEmpty();
    e.cdMedio = static_cast<qint32>(ClaveElegida(cmb_medio));
    e.bancoHabilitado = txt_ds_banco->isEnabled();
    e.banco = txt_ds_banco->text();
    e.chequeHabilitado = txt_cd_cheque->isEnabled();
    e.cheque = txt_cd_cheque->text();
    e.importe = pesos->text().trimmed();
    CampoPagoPlan foco = CampoPagoPlan::Ninguno;
    const bool ok = pago_.ValidarDatos(e, msg, foco);
    // When the amount box was empty, it is refilled from e.importe after the check.
    if (pesos->text().trimmed().isEmpty())
        pesos->setText(e.importe);
    // The focus goes to the field pago_ names as wrong; Ninguno moves nothing.
    switch (foco) {
    case CampoPagoPlan::Medio: cmb_medio->setFocus(); break;
    case CampoPagoPlan::Banco: txt_ds_banco->setFocus(); break;
    case CampoPagoPlan::Cheque: txt_cd_cheque->setFocus(); break;
    case CampoPagoPlan::Importe: pesos->setFocus(); break;
    case CampoPagoPlan::Ninguno: break;
    }
    return ok;
}

QString DetallePagoPlan::ArmarCodigoDeBarra(const declaracionjurada& dec, const PagoPlan& plan) const
{
    return pago_.ArmarCodigoDeBarra(dec, plan);
}

void DetallePagoPlan::calcular_Click()
{
    // Once the vouchers exist, or while the button is off, a click or an Enter here does nothing.
    if (!boletas_.isEmpty() || !calcular->isEnabled())
        return;
    QString msg;
    if (!ValidarDatos(msg, pago_.qtSaldoInteres(), pago_.qtSaldoCuota())) {
        MessageService::show(msg, kTorven, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok, this);
        return;
    }
    // A second entry carries only the means, bank, cheque and trimmed amount to pago_.Agregar.
    EntradaParcial e;
    e.cdMedio = static_cast<qint32>(ClaveElegida(cmb_medio));
    e.banco = txt_ds_banco->text();
    e.cheque = txt_cd_cheque->text();
    e.importe = pesos->text().trimmed();
    pago_.Agregar(e);
    MostrarPagosParciales();
    // With at least one amount listed, removing and issuing become possible.
    HabilitarBotones(true, true, true);
}

void DetallePagoPlan::cmdRemPagosAdic_Click()
{
    // When Quitar returns false, nothing was removed, so the grid and the buttons stay as they
    // are.
    if (!boletas_.isEmpty() || !pago_.Quitar())
        return;
    MostrarPagosParciales();
    // Only an empty list goes back to the starting buttons; while amounts are left, the buttons
    // stay as set when adding.
    if (pago_.pagosParciales().empty())
        HabilitarBotones(true, false, false);
}

// ------------------------------------------------------------------- vouchers

void DetallePagoPlan::GenerarBoleta_Click()
{
    // The bank and cheque boxes are checked first, on every click, even when the vouchers already
    // exist.
    if (!DatosDeChequeCompletos(txt_ds_banco, txt_cd_cheque, this))
        return;
    if (boletas_.isEmpty()) {
        if (pago_.pagosParciales().empty())
            return;
        // Only issuing stays on while writing, and the means frame is locked.
        HabilitarBotones(false, false, true);
        try {
            // Without a current declaration, a default-built one is passed.
            boletas_ = GrabarPagosParciales(state().ddjjActual ? *state().ddjjActual : declaracionjurada(), pago_);
        } catch (const VoucherError& e) {
            // On failure the buttons return to their state with amounts listed, so the user can
            // try again.
            HabilitarBotones(true, true, true);
            MessageService::error(e.text());
            return;
        } catch (const DbError& e) {
            HabilitarBotones(true, true, true);
            MessageService::error(textoGrabacionFallida(QStringLiteral("No se pudieron grabar los comprobantes"),
                                                        QStringLiteral("no se grabó ningún dato"), e));
            return;
        }
    }
    // Reached both after a new write and on later clicks, which print the same keys again.
    imprimir();
}

void DetallePagoPlan::imprimir()
{
    if (boletas_.isEmpty())
        return;
    // d is held until ShowMe returns.
    VentanaDeshabilitada d(this);
    // The keys go to the report boletaplan.rpt as values of Id_Boleta_Plan in BoletaPlan.
    frmPrinter::ShowMe(boletas_, this, QStringLiteral("boletaplan.rpt"), QStringLiteral("PUBLICO.mdb"),
                       QStringLiteral("BoletaPlan"), QStringLiteral("Id_Boleta_Plan"));
}

// ------------------------------------------------------------------- keys and exits

bool DetallePagoPlan::alEnter(QWidget* campo)
{
    // Fields other than the amount go to the shared means-of-payment handler.
    if (campo != pesos)
        return EnterEnMedioDePago(campo, cmb_medio, txt_ds_banco, txt_cd_cheque, pesos, this);
    // Enter on the amount never returns true: an empty amount gives a warning and keeps the focus,
    // otherwise the focus moves to the add button when it is on.
    if (pesos->text().trimmed().isEmpty()) {
        pesos->setFocus();
        MessageService::show(QStringLiteral("Ingrese el importe a pagar."), kTitle, MsgIcon::Exclamation,
                             MsgButtons::Ok, MsgAnswer::Ok, this);
    } else if (calcular->isEnabled()) {
        calcular->setFocus();
    }
    return false;
}

void DetallePagoPlan::SALIR_Click()
{
    // This window is rejected first, and only then is AltaPago asked to close.
    reject();
    AltaPago::cerrar();
}

}  // namespace torven
