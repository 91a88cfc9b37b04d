/*
 * A modal window that lists the payments recorded against one instalment of one plan of the
 * current contributing unit. Choosing an instalment in the Cuota list fills the grid: each payment
 * is one row, and its key sits in hidden column 0. The buttons confirm or delete the generated
 * payment of the current row, delete all of the instalment's payments, or open a payment window
 * after an admission check. Data is shared with the rest of the program through state(): the
 * current unit and declaration, and the pedidoPagoPlan request read by the payment windows. Each
 * handler runs inside proteger, so a DbError ends in an error message instead of escaping the
 * event loop.
 */
#include "planpayments/pagosCuota.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "computation/declaracionjurada.h"
#include "planmodel/PlanDao.h"
#include "planmodel/plan.h"
#include "planpayments/AdmisionPago.h"
#include "planpayments/AltaPagoChequesPosdatados.h"
#include "platform/MessageService.h"
#include "registry/EncabezadoEscuela.h"
#include "registry/unidadAportante.h"
#include "shell/Estilos.h"
#include "shell/Fechas.h"
#include "shell/Grids.h"
#include "shell/Ventanas.h"
#include "shell/ProgramState.h"

namespace torven {

using namespace pagosplan;

namespace {

// Every warning of this window uses kTitle and the exclamation icon.
void aviso(const QString& texto) { MessageService::show(texto, kTitle, MsgIcon::Exclamation); }

const QString kSeleccioneCuota = QStringLiteral("ERROR: Seleccione una Cuota.");
const QString kFilaCorrecta = QStringLiteral("ERROR: Seleccione la fila correcta.");

}  // namespace

// Placement is given in twips and converted. The row-acting buttons stay disabled until an
// instalment is chosen, when Cuota_Click enables them.
pagosCuota::pagosCuota(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pagosCuota"));
    setWindowTitle(QStringLiteral("  TORVEN - Pagos"));
    PintarFondo(this);
    resize(TwipsAPixeles(13900), TwipsAPixeles(8700));

    Encabezado = new EncabezadoEscuela(EncabezadoEscuela::Disposicion::EnColumna, this);
    Encabezado->setGeometry(RectTwips(675, 600, 10035, 1830));

    rotulo(this, "Label7", QStringLiteral("Plan: "), RectTwips(690, 2640, 900, 345));
    plan_ = dato(this, "plan", RectTwips(1700, 2640, 9010, 345));

    rotulo(this, "Label1", QStringLiteral("Cuota:"), RectTwips(690, 3180, 900, 345));
    Cuota = new QComboBox(this);
    Cuota->setObjectName(QStringLiteral("Cuota"));
    Cuota->setGeometry(RectTwips(1700, 3165, 2200, 375));
    EstiloDeEntrada(Cuota);

    rotulo(this, "FechaVen", QStringLiteral("Fecha de Vencimiento:"), RectTwips(4300, 3180, 2700, 345));
    TextFechaVen = new QLineEdit(this);
    TextFechaVen->setObjectName(QStringLiteral("TextFechaVen"));
    TextFechaVen->setGeometry(RectTwips(7050, 3165, 1600, 375));
    TextFechaVen->setReadOnly(true);
    TextFechaVen->setFocusPolicy(Qt::NoFocus);
    EstiloDeEntrada(TextFechaVen);

    rotulo(this, "Label2", QStringLiteral("Pagos realizados para la cuota seleccionada"), RectTwips(690, 3780, 6000, 300));
    GrillaPagos = new QTableWidget(this);
    GrillaPagos->setObjectName(QStringLiteral("GrillaPagos"));
    GrillaPagos->setGeometry(RectTwips(690, 4110, 12720, 2900));
    GrillaPagos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrillaPagos->setSelectionMode(QAbstractItemView::SingleSelection);
    GrillaPagos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrillaPagos->horizontalHeader()->hide();
    GrillaPagos->verticalHeader()->hide();
    GrillaPagos->setColumnCount(7);

    Confirmar = BotonDeTexto(this, "Confirmar", QStringLiteral("Confirmar"), RectTwips(690, 7200, 2000, 450));
    Eliminar = BotonDeTexto(this, "Eliminar", QStringLiteral("Suprimir"), RectTwips(2850, 7200, 2000, 450));
    EliminarTodas = BotonDeTexto(this, "EliminarTodas", QStringLiteral("Suprimir todos"), RectTwips(5010, 7200, 2000, 450));
    SALIR = BotonDeTexto(this, "SALIR", QStringLiteral("Volver"), RectTwips(11410, 7200, 2000, 450));
    agregar = BotonDeTexto(this, "agregar", QStringLiteral("Agregar Pago >>"), RectTwips(690, 7800, 3000, 450));
    PagoManual = BotonDeTexto(this, "PagoManual", QStringLiteral("Pagos realizados sin sistema >>"),
                       RectTwips(3850, 7800, 3600, 450));
    pagoChequePostDatado = BotonDeTexto(this, "pagoChequePostDatado", QStringLiteral("Pagos con Cheque Diferido >>"),
                                 RectTwips(7610, 7800, 3600, 450));
    BuscarPagos = BotonDeTexto(this, "BuscarPagos", QStringLiteral("Buscar...."), RectTwips(9200, 3165, 1500, 375));
    BuscarPagos->hide();
    for (QPushButton* b : {Confirmar, Eliminar, EliminarTodas})
        b->setEnabled(false);

    // The school of the current declaration, the one chosen in the search.
    if (state().ddjjActual)
        Encabezado->Mostrar(*state().ddjjActual->GetUnidad());

    // activated fires only on a user's choice, so Cargacombocuota resetting the index to -1 does
    // not trigger a search.
    connect(Cuota, &QComboBox::activated, this, [this](int) { proteger([this] { Cuota_Click(); }); });
    // The row acted on is the grid's current row, moved by a click or the arrow keys.
    connect(GrillaPagos, &QTableWidget::currentCellChanged, this,
            [this](int fila, int, int, int) { filaActual_ = std::max(fila, 0); });
    connect(Confirmar, &QPushButton::clicked, this, [this] { proteger([this] { Confirmar_Click(); }); });
    connect(Eliminar, &QPushButton::clicked, this, [this] { proteger([this] { Eliminar_Click(); }); });
    connect(EliminarTodas, &QPushButton::clicked, this, [this] { proteger([this] { EliminarTodas_Click(); }); });
    connect(agregar, &QPushButton::clicked, this, [this] { proteger([this] { agregar_Click(); }); });
    connect(PagoManual, &QPushButton::clicked, this, [this] { proteger([this] { PagoManual_Click(); }); });
    connect(pagoChequePostDatado, &QPushButton::clicked, this,
            [this] { proteger([this] { pagoChequePostDatado_Click(); }); });
    // Volver closes without any further check.
    connect(SALIR, &QPushButton::clicked, this, &QDialog::reject);

    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);
}

// Only DbError is caught; any other exception passes on.
template <typename F>
void pagosCuota::proteger(F&& f)
{
    try {
        f();
    } catch (const DbError& e) {
        MessageService::error(e.text());
    }
}

// Loading runs before the window is shown. If it throws, the message appears and the window never
// opens.
void pagosCuota::abrir(int param_plan, const QString& param_dsplan)
{
    pagosCuota w(QApplication::activeWindow());
    try {
        w.cargar(param_plan, param_dsplan);
    } catch (const DbError& e) {
        MessageService::error(e.text());
        return;
    }
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
}

void pagosCuota::cargar(int param_plan, const QString& param_dsplan)
{
    // The plan code is stored first, because Cargacombocuota reads it.
    cdPlanCuotas_ = param_plan;
    plan_->setText(param_dsplan);
    Cargacombocuota();
    // This is fetched after the list is loaded, so a failure while loading the list skips it.
    planCuotas_ = GetPlanUnidad(static_cast<qint16>(cdPlanCuotas_), state().nuUnidadActual);
}

// Combo item i is lineas_[i], with the instalment number kept as item data. Index -1 leaves no
// instalment chosen until the user picks one.
void pagosCuota::Cargacombocuota()
{
    Cuota->clear();
    lineas_ = LineasCuota(static_cast<qint16>(cdPlanCuotas_), state().nuUnidadActual);
    for (const LineaCuota& l : lineas_)
        Cuota->addItem(l.texto, l.numero);
    Cuota->setCurrentIndex(-1);
}

// Relies on the combo index matching the lineas_ index. An index outside the list, including -1,
// gives no line.
std::optional<LineaCuota> pagosCuota::lineaElegida() const
{
    const int i = Cuota->currentIndex();
    if (i < 0 || i >= lineas_.size())
        return std::nullopt;
    return lineas_.at(i);
}

// Warns and returns the focus to the list when no instalment is chosen, so the user can pick one
// at once.
bool pagosCuota::hayCuotaElegida()
{
    if (lineaElegida())
        return true;
    aviso(kSeleccioneCuota);
    Cuota->setFocus(Qt::OtherFocusReason);
    return false;
}

// The line may be empty here; the admission functions decide what to do then.
CuotaElegida pagosCuota::cuotaElegida() const
{
    CuotaElegida c;
    c.cdPlan = static_cast<qint16>(cdPlanCuotas_);
    c.dsPlan = plan_->text();
    c.nuUnidad = state().nuUnidadActual;
    c.linea = lineaElegida();
    c.lineas = static_cast<int>(lineas_.size());
    return c;
}

// Column 0, only 2 twips wide, holds the payment key. The header is row 0, so payment rows start
// at 1.
void pagosCuota::ArmarGrillaPagos()
{
    static const QList<int> anchos = {2, 1200, 1800, 1800, 2500, 1500, 3500};
    static const QStringList titulos = {QString(),
                                        QStringLiteral("Fecha Pago"),
                                        QStringLiteral("Importe Pagado"),
                                        QStringLiteral("Saldo Interes"),
                                        QStringLiteral("Saldo Cuota"),
                                        QStringLiteral("Estado"),
                                        QStringLiteral("Forma de Pago")};
    ArmarEncabezadoGrilla(GrillaPagos, anchos, titulos, kColorRotulo, Qt::white, QStringLiteral("Comic Sans MS"),
                          true, 0);
    // The payment's key: carried, never shown.
    OcultarColumnaClave(GrillaPagos);
    // No payment row is current until SeleccionUnaFila picks one.
    filaActual_ = 0;
}

void pagosCuota::CargarFilaPago(int fila, const Row& pago)
{
    EscribirFilaDatos(GrillaPagos, fila, TextosFilaPago(pago));
}

// With only the header row there is nothing to select. Otherwise the first payment row becomes
// current, both in filaActual_ and in the grid.
void pagosCuota::SeleccionUnaFila()
{
    if (GrillaPagos->rowCount() < 2)
        return;
    filaActual_ = 1;
    GrillaPagos->setCurrentCell(1, 1);
    GrillaPagos->selectRow(1);
}

// Payments are appended after a freshly built header. When none exist, "B" warns and leaves only
// titles; any other value leaves the grid as it stood.
void pagosCuota::BuscarPagosCuota(const QString& Bus)
{
    const auto linea = lineaElegida();
    if (!linea)
        return;
    const Rows pagos = PagosDeLaCuota(state().nuUnidadActual, static_cast<qint16>(cdPlanCuotas_), linea->numero);
    if (pagos.empty()) {
        if (Bus == QLatin1String("B")) {
            aviso(QStringLiteral(
                "ATENCIÓN: La Unidad Aportante no posee ningún pago asociado a dicha cuota/anticipo."));
            // Only the column titles stay.
            ArmarGrillaPagos();
        }
        return;
    }
    GrillaPagos->show();
    ArmarGrillaPagos();
    for (const Row& p : pagos) {
        const int fila = GrillaPagos->rowCount();
        GrillaPagos->insertRow(fila);
        CargarFilaPago(fila, p);
    }
    // Column 6 is the means of payment.
    EnsancharColumnaAlTexto(GrillaPagos, 6);   // the means of payment, on one line
    SeleccionUnaFila();
}

// Once enabled, the three buttons stay enabled, because later handlers check the instalment again
// themselves.
void pagosCuota::Cuota_Click()
{
    const auto linea = lineaElegida();
    if (!linea)
        return;
    BuscarPagosCuota(QStringLiteral("B"));
    for (QPushButton* b : {Eliminar, EliminarTodas, Confirmar})
        b->setEnabled(true);
    // The due date shown is that of the chosen line, formatted by TextoFecha.
    TextFechaVen->setText(
        TextoFecha(VencimientoDeLinea(static_cast<qint16>(cdPlanCuotas_), state().nuUnidadActual, *linea)));
}

// A payment key is returned only with an instalment chosen and a payment row current. Row 0 is the
// header, and a row with no item in column 0 is refused too.
std::optional<qint64> pagosCuota::pagoDeLaFila()
{
    if (!hayCuotaElegida())
        return std::nullopt;
    if (filaActual_ <= 0 || !GrillaPagos->item(filaActual_, 0)) {
        aviso(kFilaCorrecta);
        return std::nullopt;
    }
    return GrillaPagos->item(filaActual_, 0)->text().toLongLong();
}

void pagosCuota::Confirmar_Click()
{
    const auto elegido = pagoDeLaFila();
    if (!elegido)
        return;
    const qint64 id = *elegido;
    const QString noCumple = QStringLiteral("ERROR: El Pago no cumple las condiciones para Confirmar. ");
    // The check runs before the question, so the user is not asked about a payment that cannot be
    // confirmed.
    if (!PagoGenerado(id)) {
        aviso(noCumple);
        return;
    }
    if (!MessageService::askYesNo(QStringLiteral("¿Esta seguro que desea Confirmar el Pago seleccionado?")))
        return;
    try {
        // The state is checked again at write time. A false result there gets the same message as
        // the first check.
        if (!ConfirmarPagoGenerado(id)) {
            aviso(noCumple);
            return;
        }
    } catch (const DbError& e) {
        // The failure text says that no data was changed.
        MessageService::error(textoGrabacionFallida(QStringLiteral("No se pudo confirmar el Pago"),
                                                    QStringLiteral("no se modificó ningún dato"), e));
        return;
    }
    aviso(QStringLiteral("El Pago fue confirmado correctamente. "));
    BuscarPagosCuota();
}

void pagosCuota::Eliminar_Click()
{
    const auto elegido = pagoDeLaFila();
    if (!elegido)
        return;
    const qint64 id = *elegido;
    // A confirmed payment goes only with all the instalment's payments: say
    // which button does that.
    const QString noSePuede =
        QStringLiteral("ATENCION: No es posible eliminar el Pago ya que el mismo se encuentra confirmado o no se "
                       "encuentra. ") +
        kCrLf +
        QStringLiteral("\"Suprimir todos\" elimina todos los pagos de la cuota, también los confirmados.");
    if (!PagoGenerado(id)) {
        aviso(noSePuede);
        return;
    }
    if (!MessageService::askBeforeDeleting(QStringLiteral("¿Esta seguro que desea Eliminar el Pago seleccionado?")))
        return;
    try {
        if (!EliminarPagoGenerado(id)) {
            aviso(noSePuede);
            return;
        }
    } catch (const DbError& e) {
        MessageService::error(textoGrabacionFallida(QStringLiteral("No se pudo eliminar el Pago"),
                                                    QStringLiteral("no se eliminó ningún dato"), e));
        return;
    }
    aviso(QStringLiteral("El Pago fue eliminado correctamente. "));
    // With "B", deleting the last payment warns that none is left and leaves only the titles.
    BuscarPagosCuota(QStringLiteral("B"));
}

void pagosCuota::EliminarTodas_Click()
{
    if (!hayCuotaElegida())
        return;
    // The line holds a value here, because hayCuotaElegida has just checked it.
    const qint16 k = lineaElegida()->numero;
    // The unit is taken from the current declaration when there is one, otherwise from
    // nuUnidadActual.
    const qint32 u = state().ddjjActual ? state().ddjjActual->GetUnidad()->GetNroUnidad() : state().nuUnidadActual;
    const auto cd = static_cast<qint16>(cdPlanCuotas_);
    // Checked first, so an instalment with no payments gets a message instead of a delete
    // question.
    if (!ExistenPagosDeCuota(u, cd, k)) {
        aviso(QStringLiteral("ERROR: No existen pagos a eliminar. "));
        return;
    }
    if (!MessageService::askBeforeDeleting(
            QStringLiteral("¿Esta seguro que desea eliminar los pagos de la cuota seleccionada?")))
        return;
    try {
        EliminarPagosDeCuota(u, cd, k);
    } catch (const DbError& e) {
        MessageService::error(textoGrabacionFallida(QStringLiteral("No se pudieron eliminar los pagos de la cuota"),
                                                    QStringLiteral("no se eliminó ningún dato"), e));
        return;
    }
    aviso(QStringLiteral("Los pagos fueron eliminados correctamente. "));
    BuscarPagosCuota(QStringLiteral("B"));
}

// Returns true when the admission refused. It then shows the admission's own message, title and
// icon, and may send the focus to the list or reload the grid, as the admission asks.
bool pagosCuota::rechazada(const Admision& a)
{
    if (a.admitida)
        return false;
    MessageService::show(a.mensaje, a.titulo, a.icono);
    if (a.focoLista)
        Cuota->setFocus(Qt::OtherFocusReason);
    if (a.refrescar)
        BuscarPagosCuota();
    return true;
}

void pagosCuota::agregar_Click()
{
    // The admission reads the chosen instalment, the plan and the number of lines; a missing
    // instalment is its case to reject.
    const Admision a = AdmitirNuevoPago(cuotaElegida());
    if (rechazada(a))
        return;
    auto& pedido = state().pedidoPagoPlan;
    // The request is reset before filling, so no field of an earlier payment carries over into
    // AltaPago.
    pedido = {};
    pedido.pago = a.pago;
    pedido.fechaPagoAnterior = a.fechaPagoAnterior;
    pedido.contado = a.contado;
    abrirVentanaDePago(QStringLiteral("AltaPago"));
    // The grid is reloaded after the payment window returns, so it shows any payment just added.
    BuscarPagosCuota();
}

void pagosCuota::PagoManual_Click()
{
    const Admision a = AdmitirPagoManual(cuotaElegida());
    if (rechazada(a))
        return;
    auto& pedido = state().pedidoPagoPlan;
    // The manual window gets the plan, the instalment number and the due date instead of a payment
    // object.
    pedido = {};
    pedido.cdPlan = cdPlanCuotas_;
    pedido.dsPlan = plan_->text();
    pedido.nuCuota = a.nuCuota;
    pedido.fechaVencimiento = a.fechaVencimiento;
    abrirVentanaDePago(QStringLiteral("AltaPagoManual"));
    BuscarPagosCuota();
}

void pagosCuota::pagoChequePostDatado_Click()
{
    // Admission depends only on the plan code, not on the chosen instalment.
    if (rechazada(AdmitirPagoConCheques(static_cast<qint16>(cdPlanCuotas_))))
        return;
    AltaPagoChequesPosdatados::abrir(cdPlanCuotas_);
    // The cheque payments are recorded confirmed: the list shows them.
    BuscarPagosCuota();
}

}  // namespace torven
