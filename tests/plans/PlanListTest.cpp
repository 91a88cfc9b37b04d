// The school's plan list, the convenio view and the plan records under them.
#include <QAction>
#include <QLineEdit>
#include <QTableWidget>

#include "PlanesFixture.h"
#include "app/MenuPrincipal.h"
#include "app/Wiring.h"
#include "declarations/Pagos.h"
#include "plans/RegistrosPlan.h"
#include "plans/VerConvenio.h"
#include "plans/planes.h"

using namespace torven;
using namespace torven::test;

namespace {

class PlanListTest : public PlanesTest {
protected:
    std::unique_ptr<planes> abrirLista()
    {
        auto w = std::make_unique<planes>();
        activar(w.get());
        return w;
    }
    QTableWidget* grilla(QWidget* w) { return hijo<QTableWidget>(w, "grillaplan"); }
};

// Plan 7 is inserted before plan 1 and is listed first. Plan 2 is marked deleted and plan 3
// belongs to the other school, so only two data rows follow the title row.
TEST_F(PlanListTest, ListsTheSchoolsPlansWithTheirValuesInStoredOrder)
{
    // Pinning the clock makes plan 1's Null first due date show as 03/06/2024, the pinned day, in
    // the expected grid.
    Clock::set(QDate(2024, 6, 3));
    // A second school that owns plan 3. The school's name and number checked at the end, ESCUELA
    // SAN MARTIN and 1234, come from the fixture, not from this row.
    const qint32 otra = insertarEscuela({{"nu_Kormadel", 999}, {"ds_Nombre", "OTRA"}});
    plan(7, 24, 1200, QDate(2007, 3, 20));
    // A convenio row with range 0..0 carries the down payment. It fills plan 7's Valor Anticipo
    // cell as 5000,50, while plan 1 has only a 1..12 range and its cell stays empty.
    convenio(7, 0, 0, 5000.5);
    convenio(7, 1, 24, 1200);
    plan(1, 24, 0, QDate());                   // a Null first due date shows today
    convenio(1, 1, 12, 1000.5);
    plan(2, 10, 250.25, QDate(2002, 5, 17), 0, true);   // deleted: hidden
    plan(3, 5, 300, QDate(2002, 5, 17), otra);           // another school's

    auto w = abrirLista();
    // Row 0 is the title row. Cells are joined by " | ", and amounts use a comma decimal separator
    // with two decimals, so 5000.5 becomes "5000,50" and 0 becomes "0,00".
    EXPECT_EQ(celdas(grilla(w.get())),
              QStringList({" | Plan | Cant. Cuotas | Valor Cuota | Fec. Venc. 1º cuota | Valor Anticipo | Cod. Plan",
                           " | Resolucion 20/2006 | 24 | 1200,00 | 20/03/2007 | 5000,50 | 7",
                           " | Resolucion 1 - Cuota Fija | 24 | 0,00 | 03/06/2024 |  | 1"}));
    // The first data row, not the title row, is current on opening.
    EXPECT_EQ(grilla(w.get())->currentRow(), 1);
    // With at least one plan listed, all seven buttons are enabled, SALIR included.
    for (const char* b : {"convenio", "Pagos", "agregar", "Rectificar", "Reprogramar", "Eliminar", "SALIR"})
        EXPECT_TRUE(hijo<QPushButton>(w.get(), b)->isEnabled()) << b;
    EXPECT_EQ(hijo<QLabel>(w.get(), "NombreText")->text(), "ESCUELA SAN MARTIN");
    EXPECT_EQ(hijo<QLabel>(w.get(), "NroKormadelText")->text(), "1234");
    EXPECT_FALSE(hijo<QLabel>(w.get(), "NroKormadelText")->isHidden());
    EXPECT_EQ(w->windowTitle(), "  TORVEN - Planes de Pago");
}

// No plan is inserted here, so the grid holds only the title row.
TEST_F(PlanListTest, ASchoolWithoutPlansHasOnlyTheAlwaysEnabledButtons)
{
    auto w = abrirLista();
    // The empty list keeps its column titles.
    EXPECT_EQ(celdas(grilla(w.get())),
              QStringList({" | Plan | Cant. Cuotas | Valor Cuota | Fec. Venc. 1º cuota | Valor Anticipo | Cod. Plan"}));
    for (const char* b : {"convenio", "Pagos", "Rectificar", "Eliminar"})
        EXPECT_FALSE(hijo<QPushButton>(w.get(), b)->isEnabled()) << b;
    EXPECT_TRUE(hijo<QPushButton>(w.get(), "agregar")->isEnabled());
    // Reprogramar is absent from the disabled list and still answers. With only the title row to
    // select, it refuses with the select-row text.
    clic(w.get(), "Reprogramar");
    EXPECT_EQ(MessageService::lastText(), "ERROR: Seleccione la fila correcta.");
}

// One window serves every case in turn. No case may open a window, and none may delete anything.
TEST_F(PlanListTest, EachButtonRefusesWithItsText)
{
    // Rows follow insertion order: row 1 plan 1, row 2 plan 2, row 3 plan 17, row 4 plan 18, row 5
    // plan 21, row 6 plan 19.
    plan(1, 12, 0);
    plan(2, 10, 300);
    plan(17, 24, 0);
    moratoria(17, 1, 12, 20);
    // Two moratoria rows on plan 17, shown at row 3, make the Rectificar refusal name it as
    // reprogrammed.
    moratoria(17, 13, 24, 25);               // reprogrammed once
    plan(18, 1, 5000);
    // A single 1..1 moratoria is the 'CONTADO' case that makes row 4's Reprogramar refusal name
    // that form of payment.
    moratoria(18, 1, 1, 0);                  // paid at once
    plan(21, 12, 0);
    moratoria(21, 1, 12, 10);
    plan(19, 24, 0);
    moratoria(19, 1, 24, 20);
    const QString seleccione = "ERROR: Seleccione la fila correcta.";
    // Each case selects a row, presses a button and expects exactly one message. Row 2 is plan 2,
    // row 3 plan 17, row 4 plan 18 and row 5 plan 21, as the texts show.
    const struct {
        int fila;        // 0: the title row
        const char* boton;
        QString texto;   // empty: the window of the key opens
    } casos[] = {
        {0, "convenio", seleccione},
        {0, "Pagos", seleccione},
        {0, "Rectificar", seleccione},
        {0, "Reprogramar", seleccione},
        {0, "Eliminar", seleccione},
        {2, "convenio", "ERROR: El plan seleccionado no corresponde a un Convenio."},
        {3, "Rectificar", "ATENCION: El plan 'Resolucion 07/2011' fue Reprogramado.\r\n  Imposible aplicar la "
                          "operación 'Rectificar'."},
        {2, "Reprogramar", "ATENCION: El plan 'Resolucion 2 - Cuota Fija' no admite Reprogramación."},
        {4, "Reprogramar", "ATENCION: El plan 'Resolucion 09/2012' no admite Reprogramación ya que su forma de pago "
                           "es 'CONTADO'."},
        {5, "Reprogramar", "ATENCION: El plan 'Resolucion 5/15 - Plan B' no admite Reprogramación momentaneamente."},
    };
    // Every fake window below appends here, so an empty list at the end proves no refusal opened
    // one.
    QStringList abiertas;
    WindowRegistry::set("ReprogramarPlan", [&](const QString& a) { abiertas << a; });
    WindowRegistry::set("VerConvenio", [&](const QString& a) { abiertas << "VerConvenio " + a; });
    WindowRegistry::set("pagosCuota", [&](const QString& a) { abiertas << "pagosCuota " + a; });
    auto w = abrirLista();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.boton) + " " + std::to_string(c.fila));
        // Cleared before each click so textos() holds only that click's messages.
        MessageService::clear();
        elegirFila(grilla(w.get()), c.fila);
        // ASSERT stops the loop before a click lands on a row other than the case's.
        ASSERT_EQ(grilla(w.get())->currentRow(), c.fila);
        clic(w.get(), c.boton);
        EXPECT_EQ(textos(), QStringList({c.texto}));
    }
    EXPECT_TRUE(abiertas.isEmpty());
    EXPECT_EQ(filas("Plan", 1), 1);   // "Eliminar" on the title row deleted nothing
}

// The fakes record their argument and change the database so the refresh after each window can be
// checked.
TEST_F(PlanListTest, ButtonsOpenTheRegisteredWindowsAndTheListRefreshesAfterThose)
{
    plan(1, 12, 0);
    plan(17, 24, 0);
    moratoria(17, 1, 24, 20);
    QStringList abiertas;
    WindowRegistry::set("VerConvenio", [&](const QString& a) { abiertas << "VerConvenio " + a; });
    WindowRegistry::set("pagosCuota", [&](const QString& a) { abiertas << "pagosCuota " + a; });
    // Both Rectificar and Reprogramar open ReprogramarPlan, with arguments "17,0" and "17,1" as
    // expected below. The fake raises plan 17 to 36 instalments so the refilled grid must show the
    // new count.
    WindowRegistry::set("ReprogramarPlan", [&](const QString& a) {
        abiertas << "ReprogramarPlan " + a;
        db().exec("UPDATE Plan SET nu_cuotas = 36 WHERE cd_plan = 17");
    });
    // Adding inserts plan 2, so the list must grow by one row.
    WindowRegistry::set("AltaPlan", [&](const QString&) {
        abiertas << "AltaPlan";
        plan(2, 10, 300);
    });
    auto w = abrirLista();
    auto* g = grilla(w.get());
    // No row was chosen, so the default current row 1, plan 1, is used.
    clic(w.get(), "convenio");                 // row 1: plan 1
    clic(w.get(), "Pagos");
    // Row 2 is plan 17.
    elegirFila(g, 2);
    clic(w.get(), "Pagos");
    clic(w.get(), "Rectificar");
    // Although row 2 was chosen, the refill after Rectificar makes row 1 current again.
    EXPECT_EQ(g->currentRow(), 1);             // refilled, first row chosen
    // Column 2 is Cant. Cuotas, which now reads the 36 written by the fake.
    EXPECT_EQ(g->item(2, 2)->text(), "36");
    elegirFila(g, 2);
    clic(w.get(), "Reprogramar");
    clic(w.get(), "agregar");
    EXPECT_EQ(abiertas, QStringList({"VerConvenio 1", "pagosCuota 1", "pagosCuota 17", "ReprogramarPlan 17,0",
                                     "ReprogramarPlan 17,1", "AltaPlan"}));
    // Four rows: the title row plus plans 1, 17 and 2.
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->currentRow(), 1);
    // None of the clicks shows any message.
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(PlanListTest, AddingOnASchoolWithoutPlansThatCreatesNoneSaysSoAndEnablesTheButtons)
{
    // An add window that creates nothing.
    WindowRegistry::set("AltaPlan", [](const QString&) {});
    auto w = abrirLista();
    clic(w.get(), "agregar");
    EXPECT_EQ(textos(), QStringList({"ERROR: La Unidad Aportante no posee ningún plan asociado."}));
    // After the failed add, the four buttons are enabled even though the list is still empty. Each
    // one then only refuses with the select-row text.
    for (const char* b : {"convenio", "Pagos", "Rectificar", "Eliminar"}) {
        EXPECT_TRUE(hijo<QPushButton>(w.get(), b)->isEnabled()) << b;
        MessageService::clear();
        clic(w.get(), b);
        EXPECT_EQ(MessageService::lastText(), "ERROR: Seleccione la fila correcta.") << b;
    }
    // Creating one then lists it as the current row.
    WindowRegistry::set("AltaPlan", [this](const QString&) { plan(2, 10, 300); });
    clic(w.get(), "agregar");
    // Title row plus plan 2. planElegido reports the code of the current row.
    EXPECT_EQ(grilla(w.get())->rowCount(), 2);
    EXPECT_EQ(w->planElegido(), 2);
}

TEST_F(PlanListTest, DeletingAPlanRemovesItsRowsInBothFilesAndNothingElse)
{
    // Every plan is also created under this school with the same code, so each deletion must be
    // seen to touch only the current school's rows.
    const qint32 otra = insertarEscuela({{"nu_Kormadel", 999}});
    const struct {
        int cd;
        bool rangos;      // Convenio rows
        bool moratoria;   // Moratoria rows
    } planes[] = {{1, true, false}, {7, true, false}, {15, true, false},   // 15: as its rectification leaves it
                  {21, true, true},  {22, false, true}, {33, true, false}};
    const int n = static_cast<int>(std::size(planes));
    // Both schools get identical rows: plan, optional convenio and moratoria rows, and a payment
    // with its boleta.
    for (qint32 u : {unidad, otra})
        for (const auto& p : planes) {
            plan(p.cd, 12, 100, QDate(2021, 5, 20), u);
            if (p.rangos)
                convenio(p.cd, 0, 0, 500, u);
            if (p.moratoria)
                moratoria(p.cd, 1, 12, 20, u);
            // The payment is what makes the second question, about existing payments, appear.
            pagoConBoleta(p.cd, u);
        }
    auto w = abrirLista();
    // Row 1 is always deleted. The next plan moves up, so planElegido at row 1 follows the order
    // of the table above.
    for (int i = 0; i < n; ++i) {
        const int cd = planes[i].cd;
        SCOPED_TRACE(cd);
        MessageService::clear();
        elegirFila(grilla(w.get()), 1);
        ASSERT_EQ(w->planElegido(), cd);
        // One Yes for the confirmation and one for the existing-payments question. The third text
        // is the final notice.
        MessageService::queueAnswer(MsgAnswer::Yes);
        MessageService::queueAnswer(MsgAnswer::Yes);
        clic(w.get(), "Eliminar");
        EXPECT_EQ(textos(), QStringList({"¿Esta seguro que desea eliminar el Plan de Pagos asociado al Establecimiento?",
                                         "Existen pagos realizados para el plan seleccionado. Desea eliminar el plan "
                                         "completamente ?",
                                         "Se ha eliminado el Plan de Pago. Si se ha generado un saldo a favor debe "
                                         "verificarlo en el VEM"}));
        EXPECT_EQ(MessageService::shown().back().title, " TORVEN");
        for (const char* t : {"Plan", "Convenio", "Moratoria", "Pago", "BoletaPlan"}) {
            EXPECT_EQ(filas(t, cd), 0) << t;
            const QString tabla = t;
            // Under the other school, Convenio and Moratoria rows exist only where the table says
            // so, while Plan, Pago and BoletaPlan always hold one row.
            const bool tiene = tabla == "Convenio" ? planes[i].rangos : tabla == "Moratoria" ? planes[i].moratoria : true;
            EXPECT_EQ(filas(t, cd, otra), tiene ? 1 : 0) << t;
        }
        // Title row plus the plans left. For i = 0 with n = 6 that is 1 + 5 = 6 rows.
        EXPECT_EQ(grilla(w.get())->rowCount(), n - i);
    }
    EXPECT_FALSE(hijo<QPushButton>(w.get(), "Eliminar")->isEnabled());
    // With its last plan gone the list keeps its column titles.
    EXPECT_EQ(celdas(grilla(w.get())).value(0),
              " | Plan | Cant. Cuotas | Valor Cuota | Fec. Venc. 1º cuota | Valor Anticipo | Cod. Plan");
}

// Plan 21 has rows in every table, so a partial deletion would show in the dump.
TEST_F(PlanListTest, DeletingAsksAndANoOrAFailureChangesNothing)
{
    plan(21, 12, 0);
    moratoria(21, 1, 12, 10);
    convenio(21, 0, 0, 500);
    pagoConBoleta(21);
    // Snapshot of the stored rows that every refused or failed deletion must leave unchanged.
    const QStringList antes = volcado();
    auto w = abrirLista();

    // A No to the first question stops at once; a Yes then a No stops at the second. Both leave
    // the dump unchanged.
    MessageService::queueAnswer(MsgAnswer::No);
    clic(w.get(), "Eliminar");
    MessageService::queueAnswer(MsgAnswer::Yes);
    MessageService::queueAnswer(MsgAnswer::No);
    clic(w.get(), "Eliminar");
    EXPECT_EQ(volcado(), antes);

    // A failure at any statement of the deletion leaves both files as they were.
    int fallas = 0;
    // n grows until a run ends in the success notice. At most 12 runs are tried.
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        MessageService::clear();
        MessageService::queueAnswer(MsgAnswer::Yes);
        MessageService::queueAnswer(MsgAnswer::Yes);
        // Armed just before the click and disarmed right after it, so the injected failure stays
        // inside this one deletion.
        db().failAfter(n);
        clic(w.get(), "Eliminar");
        db().failAfter(-1);
        if (MessageService::lastText().startsWith("Se ha eliminado"))
            break;   // every statement of the deletion was made to fail once
        ++fallas;
        if (!MessageService::lastText().startsWith("ERROR: No se pudo eliminar"))
            continue;   // a look-up before the deletion failed
        EXPECT_EQ(volcado(), antes);
        EXPECT_TRUE(MessageService::lastText().startsWith(
            "ERROR: No se pudo eliminar el Plan de Pago; no se ha modificado ningún dato."));
        // After a rolled-back deletion, plan 21 is still the selected plan.
        EXPECT_EQ(w->planElegido(), 21);
    }
    // fallas counts every run that failed, look-up failures included, before the successful one.
    EXPECT_GE(fallas, 5);
    // The loop must end in a real deletion within the 12 runs.
    EXPECT_EQ(filas("Plan", 21), 0);
}

TEST_F(PlanListTest, ConvenioViewShowsThePlanAndItsRangesReadOnly)
{
    plan(1, 24, 0, QDate(2004, 5, 20));
    convenio(1, 1, 12, 1000);
    convenio(1, 13, 24, 1500.5);
    VerConvenio w;
    // cargar reports whether plan 1 was found. It runs before activar so the fields are filled
    // when the window is shown.
    ASSERT_TRUE(w.cargar(1));
    activar(&w);
    EXPECT_EQ(w.windowTitle(), "Ver convenio");
    EXPECT_EQ(hijo<QLineEdit>(&w, "PlanText")->text(), "Resolucion 1 - Cuota Fija");
    // The instalment value is shown as stored, "0", unlike the list's "0,00".
    EXPECT_EQ(hijo<QLineEdit>(&w, "valorCuota")->text(), "0");
    EXPECT_EQ(hijo<QLineEdit>(&w, "cantCuota")->text(), "24");
    // The date boxes are named with index suffixes 3, 4 and 6, holding the zero-padded day, the
    // month and the year.
    EXPECT_EQ(hijo<QLineEdit>(&w, "FechaVCuo1(3)")->text(), "20");
    EXPECT_EQ(hijo<QLineEdit>(&w, "FechaVCuo1(4)")->text(), "05");
    EXPECT_EQ(hijo<QLineEdit>(&w, "FechaVCuo1(6)")->text(), "2004");
    for (const char* c : {"PlanText", "valorCuota", "cantCuota", "FechaVCuo1(3)"})
        EXPECT_FALSE(hijo<QLineEdit>(&w, c)->isEnabled()) << c;
    auto* g = hijo<QTableWidget>(&w, "cuotasdb");
    EXPECT_EQ(celdas(g), QStringList({"1 | 12 | 1000,00", "13 | 24 | 1500,50"}));
    EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    // A double click and typed text on a value cell must leave every cell unchanged.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 2)).center());
    QTest::keyClicks(g, "9");
    EXPECT_EQ(celdas(g), QStringList({"1 | 12 | 1000,00", "13 | 24 | 1500,50"}));
    // After this button, the second range row is current.
    clic(&w, "Data_cuota(3)");
    EXPECT_EQ(g->currentRow(), 1);
}

TEST_F(PlanListTest, ConvenioViewOfAMissingPlanSaysSoInsteadOfOpening)
{
    int abiertas = 0;
    MessageService::queueWindow([&](QDialog*) { ++abiertas; return 0; });
    // This test inserts no plan, so plan "1" is missing and only the error text appears.
    VerConvenio::ShowWith("1");
    EXPECT_EQ(abiertas, 0);
    EXPECT_EQ(textos(), QStringList({"ERROR: El establecimiento no posee el plan seleccionado."}));
    MessageService::clear();
}

TEST_F(PlanListTest, MenuItemAndDeclarationsButtonAreEnabledByTheRegistration)
{
    // Registration is what enables both the menu item and the declarations button checked below.
    registerWindows();
    MenuPrincipal menu;
    menu.actualizarMenu();
    auto* item = menu.findChild<QAction*>("Crear_Plan");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    Pagos p;
    EXPECT_TRUE(hijo<QPushButton>(&p, "goPlanesPago")->isEnabled());
    // The button opens the list of the school.
    QString abierta;
    // The queued handler catches the dialog the button opens. Its object name must be "planes",
    // the list window.
    MessageService::queueWindow([&](QDialog* d) { abierta = d->objectName(); return 0; });
    clic(&p, "goPlanesPago");
    EXPECT_EQ(abierta, "planes");
}

TEST_F(PlanListTest, RangeReaderAndScratchList)
{
    // Inserted with the 0..0 row second. The reader still takes that row as the down payment and
    // leaves 1..24 as the only range.
    convenio(7, 1, 24, 1200);
    convenio(7, 0, 0, 5000);
    moratoria(17, 1, 12, 20);
    moratoria(17, 13, 24, 25);
    const RangosPlan r7 = LeerRangosPlan(unidad, 7);
    ASSERT_TRUE(r7.anticipo());
    EXPECT_EQ(r7.anticipo()->qtCuota, 5000);
    ASSERT_EQ(r7.rangos().size(), 1u);
    EXPECT_EQ(r7.rangos()[0].nuMax, 24);
    const RangosPlan r17 = LeerRangosPlan(unidad, 17);
    ASSERT_EQ(r17.moratoria.size(), 2u);
    // Of the two moratoria rows, moratoriaActual is the 13..24 one.
    EXPECT_EQ(r17.moratoriaActual()->cuotaDesde, 13);
    EXPECT_FALSE(r17.anticipo());

    using namespace AuxiliarConvenio;
    // The stored amount is 1500.5. Listar orders by nuMin, and the duplicate 13..24 range is kept,
    // so Eliminar(13, 24) removes both and returns 2.
    Agregar(13, 24, 1500.504);
    Agregar(1, 12, 1000);
    Agregar(13, 24, 99);
    auto l = Listar();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].nuMin, 1);
    EXPECT_DOUBLE_EQ(l[1].qtCuota, 1500.5);
    EXPECT_EQ(Eliminar(13, 24), 2);
    EXPECT_EQ(Listar().size(), 1u);
    Vaciar();
    EXPECT_TRUE(Listar().empty());

    // Trace for 12 instalments: 1-3, 4-10, 11-12 chain to 12 and are Completa. Ending at 10 gives
    // MaximoDistinto, a gap (3 to 5) or an overlap (1-12 then 4-12) gives Discontinua, and no
    // range or a start at 2 gives SinMinimoUno.
    const struct {
        std::vector<std::pair<int, int>> rangos;
        int cuotas;
        Cadena esperado;
    } casos[] = {
        {{{1, 3}, {4, 10}, {11, 12}}, 12, Cadena::Completa},
        {{{1, 3}, {5, 12}}, 12, Cadena::Discontinua},
        {{{1, 3}, {4, 10}}, 12, Cadena::MaximoDistinto},
        {{{2, 12}}, 12, Cadena::SinMinimoUno},
        {{}, 12, Cadena::SinMinimoUno},
        {{{1, 12}, {4, 12}}, 12, Cadena::Discontinua},
    };
    for (const auto& c : casos) {
        std::vector<RangoAuxiliar> v;
        for (auto [a, b] : c.rangos)
            v.push_back({0, a, b, 100});
        EXPECT_EQ(VerificarCadena(v, c.cuotas), c.esperado);
    }
}

}  // namespace
