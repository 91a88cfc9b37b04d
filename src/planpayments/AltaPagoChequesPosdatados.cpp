/*
 * Builds a list of instalments of one plan to be paid with post-dated cheques, and hands it to the
 * payment detail window. The combo holds the instalments still available; picking one shows its
 * due date, bank limit date and amount. Agregar turns the chosen instalment, bank and cheque
 * number into a grid row and a cuotaPlan in cuotasCheque_, and takes the instalment out of the
 * combo; Eliminar does the reverse. Grid row 0 holds the titles, data rows match their cuotaPlan
 * by the instalment number in column 1, and filaElegida_ 0 means no row is chosen. Siguiente
 * validates the list, puts it in the program state's payment request, opens the detail window,
 * then drops rows whose instalment now has payments.
 */
#include "planpayments/AltaPagoChequesPosdatados.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "computation/declaracionjurada.h"
#include "planmodel/CuotasPlan.h"
#include "planmodel/PlanDao.h"
#include "planmodel/plan.h"
#include "planpayments/PagosDeCuota.h"
#include "platform/MessageService.h"
#include "registry/EncabezadoEscuela.h"
#include "registry/unidadAportante.h"
#include "shell/Dialogs.h"
#include "shell/Estilos.h"
#include "shell/Fechas.h"
#include "shell/Grids.h"
#include "shell/Input.h"
#include "shell/Lookups.h"
#include "shell/Ventanas.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"

namespace torven {

using namespace pagosplan;

namespace {

// The columns are the hidden key, instalment, due date, bank limit date, amount, bank, cheque and
// means of payment.
constexpr int kColumnas = 8;

// Read-only and without focus, so these boxes only show dates written by escribirFecha and Tab
// skips them.
QLineEdit* cajaFecha(QWidget* parent, const QString& nombre, int largo, const QRect& r)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nombre);
    e->setMaxLength(largo);
    e->setGeometry(r);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignCenter);
    EstiloDeEntrada(e);
    return e;
}

// Three locked boxes (day, month, year) with "/" between them.
QList<QLineEdit*> grupoFecha(QWidget* parent, const QString& nombre, int left, int top)
{
    QList<QLineEdit*> cajas;
    // Widths are in twips, with a 150-twip slash after the day and the month; e.g. left 3300 puts
    // the day at 3300, the month at 3900 and the year at 4500, ending at 5250.
    const int anchos[] = {450, 450, 750};
    int x = left;
    for (int i = 0; i < 3; ++i) {
        cajas << cajaFecha(parent, nombre + QStringLiteral("(%1)").arg(i), i == 2 ? 4 : 2,
                           RectTwips(x, top, anchos[i], 375));
        x += anchos[i];
        if (i < 2) {
            auto* barra = rotulo(parent, "", QStringLiteral("/"), RectTwips(x, top, 150, 375));
            barra->setAlignment(Qt::AlignCenter);
            x += 150;
        }
    }
    return cajas;
}

// An invalid date clears all three boxes; otherwise day and month are zero-padded to two digits,
// so day 5 shows as 05.
void escribirFecha(const QList<QLineEdit*>& cajas, const QDate& d)
{
    if (!d.isValid()) {
        for (QLineEdit* c : cajas)
            c->clear();
        return;
    }
    cajas[0]->setText(QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')));
    cajas[1]->setText(QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')));
    cajas[2]->setText(QString::number(d.year()));
}

}  // namespace

AltaPagoChequesPosdatados::AltaPagoChequesPosdatados(int param_plan, QWidget* parent)
    : QDialog(parent), cdPlan_(param_plan), cuotasCheque_(std::make_shared<CuotasCheque>())
{
    setObjectName(QStringLiteral("AltaPagoChequesPosdatados"));
    setWindowTitle(QStringLiteral(" TORVEN: Pagos con Cheque Diferido"));
    PintarFondo(this);
    resize(TwipsAPixeles(15900), TwipsAPixeles(9100));

    Encabezado = new EncabezadoEscuela(EncabezadoEscuela::Disposicion::EnColumna, this);
    Encabezado->setGeometry(RectTwips(675, 600, 10035, 1830));
    rotuloEnCaja(this, "Label5", QStringLiteral("Plan"), RectTwips(690, 2640, 2865, 345));
    txtplan = dato(this, "txtplan", RectTwips(4155, 2640, 6555, 345));

    rotulo(this, "Label6", QStringLiteral("Cuota"), RectTwips(690, 3240, 900, 345));
    cmbCuota = new QComboBox(this);
    cmbCuota->setObjectName(QStringLiteral("cmbCuota"));
    cmbCuota->setGeometry(RectTwips(1700, 3225, 2000, 375));
    EstiloDeEntrada(cmbCuota);
    rotulo(this, "Label7", QStringLiteral("Total Cuota"), RectTwips(4155, 3240, 1500, 345));
    txtImporteTot = dato(this, "txtImporteTot", RectTwips(5700, 3225, 1800, 375));

    rotulo(this, "Label8", QStringLiteral("Fecha de Vencimiento"), RectTwips(690, 3840, 2600, 345));
    FechaVencim = grupoFecha(this, QStringLiteral("FechaVencim"), 3300, 3825);
    rotulo(this, "Label9", QStringLiteral("Fecha limite de pago al banco"), RectTwips(5700, 3840, 3600, 345));
    FechaPago = grupoFecha(this, QStringLiteral("FechaPago"), 9350, 3825);

    rotulo(this, "Label10", QStringLiteral("Banco Emisor"), RectTwips(690, 4440, 1800, 345));
    txt_ds_banco = new QLineEdit(this);
    txt_ds_banco->setObjectName(QStringLiteral("txt_ds_banco"));
    txt_ds_banco->setGeometry(RectTwips(2600, 4425, 4500, 375));
    FiltrarMayusculas(txt_ds_banco);
    EstiloDeEntrada(txt_ds_banco);
    rotulo(this, "Label11", QStringLiteral("Número de Cheque"), RectTwips(7300, 4440, 2300, 345));
    txt_cd_cheque = new QLineEdit(this);
    txt_cd_cheque->setObjectName(QStringLiteral("txt_cd_cheque"));
    txt_cd_cheque->setGeometry(RectTwips(9650, 4425, 2400, 375));
    txt_cd_cheque->setMaxLength(15);
    txt_cd_cheque->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FiltrarMayusculas(txt_cd_cheque);
    EstiloDeEntrada(txt_cd_cheque);

    cmdAgregar = BotonDeTexto(this, "cmdAgregar", QStringLiteral("Agregar"), RectTwips(690, 5040, 1800, 450));
    cmdQuitar = BotonDeTexto(this, "cmdQuitar", QStringLiteral("Eliminar"), RectTwips(2650, 5040, 1800, 450));

    GrillaPagos = new QTableWidget(this);
    GrillaPagos->setObjectName(QStringLiteral("GrillaPagos"));
    GrillaPagos->setGeometry(RectTwips(690, 5640, 14820, 2400));
    GrillaPagos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrillaPagos->setSelectionMode(QAbstractItemView::SingleSelection);
    GrillaPagos->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Salir = BotonDeTexto(this, "Salir", QStringLiteral("Volver"), RectTwips(690, 8250, 1800, 450));
    Aceptar = BotonDeTexto(this, "Aceptar", QStringLiteral("Siguiente >>"), RectTwips(13710, 8250, 1800, 450));

    // Focus colours, and Enter from the bank to the cheque and on to "Agregar".
    campos_ = new CamposDeVentana(this);
    campos_->agregar({txt_ds_banco, txt_cd_cheque, cmdAgregar});

    // Handlers that read the database run inside proteger, so a DbError becomes an error message
    // instead of leaving the slot.
    connect(cmbCuota, &QComboBox::activated, this, [this](int) { proteger([this] { cmbCuota_Click(); }); });
    connect(cmdAgregar, &QPushButton::clicked, this, [this] { proteger([this] { cmdAgregar_Click(); }); });
    connect(cmdQuitar, &QPushButton::clicked, this, [this] { cmdQuitar_Click(); });
    connect(Aceptar, &QPushButton::clicked, this, [this] { proteger([this] { Aceptar_Click(); }); });
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    // Row 0 holds the titles, so reaching it, or -1 when the current cell is cleared, removes the
    // choice instead of making one.
    const auto elegir = [this](int fila) {
        if (fila > 0)
            SeleccionUnaFila(fila);
        else
            DeseleccionarFila();
    };
    // A row is chosen by a click, or by moving to it with the arrow keys.
    connect(GrillaPagos, &QTableWidget::cellClicked, this, [elegir](int fila, int) { elegir(fila); });
    connect(GrillaPagos, &QTableWidget::currentCellChanged, this,
            [elegir](int fila, int, int anterior, int) {
                // Moving between cells of the same row does not re-select it. The setCurrentCell
                // calls in SeleccionUnaFila and DeseleccionarFila re-enter here, but either stop
                // at this test or cause no further change.
                if (fila != anterior)
                    elegir(fila);
            });
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);

    // Loading runs last, after every widget and connection exists; a DbError while loading is
    // shown and the window stays open with what was loaded.
    proteger([this] { cargar(); });
}

// Only DbError is caught; any other exception leaves the handler.
template <typename F>
void AltaPagoChequesPosdatados::proteger(F&& f)
{
    try {
        f();
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
}

void AltaPagoChequesPosdatados::abrir(int param_plan)
{
    AltaPagoChequesPosdatados w(param_plan, QApplication::activeWindow());
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
}

qint32 AltaPagoChequesPosdatados::unidad() const
{
    // Uses the unit of the current declaration when there is one, and otherwise the unit held in
    // the program state.
    return state().ddjjActual ? state().ddjjActual->GetUnidad()->GetNroUnidad() : state().nuUnidadActual;
}

void AltaPagoChequesPosdatados::cargar()
{
    if (state().ddjjActual)
        Encabezado->Mostrar(*state().ddjjActual->GetUnidad());
    txtplan->setText(GetDsPlan(static_cast<qint16>(cdPlan_)));
    for (qint16 n : CuotasDisponiblesCheque(static_cast<qint16>(cdPlan_), unidad()))
        agregarEntrada(n);
    // No instalment starts out chosen, so the dates and amount stay empty until the user picks
    // one.
    cmbCuota->setCurrentIndex(-1);
    ArmarGrillaCheques(kColumnas);
}

void AltaPagoChequesPosdatados::agregarEntrada(qint16 n)
{
    // The instalment number is stored as item data, which planDeLaCuota reads back. Items are
    // appended, so an instalment returned by Eliminar goes to the end of the list.
    cmbCuota->addItem(QStringLiteral("Cuota ") + QString::number(n), n);
}

void AltaPagoChequesPosdatados::ArmarGrillaCheques(int cols)
{
    static const QList<int> anchos = {1, 900, 1500, 1500, 1500, 3500, 2000, 3500};
    static const QStringList titulos = {QString(),
                                        QStringLiteral("Cuota"),
                                        QStringLiteral("Vencimiento"),
                                        QStringLiteral("Limite Pago"),
                                        QStringLiteral("Importe"),
                                        QStringLiteral("Banco"),
                                        QStringLiteral("Cheque"),
                                        QStringLiteral("Medio de Pago")};
    ArmarEncabezadoGrilla(GrillaPagos, anchos.mid(0, cols), titulos.mid(0, cols), kColorRotulo, Qt::white,
                          QStringLiteral("Comic Sans MS"), true, 0);
    // Left-aligns the titles of the last two columns; with 8 columns that is i = 6 and 7 (Cheque
    // and Medio de Pago), and the i >= 0 test keeps fewer than two columns from indexing below 0.
    for (int i = cols - 2; i >= 0 && i < cols; ++i)
        GrillaPagos->item(0, i)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    OcultarColumnaClave(GrillaPagos);
    CursorBajoLosTitulos(GrillaPagos);
    DeseleccionarFila();
}

void AltaPagoChequesPosdatados::CargarFilaCuota(int row, const cuotaPlan& cuota, int cols)
{
    const QStringList textos = {QString(),
                                QString::number(cuota.GetNuCuota()),
                                TextoFecha(cuota.GetFechaVencimiento()),
                                TextoFecha(cuota.GetFechaPago()),
                                FormatoImporte(cuota.GetImporte()),
                                cuota.GetBanco(),
                                cuota.GetNuCheque(),
                                DescripcionMedioPago(cuota.GetMedioPago())};
    EscribirFilaDatos(GrillaPagos, row, textos.mid(0, cols), cols - 2);
    // Each new row becomes the chosen one, so Eliminar right after Agregar removes it.
    SeleccionUnaFila(row);
}

void AltaPagoChequesPosdatados::SeleccionUnaFila(int nroRow)
{
    filaElegida_ = nroRow;
    // Column 1 is the first visible column, since column 0 is hidden.
    GrillaPagos->setCurrentCell(nroRow, 1);
    GrillaPagos->selectRow(nroRow);
}

void AltaPagoChequesPosdatados::DeseleccionarFila()
{
    // No row chosen: the cursor shows none either.
    filaElegida_ = 0;
    GrillaPagos->clearSelection();
    GrillaPagos->setCurrentCell(-1, -1);
}

// Reads the plan's cheque data for the current unit; when it is missing, the error is shown here
// and callers simply return. The instalment number comes from the combo item's data, and is 0 when
// nothing is chosen.
std::optional<AltaPagoChequesPosdatados::PlanDeCuota> AltaPagoChequesPosdatados::planDeLaCuota()
{
    const auto plan = LeerPlanCheque(static_cast<qint16>(cdPlan_), unidad());
    if (!plan) {
        MessageService::error(MensajeFaltanDatosPlan());
        return std::nullopt;
    }
    return PlanDeCuota{*plan, static_cast<qint16>(cmbCuota->currentData().toInt())};
}

void AltaPagoChequesPosdatados::cmbCuota_Click()
{
    // Guards against a combo with no current item.
    if (cmbCuota->currentIndex() < 0)
        return;
    const auto plan = planDeLaCuota();
    if (!plan)
        return;
    // The due date comes from the instalment number and the plan's base date, and the bank limit
    // date is derived from that due date.
    const QDate vence = VencimientoCuota(plan->n, plan->base);
    escribirFecha(FechaVencim, vence);
    escribirFecha(FechaPago, LimitePagoBanco(vence));
    txtImporteTot->setText(FormatoImporte(plan->qtCuota));
}

void AltaPagoChequesPosdatados::cmdAgregar_Click()
{
    // VerificarDatosCheque gives the message for the first missing item and, for the bank or the
    // cheque, which box takes the focus.
    const FaltaDatoCheque falta =
        VerificarDatosCheque(cmbCuota->currentIndex() >= 0, txt_ds_banco->text(), txt_cd_cheque->text());
    if (!falta.mensaje.isEmpty()) {
        Informacion::Mostrar(falta.mensaje, this);
        if (falta.campo == CampoCheque::Banco)
            txt_ds_banco->setFocus(Qt::OtherFocusReason);
        else if (falta.campo == CampoCheque::Cheque)
            txt_cd_cheque->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto plan = planDeLaCuota();
    if (!plan)
        return;
    const QDate vence = VencimientoCuota(plan->n, plan->base);
    auto cuota = NuevaCuotaCheque(plan->n, txt_ds_banco->text(), txt_cd_cheque->text(), vence, plan->qtCuota,
                                  LimitePagoBanco(vence));
    // Rows are appended after the last one, so they follow the order in which instalments were
    // added.
    const int fila = GrillaPagos->rowCount();
    GrillaPagos->insertRow(fila);
    CargarFilaCuota(fila, *cuota, kColumnas);
    EnsancharColumnaAlTexto(GrillaPagos, kColumnas - 1, 5);   // the means of payment on one line; the bank gives way
    // Removing the combo item keeps the same instalment from being added twice; the grid row and
    // the list entry are added together so they stay matched.
    cmbCuota->removeItem(cmbCuota->currentIndex());
    cuotasCheque_->append(cuota);

    // The bank text is kept for the next cheque, while the instalment, amount, limit date and
    // cheque number are cleared.
    cmbCuota->setCurrentIndex(-1);
    txtImporteTot->clear();
    escribirFecha(FechaPago, QDate());
    txt_cd_cheque->clear();
    cmbCuota->setFocus(Qt::OtherFocusReason);
}

void AltaPagoChequesPosdatados::cmdQuitar_Click()
{
    const int r = filaElegida_;
    // Nothing happens when no row is chosen (0 is the title row) or the list is empty.
    if (cuotasCheque_->isEmpty() || r <= 0 || r >= GrillaPagos->rowCount())
        return;
    // The instalment number in column 1 ties the row to its cuotaPlan; only the first match is
    // removed, and Agregar keeps numbers unique by taking each out of the combo.
    const auto n = static_cast<qint16>(GrillaPagos->item(r, 1)->text().toInt());
    GrillaPagos->removeRow(r);
    for (qsizetype i = 0; i < cuotasCheque_->size(); ++i)
        if (cuotasCheque_->at(i)->GetNuCuota() == n) {
            cuotasCheque_->removeAt(i);
            break;
        }
    // The instalment goes back into the combo, at the end of its list.
    agregarEntrada(n);
    DeseleccionarFila();
}

void AltaPagoChequesPosdatados::Aceptar_Click()
{
    QString msg;
    // ValidarCuotasCheque checks the whole list for this plan and unit before anything is handed
    // on; on failure its message is shown and the list stays as it is.
    if (!ValidarCuotasCheque(static_cast<qint16>(cdPlan_), unidad(), *cuotasCheque_, msg)) {
        MessageService::show(msg, kTitle, MsgIcon::Exclamation);
        return;
    }
    auto& pedido = state().pedidoPagoPlan;
    // The request is reset first so nothing from an earlier payment remains. Assigning the
    // shared_ptr shares the list rather than copying it, so the detail window works on the same
    // cuotasCheque_.
    pedido = {};
    pedido.cdPlan = cdPlan_;
    pedido.dsPlan = txtplan->text();
    pedido.cuotasCheque = cuotasCheque_;
    abrirVentanaDePago(QStringLiteral("DetallePagoPlanChequesPosdatados"));
    // Runs after abrirVentanaDePago returns: instalments that now have payments leave the grid and
    // the list, and the rest stay for another attempt.
    quitarRegistradas();
}

void AltaPagoChequesPosdatados::quitarRegistradas()
{
    // Walks from the bottom so removing a row does not shift rows still to be checked, and leaves
    // out row 0, the titles. Each data row costs one ExistenPagosDeCuota query.
    for (int fila = GrillaPagos->rowCount() - 1; fila >= 1; --fila) {
        const auto n = static_cast<qint16>(GrillaPagos->item(fila, 1)->text().toInt());
        if (!ExistenPagosDeCuota(unidad(), static_cast<qint16>(cdPlan_), n))
            continue;
        GrillaPagos->removeRow(fila);
        cuotasCheque_->removeIf([n](const std::shared_ptr<cuotaPlan>& c) { return c->GetNuCuota() == n; });
    }
    DeseleccionarFila();
}

}  // namespace torven
