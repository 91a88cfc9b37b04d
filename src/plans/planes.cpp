/*
 * Runs the payment-plans window of the current school: a grid with a title row followed by one row
 * per stored plan, and buttons that act on the chosen row. Each action reads the plan code from
 * the "Cod. Plan" column through planElegido, shows a message when no plan row is chosen, and
 * otherwise opens the matching window by key through WindowRegistry. RechazoReprogramar and
 * RechazoRectificar use the plan's moratorium ranges to decide whether those two actions may go
 * ahead. After an action that may change the stored plans, the grid is reloaded from the data
 * files and the first plan row is selected again.
 */
#include "plans/planes.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "planmodel/PlanDao.h"
#include "plans/ControlesPlan.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "shell/Estilos.h"
#include "shell/Fechas.h"
#include "shell/Grids.h"
#include "shell/Input.h"
#include "shell/Manual.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"
#include "shell/Ventanas.h"
#include "shell/WindowRegistry.h"

namespace torven {

namespace {

const QString kSeleccioneFila = QStringLiteral("ERROR: Seleccione la fila correcta.");
// Widths of the seven columns. The first column is 2 wide and has no title; the last holds the
// code that planElegido reads.
const QList<int> kAnchos = {2, 2300, 1200, 1200, 1900, 1800, 1800};
const QStringList kTitulos = {QString(), QStringLiteral("Plan"), QStringLiteral("Cant. Cuotas"),
                              QStringLiteral("Valor Cuota"), QStringLiteral("Fec. Venc. 1º cuota"),
                              QStringLiteral("Valor Anticipo"), QStringLiteral("Cod. Plan")};
constexpr int kColCodigo = 6;

void aviso(const QString& texto) { MessageService::show(texto, kTitle, MsgIcon::Exclamation); }

// Opens the quote around the name; each caller closes it with the "'" at the start of its own
// text.
QString comillas(const QString& nombre) { return QStringLiteral("ATENCION: El plan '") + nombre; }

}  // namespace

std::optional<QString> RechazoReprogramar(int cdPlan, const QString& nombre,
                                          const std::vector<RangoMoratoria>& moratoria)
{
    // Codes 20 and 21 are refused before their ranges are looked at, so they are refused even when
    // they have none.
    if (cdPlan == 20 || cdPlan == 21)
        return comillas(nombre) + QStringLiteral("' no admite Reprogramación momentaneamente.");
    if (moratoria.empty())
        return comillas(nombre) + QStringLiteral("' no admite Reprogramación.");
    const RangoMoratoria& primero = moratoria.front();
    // A first range that starts at instalment 1 with 0 percent is a plan paid in cash, which
    // cannot be rescheduled.
    if (primero.cuotaDesde == 1 && primero.cuotaPorcentaje == 0)
        return comillas(nombre) + QStringLiteral("' no admite Reprogramación ya que su forma de pago es 'CONTADO'.");
    return std::nullopt;
}

std::optional<QString> RechazoRectificar(const QString& nombre, const std::vector<RangoMoratoria>& moratoria)
{
    // One moratorium range or none lets the rectification go ahead. Two or more ranges mark a
    // rescheduled plan, which is refused.
    if (moratoria.size() < 2)
        return std::nullopt;
    return comillas(nombre) + QStringLiteral("' fue Reprogramado.") + kCrLf +
           QStringLiteral("  Imposible aplicar la operación 'Rectificar'.");
}

planes::planes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("planes"));
    setWindowTitle(QStringLiteral("  TORVEN - Planes de Pago"));
    // Without a close button in the title bar, Volver is the way out of the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PintarFondo(this);
    resize(TwipsAPixeles(11900), TwipsAPixeles(8200));

    encabezado_ = EncabezadoDePlan(this, 675, 600);

    grillaplan = new QTableWidget(this);
    grillaplan->setObjectName(QStringLiteral("grillaplan"));
    grillaplan->setGeometry(RectTwips(675, 2700, 10560, 3900));
    grillaplan->setSelectionBehavior(QAbstractItemView::SelectRows);
    grillaplan->setSelectionMode(QAbstractItemView::SingleSelection);
    grillaplan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grillaplan->horizontalHeader()->hide();
    grillaplan->verticalHeader()->hide();

    const int y = 6900;
    // The seven buttons sit in one row, 1520 twips apart: each is 1440 wide with an 80-twip gap.
    convenio = BotonPlan(this, "convenio", QStringLiteral("Ver Convenio >>"), RectTwips(675, y, 1440, 435));
    Pagos = BotonPlan(this, "Pagos", QStringLiteral("Pagos >>"), RectTwips(2195, y, 1440, 435));
    agregar = BotonPlan(this, "agregar", QStringLiteral("Agregar >>"), RectTwips(3715, y, 1440, 435));
    Rectificar = BotonPlan(this, "Rectificar", QStringLiteral("Rectificar >>"), RectTwips(5235, y, 1440, 435));
    Reprogramar = BotonPlan(this, "Reprogramar", QStringLiteral("Reprogramar >>"), RectTwips(6755, y, 1440, 435));
    Eliminar = BotonPlan(this, "Eliminar", QStringLiteral("Eliminar"), RectTwips(8275, y, 1440, 435));
    SALIR = BotonPlan(this, "SALIR", QStringLiteral("Volver"), RectTwips(9795, y, 1440, 435));

    connect(agregar, &QPushButton::clicked, this, [this] { agregar_Click(); });
    connect(convenio, &QPushButton::clicked, this, [this] { convenio_Click(); });
    connect(Pagos, &QPushButton::clicked, this, [this] { Pagos_Click(); });
    connect(Rectificar, &QPushButton::clicked, this, [this] { Rectificar_Click(); });
    connect(Reprogramar, &QPushButton::clicked, this, [this] { Reprogramar_Click(); });
    connect(Eliminar, &QPushButton::clicked, this, [this] { Eliminar_Click(); });
    connect(SALIR, &QPushButton::clicked, this, &QDialog::reject);

    // The buttons are enabled first so that ActualizarGrilla can turn them off when the school has
    // no plan. Eliminar's state afterwards tells whether there is a plan row to select.
    habilitarBotones(true);
    ActualizarGrilla();
    if (Eliminar->isEnabled())
        SeleccionUnaFila();
    PrepararVentana(this, Cierre::SoloBotones, Tamano::Maximizada);
}

planes::~planes() = default;

void planes::ShowWith(const QString& tipAm)
{
    planes w;
    // This is set after the constructor has run, so the grid is already loaded by the time tipAm_
    // holds a value.
    w.tipAm_ = tipAm;
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
}

void planes::habilitarBotones(bool si)
{
    // Agregar and Volver are never changed here.
    for (QPushButton* b : {Eliminar, Rectificar, Pagos, convenio})
        b->setEnabled(si);
}

void planes::armarGrillaPlanes()
{
    ArmarEncabezadoGrilla(grillaplan, kAnchos, kTitulos, kColorRotulo, Qt::white, QStringLiteral("Comic Sans MS"),
                          true, 0);
}

void planes::cargarFilaPlan(int fila, const FilaPlan& p)
{
    const RangosPlan rangos = LeerRangosPlan(p.nuUnidad, p.cdPlan);
    const auto anticipo = rangos.anticipo();
    // A plan without a valid first due date shows today's date in its row.
    const QDate vpc = p.dtVpc.isValid() ? p.dtVpc : Clock::today();
    const QStringList textos = {QString(),
                                NombrePlan(p.cdPlan),
                                QString::number(p.nuCuotas),
                                FormatoImporte(p.qtCuota),
                                TextoFecha(vpc),
                                anticipo ? FormatoImporte(anticipo->qtCuota) : QString(),
                                QString::number(p.cdPlan)};
    QFont arial(QStringLiteral("Arial"));
    arial.setBold(true);
    // Every column except the code column gets the bold, centred data style.
    for (int c = 0; c < textos.size(); ++c) {
        auto* it = new QTableWidgetItem(textos.at(c));
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (c < kColCodigo) {
            it->setFont(arial);
            it->setForeground(kColorDato);
            it->setTextAlignment(Qt::AlignCenter);
        }
        grillaplan->setItem(fila, c, it);
    }
    // Each loaded row becomes the current one, so after a full load the last plan is current until
    // SeleccionUnaFila moves the selection.
    grillaplan->setCurrentCell(fila, 0);
}

// Returns false only when the school has no plans. A read error is reported and still returns
// true, keeping whatever rows were loaded before the error.
bool planes::llenarGrilla(bool vaciarSiNinguno)
{
    std::vector<FilaPlan> filas;
    try {
        filas = PlanesDeUnidad(state().nuUnidadActual);
        // With vaciarSiNinguno false, a school without plans leaves the grid exactly as it was.
        if (filas.empty()) {
            if (vaciarSiNinguno)
                armarGrillaPlanes();   // only the column titles stay
            return false;
        }
        armarGrillaPlanes();
        for (const FilaPlan& p : filas) {
            const int fila = grillaplan->rowCount();
            grillaplan->insertRow(fila);
            cargarFilaPlan(fila, p);
        }
    } catch (const DbError& e) {
        aviso(QStringLiteral("ERROR: No se pudieron leer los planes del establecimiento.") + kCrLf + e.text());
    }
    return true;
}

void planes::ActualizarGrilla()
{
    // Only a school with no plans turns the action buttons off; a refill that finds plans leaves
    // the buttons as they were.
    if (!llenarGrilla(true)) {
        habilitarBotones(false);
        // No plan to choose: the user starts by adding one.
        agregar->setFocus();
    }
    MostrarEscuelaActual(encabezado_);
}

void planes::SeleccionUnaFila()
{
    // Row 0 is the title row, which planElegido never reads, so fewer than two rows means there is
    // no plan row to select.
    if (grillaplan->rowCount() < 2)
        return;
    grillaplan->setCurrentCell(1, 0);
    grillaplan->selectRow(1);
}

int planes::planElegido() const
{
    const int fila = grillaplan->currentRow();
    // Row 0, no current row (-1) and a row without a code cell all give 0. A code text that is not
    // a number also gives 0 through toInt.
    if (fila < 1 || !grillaplan->item(fila, kColCodigo))
        return 0;
    return grillaplan->item(fila, kColCodigo)->text().toInt();
}

bool planes::sinFila()
{
    // Any non-zero code counts as a chosen plan.
    if (planElegido() != 0)
        return false;
    aviso(kSeleccioneFila);
    return true;
}

void planes::abrir(const QString& clave, const QString& arg)
{
    if (!WindowRegistry::open(clave, arg))
        MessageService::show(QStringLiteral("ATENCION: Esta operación no se encuentra disponible."), kTitle,
                             MsgIcon::Information);
}

void planes::agregar_Click()
{
    // The new-plan window runs first. The grid is then refilled, and it is not cleared when the
    // school still has no plan.
    abrir(QStringLiteral("AltaPlan"), QString());
    if (!llenarGrilla(false))
        aviso(QStringLiteral("ERROR: La Unidad Aportante no posee ningún plan asociado."));
    MostrarEscuelaActual(encabezado_);
    // If the buttons were on before, the first plan row is selected. If they had been turned off
    // because there were no plans, they are turned back on.
    if (Eliminar->isEnabled())
        SeleccionUnaFila();
    else
        habilitarBotones(true);
}

void planes::convenio_Click()
{
    if (sinFila())
        return;
    const int cd = planElegido();
    // Only code 1 is a convenio. Any other chosen plan is refused before a window opens.
    if (cd != 1) {
        aviso(QStringLiteral("ERROR: El plan seleccionado no corresponde a un Convenio."));
        return;
    }
    abrir(QStringLiteral("VerConvenio"), QString::number(cd));
}

void planes::Pagos_Click()
{
    if (sinFila())
        return;
    abrir(QStringLiteral("pagosCuota"), QString::number(planElegido()));
}

void planes::Rectificar_Click()
{
    if (sinFila())
        return;
    const int cd = planElegido();
    // sinFila has just made sure a plan row is current, and cargarFilaPlan fills all seven cells
    // of each row, so the name cell in column 1 exists.
    const QString nombre = grillaplan->item(grillaplan->currentRow(), 1)->text();
    try {
        // The moratorium ranges are read again from the data files, not taken from the grid. A
        // read error reports its text and stops the action.
        if (const auto r = RechazoRectificar(nombre, LeerRangosPlan(state().nuUnidadActual, cd).moratoria)) {
            aviso(*r);
            return;
        }
    } catch (const DbError& e) {
        aviso(e.text());
        return;
    }
    // The same window serves both actions; the trailing 0 here and the 1 in Reprogramar_Click are
    // all that tells them apart. Afterwards the grid is reloaded and the first plan row is
    // selected, whichever row was current before.
    abrir(QStringLiteral("ReprogramarPlan"), QString::number(cd) + QStringLiteral(",0"));
    ActualizarGrilla();
    SeleccionUnaFila();
}

void planes::Reprogramar_Click()
{
    if (sinFila())
        return;
    const int cd = planElegido();
    const QString nombre = grillaplan->item(grillaplan->currentRow(), 1)->text();
    try {
        if (const auto r = RechazoReprogramar(cd, nombre, LeerRangosPlan(state().nuUnidadActual, cd).moratoria)) {
            aviso(*r);
            return;
        }
    } catch (const DbError& e) {
        aviso(e.text());
        return;
    }
    abrir(QStringLiteral("ReprogramarPlan"), QString::number(cd) + QStringLiteral(",1"));
    ActualizarGrilla();
    SeleccionUnaFila();
}

void planes::Eliminar_Click()
{
    if (sinFila())
        return;
    const int cd = planElegido();
    const qint32 unidad = state().nuUnidadActual;
    if (!MessageService::askBeforeDeleting(
            QStringLiteral("¿Esta seguro que desea eliminar el Plan de Pagos asociado al Establecimiento?")))
        return;
    try {
        // A No to the first question leaves everything untouched. A No to the second, asked only
        // when payments exist, reloads the grid and stops.
        const bool conPagos = TienePagosPlan(unidad, cd);
        if (conPagos &&
            !MessageService::askBeforeDeleting(QStringLiteral("Existen pagos realizados para el plan seleccionado. "
                                                              "Desea eliminar el plan completamente ?"))) {
            ActualizarGrilla();
            return;
        }
        // EliminarPlan receives the result of the payment check made just above.
        EliminarPlan(unidad, cd, conPagos);
    } catch (const DbError& e) {
        aviso(textoGrabacionFallida(QStringLiteral("No se pudo eliminar el Plan de Pago"),
                                    QStringLiteral("no se ha modificado ningún dato"), e));
        return;
    }
    MessageService::show(
        QStringLiteral("Se ha eliminado el Plan de Pago. Si se ha generado un saldo a favor debe verificarlo en el VEM"),
        QStringLiteral(" TORVEN"), MsgIcon::Information);
    // Reloads after a successful delete. If the deleted plan was the school's last one,
    // ActualizarGrilla turns the action buttons off.
    ActualizarGrilla();
}

}  // namespace torven
