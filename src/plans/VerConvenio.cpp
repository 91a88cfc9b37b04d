/*
 * Builds and fills the read-only convenio window. The constructor lays out the school header, the
 * plan's boxes, a three-part first due date, the ranges grid and its four navigator buttons;
 * cargar then fills them from the current school's stored plan. ShowWith builds a window and calls
 * cargar, and it opens the window modally only when cargar succeeds, so a missing or unreadable
 * plan never shows an empty window. The navigator buttons and cargar both move the selection
 * through irAFila, which clamps the row so it can never step past either end.
 */
#include "plans/VerConvenio.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "plans/ControlesPlan.h"
#include "plans/RegistrosPlan.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "shell/Estilos.h"
#include "shell/Grids.h"
#include "shell/Input.h"
#include "shell/Manual.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"
#include "shell/Ventanas.h"

namespace torven {

namespace {

QLabel* rotulo(QWidget* parent, const char* nombre, const QString& texto, const QRect& r)
{
    return RotuloPlan(parent, nombre, texto, r);
}

// A value shown, not typed: read-only and disabled.
QLineEdit* caja(QWidget* parent, const QString& nombre, const QRect& r, int largo)
{
    // A length of 0 or less means no limit of its own, so the box gets 32767, the largest
    // QLineEdit maxLength. Disabling the box as well as making it read-only keeps it out of the
    // focus chain.
    QLineEdit* e = CajaPlan(parent, nombre, r, largo > 0 ? largo : 32767);
    e->setReadOnly(true);
    e->setEnabled(false);
    return e;
}

QTableWidgetItem* celda(const QString& texto)
{
    auto* it = new QTableWidgetItem(texto);
    // Without Qt::ItemIsEditable a cell stays uneditable even if the grid's edit triggers change
    // later. Counts and amounts are right-aligned.
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

}  // namespace

VerConvenio::VerConvenio(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VerConvenio"));
    setWindowTitle(QStringLiteral("Ver convenio"));
    PintarFondo(this);
    resize(TwipsAPixeles(11900), TwipsAPixeles(8200));

    encabezado_ = EncabezadoDePlan(this, 675, 600);

    rotulo(this, "Label21", QStringLiteral("Plan :"), RectTwips(675, 2700, 1200, 300));
    PlanText = caja(this, QStringLiteral("PlanText"), RectTwips(1900, 2680, 4500, 345), 0);
    rotulo(this, "Label5", QStringLiteral("Valor Cuota :"), RectTwips(6700, 2700, 1600, 300));
    valorCuota = caja(this, QStringLiteral("valorCuota"), RectTwips(8350, 2680, 900, 345), 5);
    rotulo(this, "Label4", QStringLiteral("Cantidad de Cuotas :"), RectTwips(675, 3250, 2500, 300));
    cantCuota = caja(this, QStringLiteral("cantCuota"), RectTwips(3200, 3230, 700, 345), 3);
    rotulo(this, "Label6", QStringLiteral("Fecha de Venc. de la 1º Cuota :"), RectTwips(4300, 3250, 3700, 300));
    // The three date boxes run left to right from x, and a 150-twip slash label follows the day
    // and the month boxes: day at 8050, slash at 8500, month at 8650, slash at 9100, year at 9250.
    const int x = 8050;
    const int anchos[] = {450, 450, 750};
    const int largos[] = {2, 2, 4};
    const char* nombres[] = {"FechaVCuo1(3)", "FechaVCuo1(4)", "FechaVCuo1(6)"};
    int pos = x;
    for (int i = 0; i < 3; ++i) {
        FechaVCuo1 << caja(this, QString::fromLatin1(nombres[i]), RectTwips(pos, 3230, anchos[i], 345), largos[i]);
        pos += anchos[i];
        if (i < 2) {
            auto* barra = rotulo(this, i == 0 ? "Label7" : "Label8", QStringLiteral("/"), RectTwips(pos, 3250, 150, 300));
            barra->setAlignment(Qt::AlignCenter);
            pos += 150;
        }
    }

    auto* titulo = rotulo(this, "cuotasdbCaption", QStringLiteral("Datos del Convenio"), RectTwips(675, 3850, 6000, 300));
    titulo->setAlignment(Qt::AlignCenter);
    cuotasdb = new QTableWidget(this);
    cuotasdb->setObjectName(QStringLiteral("cuotasdb"));
    cuotasdb->setGeometry(RectTwips(675, 4150, 6000, 2500));
    cuotasdb->setColumnCount(3);
    cuotasdb->setHorizontalHeaderLabels({QStringLiteral("Desde cuota n°"), QStringLiteral("Hasta cuota n°"),
                                         QStringLiteral("Valor de la cuota en pesos")});
    cuotasdb->verticalHeader()->hide();
    cuotasdb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cuotasdb->setSelectionBehavior(QAbstractItemView::SelectRows);
    cuotasdb->setSelectionMode(QAbstractItemView::SingleSelection);
    cuotasdb->setColumnWidth(0, TwipsAPixeles(1700));
    cuotasdb->setColumnWidth(1, TwipsAPixeles(1700));
    cuotasdb->horizontalHeader()->setStretchLastSection(true);
    QFont cabecera(QStringLiteral("Comic Sans MS"));
    cabecera.setBold(true);
    cuotasdb->horizontalHeader()->setFont(cabecera);

    // The record navigator of the ranges.
    const char* flechas[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        auto* b = BotonPlan(this, QStringLiteral("Data_cuota(%1)").arg(i), QString::fromLatin1(flechas[i]),
                            RectTwips(675 + i * 500, 6700, 480, 345));
        // Each button maps to a target row: |< goes to row 0, < to the current row minus 1, > to
        // plus 1, and >| to the last row. No current row counts as row 0, and irAFila clamps the
        // target. So < on row 0 stays on row 0, and any button does nothing on an empty grid.
        connect(b, &QPushButton::clicked, this, [this, i] {
            const int n = cuotasdb->rowCount();
            const int actual = std::max(cuotasdb->currentRow(), 0);
            const int destino[] = {0, actual - 1, actual + 1, n - 1};
            irAFila(destino[i]);
        });
    }

    SALIR = BotonPlan(this, QStringLiteral("SALIR"), QStringLiteral("Volver"), RectTwips(9795, 6900, 1440, 435));
    connect(SALIR, &QPushButton::clicked, this, &QDialog::reject);
    PrepararVentana(this, Cierre::Libre, Tamano::Maximizada);
}

VerConvenio::~VerConvenio() = default;

void VerConvenio::irAFila(int fila)
{
    // An empty grid has no row to clamp to; clamp would otherwise get an upper bound of -1, below
    // its lower bound of 0.
    if (cuotasdb->rowCount() == 0)
        return;
    fila = std::clamp(fila, 0, cuotasdb->rowCount() - 1);
    cuotasdb->setCurrentCell(fila, 0);
    cuotasdb->selectRow(fila);
}

bool VerConvenio::cargar(int cdPlan)
{
    cdPlan_ = cdPlan;
    MostrarEscuelaActual(encabezado_);
    const qint32 unidad = state().nuUnidadActual;
    try {
        // The plan's name is set before the plan row is read. When the row is missing, the window
        // is not opened, so the name is never seen on its own.
        PlanText->setText(NombrePlan(cdPlan));
        const auto p = LeerPlan(unidad, cdPlan);
        if (!p) {
            MessageService::show(QStringLiteral("ERROR: El establecimiento no posee el plan seleccionado."), kTitle,
                                 MsgIcon::Exclamation);
            return false;
        }
        // An invalid stored date gives an empty string, which leaves all three boxes empty.
        // Otherwise the dd/MM/yyyy text is cut at fixed offsets: the day at 0, the month at 3 and
        // the four-digit year at 6.
        const QString fecha = p->dtVpc.isValid() ? p->dtVpc.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        FechaVCuo1[0]->setText(fecha.mid(0, 2));
        FechaVCuo1[1]->setText(fecha.mid(3, 2));
        FechaVCuo1[2]->setText(fecha.mid(6, 4));
        // This box always shows 0. The per-instalment values are in the ranges grid, one per
        // range.
        valorCuota->setText(QStringLiteral("0"));
        cantCuota->setText(QString::number(p->nuCuotas));
        const RangosPlan rangos = LeerRangosPlan(unidad, cdPlan);
        // Clearing first makes a second cargar on the same window replace the rows instead of
        // appending to them.
        cuotasdb->setRowCount(0);
        for (const RangoConvenio& r : rangos.convenio) {
            const int fila = cuotasdb->rowCount();
            cuotasdb->insertRow(fila);
            cuotasdb->setItem(fila, 0, celda(QString::number(r.nuMin)));
            cuotasdb->setItem(fila, 1, celda(QString::number(r.nuMax)));
            cuotasdb->setItem(fila, 2, celda(FormatoImporte(r.qtCuota)));
        }
        // Selects the first range. Does nothing when the plan has no convenio ranges.
        irAFila(0);
    } catch (const DbError& e) {
        MessageService::show(QStringLiteral("ERROR: No se pudo leer el plan.") + kCrLf + e.text(), kTitle,
                             MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void VerConvenio::ShowWith(const QString& tipAm)
{
    VerConvenio w;
    // The code is read from the leading digits of tipAm, so "1" and "1,x" both read as 1 and an
    // empty text reads as 0.
    if (!w.cargar(EnteroInicial(tipAm)))
        return;
    // execModal returns only when the window closes; Volver closes it through reject.
    w.setWindowState(Qt::WindowMaximized);
    MessageService::execModal(&w);
}

}  // namespace torven
