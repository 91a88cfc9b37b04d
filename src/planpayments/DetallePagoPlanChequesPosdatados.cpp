/*
 * A window for the vouchers of plan instalments paid with post-dated cheques, with all state kept
 * in `cheques_`. The constructor lays out the header, the concepts grid, an empty detail grid and
 * the buttons, then fills the header and the concepts grid. "Calcular" refills the detail grid
 * from `cheques_`. "Generar comprobantes" asks for confirmation and records the vouchers once. Any
 * click after that skips recording and only reprints the keys already held.
 */
#include "planpayments/DetallePagoPlanChequesPosdatados.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "computation/declaracionjurada.h"
#include "planmodel/plan.h"
#include "planpayments/GrabacionPagoPlan.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "shell/Dialogs.h"
#include "shell/Estilos.h"
#include "shell/Grids.h"
#include "shell/Ventanas.h"
#include "shell/ProgramState.h"
#include "voucherdata/VoucherError.h"
#include "vouchers/frmPrinter.h"

namespace torven {

void DetallePagoPlanChequesPosdatados::abrir(qint32 cdPlan, const QString& dsPlan,
                                             const QList<std::shared_ptr<cuotaPlan>>& pagosCuota)
{
    // The dialog lives on the stack and is parented to the active window, so `execModal` blocks
    // until it is closed and its state ends with this call.
    DetallePagoPlanChequesPosdatados w(cdPlan, dsPlan, pagosCuota, QApplication::activeWindow());
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
}

DetallePagoPlanChequesPosdatados::DetallePagoPlanChequesPosdatados(
    qint32 cdPlan, const QString& dsPlan, const QList<std::shared_ptr<cuotaPlan>>& pagosCuota, QWidget* parent)
    : QDialog(parent), cheques_(cdPlan, dsPlan, pagosCuota)
{
    setObjectName(QStringLiteral("DetallePagoPlanChequesPosdatados"));
    setWindowTitle(QStringLiteral("    TORVEN"));
    PintarFondo(this);

    encabezado = CrearEncabezadoPago(this, QStringLiteral("PLANES DE PAGO"));
    DatoPlan = encabezado.agregar(QStringLiteral("Plan"), QStringLiteral("DatoPlan"));
    DatoCuotas = encabezado.agregar(QStringLiteral("Cantidad de Cuotas a Pagar"),
                                    QStringLiteral("DatoCuotas"), EncabezadoEscuela::kCaracteresNumero);
    DatoValorCuota = encabezado.agregar(QStringLiteral("Valor de la Cuota"),
                                        QStringLiteral("DatoValorCuota"), EncabezadoEscuela::kCaracteresNumero);

    GrillaDato = new QTableWidget(this);
    GrillaDato->setObjectName(QStringLiteral("GrillaDato"));
    // Widths are given in twips, the same units as the grid's columns. 250 + 3000 + 1000 = 4250
    // twips of columns, plus 8 pixels for the frame.
    GrillaDato->setMinimumWidth(TwipsAPixeles(250 + 3000 + 1000) + 8);
    // Room for nine rows of 20 pixels, plus 8 pixels for the frame.
    GrillaDato->setMinimumHeight(9 * 20 + 8);
    lbl_detalle = Rotulo(QStringLiteral("DETALLE DE LAS CUOTAS"), this);
    lbl_detalle->setObjectName(QStringLiteral("lbl_detalle"));
    Grilla = new QTableWidget(this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    // Half the sum of the ten detail column widths: 18302 twips / 2 = 9151 twips. The grid can
    // therefore be narrower than its columns and scroll.
    Grilla->setMinimumWidth(TwipsAPixeles(2 + 800 + 1500 + 1500 + 2500 + 2000 * 4 + 4000) / 2);
    calcular = BotonPago(this, QStringLiteral("calcular"), QStringLiteral("Calcular"), QStyle::SP_FileDialogDetailedView);
    GenerarBoleta = BotonPago(this, QStringLiteral("GenerarBoleta"), QStringLiteral("Generar comprobantes"),
                          QStyle::SP_DialogSaveButton);
    CB_Salir = BotonPago(this, QStringLiteral("CB_Salir"), QStringLiteral("Volver"), QStyle::SP_ArrowBack);

    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(encabezado.marco, 1);
    arriba->addWidget(GrillaDato);
    raiz->addLayout(arriba);
    raiz->addWidget(lbl_detalle);
    raiz->addWidget(Grilla, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(calcular);
    abajo->addStretch(1);
    abajo->addWidget(GenerarBoleta);
    abajo->addWidget(CB_Salir);
    raiz->addLayout(abajo);

    connect(calcular, &QToolButton::clicked, this, &DetallePagoPlanChequesPosdatados::calcular_Click);
    connect(GenerarBoleta, &QToolButton::clicked, this, &DetallePagoPlanChequesPosdatados::GenerarBoleta_Click);
    // "Volver" only rejects the dialog. Nothing recorded is undone.
    connect(CB_Salir, &QToolButton::clicked, this, &QDialog::reject);
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);

    // Load.
    if (state().ddjjActual && state().ddjjActual->GetUnidad())
        encabezado.mostrar(state().ddjjActual->GetUnidad().get());
    DatoPlan->setText(cheques_.dsPlan());
    DatoCuotas->setText(QString::number(cheques_.cuotas().size()));
    DatoValorCuota->setText(cheques_.textoValorCuota());
    DetalleGrillaDato();
    // The detail grid starts with no columns or rows until "Calcular" is pressed.
    PrepararGrilla(Grilla, {}, {});
}

DetallePagoPlanChequesPosdatados::~DetallePagoPlanChequesPosdatados() = default;

void DetallePagoPlanChequesPosdatados::InitGrillaDato()
{
    PrepararGrilla(GrillaDato, {250, 3000, 1000},
                   {QString(), QStringLiteral("CONCEPTOS DEL PAGO"), QStringLiteral("IMPORTE")});
}

void DetallePagoPlanChequesPosdatados::DetalleGrillaDato()
{
    InitGrillaDato();
    PintarFilas(GrillaDato, cheques_.FilasDato(), {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight}, false,
                QStringLiteral("MS Sans Serif"));
    AjustarGrillaAlContenido(GrillaDato);
}

void DetallePagoPlanChequesPosdatados::ArmarGrillaDetalle()
{
    // Ten columns, the first only 2 twips wide. The rows from `FilasDetalle` must match this
    // column order.
    PrepararGrilla(Grilla, {2, 800, 1500, 1500, 2500, 2000, 2000, 2000, 2000, 4000},
                   {QString(), QStringLiteral("Cuota"), QStringLiteral("Vencimiento"), QStringLiteral("Limite Pago"),
                    QStringLiteral("Concepto"), QStringLiteral("Importe Adeudado"), QStringLiteral("Importe a Pagar"),
                    QStringLiteral("Saldo Adeudado"), QStringLiteral("Cheque"), QStringLiteral("Banco")});
}

QString DetallePagoPlanChequesPosdatados::ArmarCodigoDeBarra(const declaracionjurada& dec,
                                                            const cuotaPlan& cuota_plan) const
{
    // Same code as the recording uses, with the plan code taken from `cheques_`.
    return CodigoChequeDiferido(dec, cheques_.cdPlan(), cuota_plan);
}

void DetallePagoPlanChequesPosdatados::calcular_Click()
{
    // Once vouchers are generated, the button stays disabled, so a direct call also does nothing
    // and the detail cannot be recalculated afterwards.
    if (!calcular->isEnabled())
        return;
    // Columns are rebuilt on each click, so a repeated click replaces the rows.
    ArmarGrillaDetalle();
    const Qt::Alignment c = Qt::AlignHCenter;
    try {
        PintarFilas(Grilla, cheques_.FilasDetalle(), {c, c, c, c, c, c, c, c, Qt::AlignLeft, Qt::AlignLeft}, true,
                    QStringLiteral("Arial"));
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
    // Both buttons are enabled even when the rows failed to load.
    calcular->setEnabled(true);
    GenerarBoleta->setEnabled(true);
}

void DetallePagoPlanChequesPosdatados::GenerarBoleta_Click()
{
    // Recording happens only while no voucher keys are held, which is what makes a later click
    // print only.
    if (cheques_.boletas().isEmpty()) {
        InformacionSiNo pregunta(this);
        // Any answer other than 1 leaves without recording or printing.
        if (pregunta.ShowMe(QStringLiteral("Atención"),
                            QStringLiteral("Desea realmente generar comprobantes de pago de Cheques Diferidos ?")) != 1)
            return;
        // Disabled during recording and left disabled on success. Each error path re-enables it,
        // so the user can recalculate and retry.
        calcular->setEnabled(false);
        try {
            cheques_.Generar(state().ddjjActual ? *state().ddjjActual : declaracionjurada());
        } catch (const VoucherError& e) {
            calcular->setEnabled(true);
            MessageService::error(e.text());
            return;
        } catch (const DbError& e) {
            calcular->setEnabled(true);
            // The message says nothing was saved because the recording runs in a single
            // transaction.
            MessageService::error(textoGrabacionFallida(QStringLiteral("No se pudieron grabar los comprobantes"),
                                                        QStringLiteral("no se grabó ningún dato"), e));
            return;
        }
    }
    // If recording yielded no keys, there is nothing to print.
    if (cheques_.boletas().isEmpty())
        return;
    VentanaDeshabilitada d(this);
    // Prints the vouchers by their keys, passing the report, data file, table and key-field names.
    frmPrinter::ShowMe(cheques_.boletas(), this, QStringLiteral("boletaplan.rpt"), QStringLiteral("PUBLICO.mdb"),
                       QStringLiteral("BoletaPlan"), QStringLiteral("Id_Boleta_Plan"));
}

}  // namespace torven
