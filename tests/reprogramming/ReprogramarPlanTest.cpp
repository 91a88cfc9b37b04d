// The plan rectification window driven as a user drives it: what each plan
// family shows when it opens, the convenio range editor, the moratorium
// range button and "Deshacer", the count check, the check boxes, the
// adhesion date, and the road from the plan list.
#include <QLabel>
#include <QPushButton>

#include "RectificacionFixture.h"
#include "app/Wiring.h"
#include "plans/planes.h"
#include "shell/Manual.h"
#include "shell/ProgramState.h"
#include "VisorManual.h"

using namespace torven;
using namespace torven::test;

namespace {

class ReprogramarPlanTest : public RectificacionTest {};

// Each case starts from empty Plan, Convenio and Moratoria tables, writes one plan, opens the
// window for its code and mode, then checks the caption, the holder name, the plan description,
// region visibility, box texts, enabled and disabled controls, both check boxes, the moratorium
// grid and, for moratorium codes, the mode captions.
TEST_F(ReprogramarPlanTest, EachPlanFamilyOpensWithItsStoredValues)
{
    // The cd code feeds abrir, GetDsPlan and EsMoratoria. The reprogramar flag chooses the mode.
    // Each textos entry is split at '=' into a box name and its expected text.
    struct Caso {
        const char* caso;
        // The lambda gets the fixture itself, so it can call members such as grabar and
        // moratoriaPlan without a capture.
        std::function<void(ReprogramarPlanTest&)> escribir;
        int cd;
        bool reprogramar;
        QString titulo;
        QStringList visibles;     // regions shown
        QStringList textos;       // "box=text"
        QStringList habilitados;  // enabled controls
        QStringList inhabilitados;
        QStringList marcadas;     // ticked check boxes
        // Rows are compared with their key stripped. An empty list means the grid is not looked
        // at.
        QStringList grilla;       // moratorium grid rows after the titles
    };
    // The plan C case expects the rectification caption even though it opens in reprogramming
    // mode.
    const QString rect = "Rectificación de Planes", reprog = "Reprogramación de Planes";
    const Caso casos[] = {
        {"convenio",
         [](auto& t) {
             // Two stored ranges, 1-12 at 1500 and 13-24 at 1234.5. The editor boxes show the
             // first of them, as min=1, max=12 and 1500,00.
             t.grabar(valores(1, "24", "0", "20/05/2021"), {{0, 1, 12, 1500}, {0, 13, 24, 1234.5}});
             // A scratch entry that belongs to no range of plan 1. The check after the loop proves
             // that opening plan 1 does not list it.
             AuxiliarConvenio::Agregar(1, 3, 99);   // left by an earlier window: not this plan's
         },
         1, false, rect, {"frmcuota"}, {"cantCuota=24", "valorCuota=0", "min=1", "max=12", "valorcuotaconv=1500,00"},
         {"FechaVCuo1(0)", "EditarConv"}, {"valorCuota", "Contado", "Anticipo", "TextAnticipo", "min", "max"}, {}, {}},
        {"fixed instalments",
         [](auto& t) { t.grabar(valores(2, "10", "250,25", "01/01/2020")); },
         2, false, rect, {}, {"cantCuota=10", "valorCuota=250,25", "FechaVCuo1(0)=17", "FechaVCuo1(2)=2002"},
         {"valorCuota"}, {"FechaVCuo1(0)", "Contado", "TextAnticipo"}, {}, {}},
        {"code 6 with down payment",
         [](auto& t) {
             // The down payment is stored as "300" and shown with two decimals and a comma, as
             // 300,00.
             ValoresPlan v = valores(6, "24", "150", "20/05/2021");
             v.anticipo = true;
             v.textAnticipo = "300";
             t.grabar(v);
         },
         6, false, rect, {}, {"cantCuota=24", "valorCuota=150,00", "TextAnticipo=300,00", "FechaVCuo1(0)=20"},
         {"valorCuota", "TextAnticipo", "FechaVCuo1(0)", "Contado", "Anticipo"}, {}, {"Anticipo"}, {}},
        {"code 7 with down payment",
         [](auto& t) {
             ValoresPlan v = valores(7, "24", "150", "20/03/2007");
             v.anticipo = true;
             v.textAnticipo = "300";
             t.grabar(v);
         },
         7, false, rect, {}, {"valorCuota=150,00", "TextAnticipo=300,00"}, {"valorCuota"}, {"FechaVCuo1(0)"}, {"Anticipo"},
         {}},
        {"code 7 paid at once",
         [](auto& t) {
             // A cash plan stores a count of 0 with an empty value. The window shows "-" in
             // valorCuota and leaves count and value locked.
             ValoresPlan v = valores(7, "0", "", "");
             v.contado = true;
             v.textAnticipo = "9000";
             t.grabar(v);
         },
         7, false, rect, {}, {"cantCuota=0", "valorCuota=-", "TextAnticipo=9000,00", "FechaVCuo1(2)=2023"},
         {"TextAnticipo"}, {"cantCuota", "valorCuota", "FechaVCuo1(0)"}, {"Contado"}, {}},
        {"moratorium reprogrammed once, rectified",
         [](auto& t) {
             // The stored plan has one range, which the grid shows as 1 to 12 at 20,00.
             // insertRango then adds a second range, 13 to 60 at 30.
             t.grabar(t.moratoriaPlan(18, "60", 12, "20"));
             // The boxes must show this last range: desde 013, hasta 060, 30,00, cargos 14, and
             // day 15 taken from the 15/03/2021 date. Its reprogramming date 01/06/2022 appears
             // only in the grid.
             insertRango(t.unidad, 18, 13, 60, 30, QDate(2021, 3, 15), 2, 14, QDate(2022, 6, 1));
         },
         18, false, rect, {"frm_moratoria_var", "frm2", "frm_FAdhesion"},
         {"cantCuota=60", "msk_porcentaje=30,00", "msk_cuota_desde_moratoria_var=013",
          "msk_cuota_hasta_moratoria_var=060", "cargosPromedio=14", "FechaAd(0)=15", "valorCuota=0"},
         {"cantCuota", "msk_porcentaje", "cmd_agrega_cuota"},
         {"valorCuota", "cmd_elimina_cuota", "msk_cuota_desde_moratoria_var", "FechaAd(0)", "FechaVCuo1(0)"}, {},
         {" | 1 | 12 | 20,00 | 12 | ", " | 13 | 60 | 30,00 | 14 | 01/06/2022"}},
        {"moratorium reprogramming",
         [](auto& t) { t.grabar(t.moratoriaPlan(17, "12", 12, "25")); },
         17, true, reprog, {"frm_moratoria_var", "frm2", "frm_FReprog"},
         {"cantCuota=12", "msk_porcentaje=25,00", "FechaReprog(0)="}, {"FechaReprog(0)", "cantCuota"}, {}, {},
         {" | 1 | 12 | 25,00 | 12 | "}},
        {"cash moratorium, rectified",
         [](auto& t) { t.grabar(t.moratoriaPlan(18, "1", 1, "CONTADO", "1500")); },
         18, false, rect, {"frm_moratoria_var"}, {"valorCuota=1500,00", "msk_porcentaje=CONTADO", "cantCuota=1"},
         {"valorCuota"}, {"cantCuota", "msk_porcentaje"}, {"Contado"}, {" | 1 | 1 | CONTADO | 12 | "}},
        {"cash moratorium, reprogrammed",
         [](auto& t) { t.grabar(t.moratoriaPlan(18, "1", 1, "CONTADO", "1500")); },
         18, true, reprog, {"frm_FReprog"}, {"valorCuota=0", "msk_porcentaje=CONTADO"}, {"cantCuota"},
         {"valorCuota"}, {}, {" | 1 | 1 | CONTADO | 12 | "}},
        {"moratorium with down payment",
         [](auto& t) {
             ValoresPlan v = t.moratoriaPlan(21, "24", 24, "15");
             v.textAnticipo = "2000";
             t.grabar(v);
         },
         21, false, rect, {"frm_moratoria_var"}, {"TextAnticipo=2000,00", "msk_porcentaje=15,00"},
         {"TextAnticipo", "Anticipo"}, {}, {"Anticipo"}, {" | 1 | 24 | 15,00 | 12 | "}},
        {"plan C: the mode changes no caption",
         [](auto& t) { t.grabar(valores(22, "12", "3500", "20/04/2021", "15/03/2021")); },
         22, true, rect, {"frm_FAdhesion"}, {"cantCuota=12", "valorCuota=3500,00", "FechaAd(0)=15", "FechaAd(2)=2021"},
         {"Contado", "cantCuota"}, {"Anticipo", "TextAnticipo", "FechaAd(0)", "FechaVCuo1(0)"}, {}, {}},
        {"class 4 with down payment",
         [](auto& t) {
             ValoresPlan v = valores(33, "24", "500", "20/05/2016", "15/04/2016");
             v.anticipo = true;
             v.textAnticipo = "800";
             t.grabar(v);
         },
         33, false, rect, {"frm_FAdhesion"},
         {"cantCuota=24", "valorCuota=500,00", "TextAnticipo=800,00", "FechaAd(0)=15", "FechaVCuo1(1)=05"},
         {"FechaAd(0)", "FechaVCuo1(0)", "valorCuota", "Contado", "Anticipo"}, {}, {"Anticipo"}, {}},
        {"class 4 paid at once",
         [](auto& t) {
             ValoresPlan v = valores(35, "0", "", "30/04/2016", "15/04/2016");
             v.contado = true;
             v.textAnticipo = "5000";
             t.grabar(v);
         },
         35, false, rect, {"frm_FAdhesion"}, {"cantCuota=0", "valorCuota=-", "TextAnticipo=5000,00"},
         {"TextAnticipo", "FechaVCuo1(0)"}, {"cantCuota", "valorCuota"}, {"Contado"}, {}},
    };
    // Every region is looked up. Only listed regions are required to be visible, and frmcuota and
    // frm_FReprog are also required to be hidden when they are not listed.
    const QStringList regiones = {"frmcuota", "frm_moratoria_var", "frm2", "frm_FAdhesion", "frm_FReprog"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case clears the three tables so that rows from the previous case cannot change what
        // the window loads.
        db().exec("DELETE FROM Plan");
        db().exec("DELETE FROM Convenio");
        db().exec("DELETE FROM Moratoria");
        c.escribir(*this);
        abrir(c.cd, c.reprogramar);
        EXPECT_EQ(w->windowTitle(), c.titulo);
        // The holder name comes from the fixture's data. It is trimmed because the label may carry
        // padding.
        EXPECT_EQ(hijo<QLabel>(w.get(), "NombreText")->text().trimmed(), "ESCUELA SAN MARTIN");
        // GetDsPlan takes a qint16, which is why the int code is cast.
        EXPECT_EQ(texto("PlanText"), GetDsPlan(static_cast<qint16>(c.cd)));
        for (const QString& r : regiones) {
            const bool visible = control(r.toLatin1())->isVisible();
            // For example, frm2 is checked only in the cases that list it. A case that does not
            // list it says nothing about whether it is hidden.
            if (c.visibles.contains(r) || r == "frmcuota" || r == "frm_FReprog") {
                EXPECT_EQ(visible, c.visibles.contains(r)) << r.toStdString();
            }
        }
        for (const QString& t : c.textos) {
            // An entry such as "FechaReprog(0)=" splits into the name and an empty string, so the
            // box must be empty.
            const auto p = t.split('=');
            EXPECT_EQ(texto(p[0].toLatin1()), p[1]) << p[0].toStdString();
        }
        for (const QString& n : c.habilitados)
            EXPECT_TRUE(control(n.toLatin1())->isEnabled()) << n.toStdString();
        for (const QString& n : c.inhabilitados)
            EXPECT_FALSE(control(n.toLatin1())->isEnabled()) << n.toStdString();
        // Both boxes are checked in every case. A box missing from marcadas must be unticked.
        for (const char* n : {"Contado", "Anticipo"})
            EXPECT_EQ(casilla(n)->isChecked(), c.marcadas.contains(n)) << n;
        if (!c.grilla.isEmpty()) {
            // The first row is the header. The rows after it begin with idRango, which the
            // database assigns, so only the text from the first " | " onward is compared.
            QStringList g = grillaMoratoria();
            EXPECT_EQ(g.takeFirst(), "idRango | Cuota desde | Cuota hasta | % Cuota | Prom. Cargos | Reprogramación");
            QStringList sinClave;
            for (const QString& f : g)
                sinClave << f.mid(f.indexOf(" | "));
            EXPECT_EQ(sinClave, c.grilla);
        }
        // Only moratorium plans change the range button and the situation label with the mode.
        if (EsMoratoria(c.cd)) {
            EXPECT_EQ(hijo<QPushButton>(w.get(), "cmd_agrega_cuota")->text(),
                      c.reprogramar ? "Reprogramar" : "Rectificar");
            EXPECT_EQ(hijo<QLabel>(w.get(), "lbl_SituacionAdhesion")->text(),
                      c.reprogramar ? "Situación a la Reprogramación" : "Situación a la Adhesion");
        }
        // Opening the window must raise no message box in any family.
        EXPECT_TRUE(MessageService::shown().empty());
    }
    // The convenio's ranges are the only ones in the scratch list.
    db().exec("DELETE FROM Plan");
    // Moratoria is left as it is, because the convenio plan does not read it.
    db().exec("DELETE FROM Convenio");
    grabar(valores(1, "24", "0", "20/05/2021"), {{0, 1, 12, 1500}, {0, 13, 24, 1234.5}});
    AuxiliarConvenio::Agregar(1, 3, 99);
    abrir(1);
    // The scratch list writes decimals with a dot, while the cuotasdb grid shows two decimals with
    // a comma. Both contain only plan 1's two ranges, not the stray entry.
    EXPECT_EQ(auxiliar(), QStringList({"1-12 1500", "13-24 1234.5"}));
    EXPECT_EQ(celdas(hijo<QTableWidget>(w.get(), "cuotasdb")), QStringList({"1 | 12 | 1500,00", "13 | 24 | 1234,50"}));
}

// Every test starts from convenio plan 1 with two ranges, 1-6 at 1500 and 7-12 at 1500.5, already
// open, and with a snapshot of the database taken before opening.
class EditorConvenioTest : public ReprogramarPlanTest {
protected:
    void SetUp() override
    {
        ReprogramarPlanTest::SetUp();
        grabar(valores(1, "12", "0", "20/05/2021"), {{0, 1, 6, 1500}, {0, 7, 12, 1500.5}});
        // The snapshot is taken before abrir, so anything that opening or editing writes to the
        // database would show up when it is compared later.
        antes = volcado();
        abrir(1);
    }
    // Rows are counted from 0, so row 1 is the 7-12 range.
    void elegir(int fila) { elegirFila(hijo<QTableWidget>(w.get(), "cuotasdb"), fila); }
    // "Editar", the three boxes typed, "Rectificar".
    void rectificar(const QString& min, const QString& max, const QString& valor)
    {
        // Without "Editar" the boxes stay locked, and the typed text would not reach them.
        clic(w.get(), "EditarConv");
        teclear("min", min);
        teclear("max", max);
        teclear("valorcuotaconv", valor);
        clic(w.get(), "rectificarConv");
    }
    // The database dump taken before the window opened.
    // RectifyingAndDeletingChangeOnlyTheScratchList compares against it after "Volver".
    QStringList antes;
};

TEST_F(EditorConvenioTest, ChoosingARangeShowsItLockedUntilEditar)
{
    elegir(1);
    EXPECT_EQ(QStringList({texto("min"), texto("max"), texto("valorcuotaconv")}),
              QStringList({"7", "12", "1500,50"}));
    EXPECT_FALSE(caja("min")->isEnabled());
    clic(w.get(), "EditarConv");
    for (const char* n : {"min", "max", "valorcuotaconv"})
        EXPECT_TRUE(caja(n)->isEnabled()) << n;
    // Choosing another row drops what was typed.
    teclear("max", "11");
    // Choosing row 0 reloads its stored values, so the 11 typed into the unlocked max box is
    // replaced by 6, and the box is locked again.
    elegir(0);
    EXPECT_EQ(texto("max"), "6");
    EXPECT_FALSE(caja("max")->isEnabled());
}

TEST_F(EditorConvenioTest, RefusalsLeaveTheListAsItWas)
{
    // Each case breaks one rule. An empty min is incomplete. Equal min and max of 10 are a bad
    // range. A max of 13 is refused on this 12-instalment plan. A lone "," is not a number.
    const struct {
        QString min, max, valor, mensaje;
    } casos[] = {
        {"", "12", "1500", TextosConvenio::Incompleto},
        {"10", "10", "1500", TextosConvenio::RangoMal},
        {"7", "13", "1500", TextosConvenio::MaximoMal},
        {"7", "12", ",", TextosConvenio::ValorNoNumero},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        // Messages are cleared per case, so the single-message assertion counts only this refusal.
        MessageService::clear();
        // Row 1 is chosen again each time, so every attempt starts from the stored 7-12 range.
        elegir(1);
        rectificar(c.min, c.max, c.valor);
        ASSERT_EQ(MessageService::shown().size(), 1u);
        EXPECT_EQ(MessageService::shown()[0].text, c.mensaje);
        EXPECT_EQ(MessageService::shown()[0].title, "TORVEN");
        EXPECT_EQ(MessageService::shown()[0].icon, MsgIcon::Critical);
        // A refusal must leave the scratch list exactly as it was loaded.
        EXPECT_EQ(auxiliar(), QStringList({"1-6 1500", "7-12 1500.5"}));
    }
}

TEST_F(EditorConvenioTest, RectifyingAndDeletingChangeOnlyTheScratchList)
{
    elegir(1);
    // The value is typed with a comma and stored in the scratch list as 1600.25.
    rectificar("7", "12", "1600,25");
    EXPECT_EQ(textos(), QStringList({TextosConvenio::Rectificado}));
    EXPECT_EQ(auxiliar(), QStringList({"1-6 1500", "7-12 1600.25"}));
    // The list is shown again from its first range, locked.
    EXPECT_EQ(texto("min"), "1");
    EXPECT_FALSE(caja("min")->isEnabled());

    // "Rectificar" without "Editar" writes the range back as it is.
    MessageService::clear();
    // The boxes now hold the first range, 1-6 at 1500, so writing it back leaves both entries as
    // they were.
    clic(w.get(), "rectificarConv");
    EXPECT_EQ(textos(), QStringList({TextosConvenio::Rectificado}));
    EXPECT_EQ(auxiliar(), QStringList({"1-6 1500", "7-12 1600.25"}));

    MessageService::clear();
    elegir(1);
    // This deletes the chosen 7-12 range from the scratch list only.
    clic(w.get(), "eliminarConv");
    EXPECT_EQ(textos(), QStringList({TextosConvenio::Eliminado}));
    EXPECT_EQ(auxiliar(), QStringList({"1-6 1500"}));

    // "Volver" drops the edits: Convenio as it was, the scratch list empty.
    clic(w.get(), "Salir");
    EXPECT_FALSE(w->isVisible());
    // "Salir" rejects the dialog. Closing also empties the scratch list, and the database dump
    // must equal the one taken in SetUp.
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_TRUE(auxiliar().isEmpty());
    QStringList despues = volcado();
    EXPECT_EQ(despues, antes);
}

// A recorded payment on plan 1 makes any value change warn before "Rectificado". The cases run in
// sequence, each from the state the previous one left behind.
TEST_F(EditorConvenioTest, AChangedValueOnAPlanWithPaymentsIsWarnedOnce)
{
    // A payment for instalment 1 of plan 1, so that changing a range's value triggers the increase
    // and decrease warnings.
    insertPago(unidad, 1, 1, QDate(2021, 6, 1), 1500, "G");
    const struct {
        int fila;
        QString valor;
        QStringList mensajes;
    } casos[] = {
        {0, "1600", {TextosConvenio::Aumento, TextosConvenio::Rectificado}},
        {0, "1400", {TextosConvenio::Disminucion, TextosConvenio::Rectificado}},
        {0, "1400", {TextosConvenio::Rectificado}},
        // A stored 1500,50 left as it is has not changed.
        {1, "1500,5", {TextosConvenio::Rectificado}},
    };
    for (const auto& c : casos) {
        MessageService::clear();
        elegir(c.fila);
        // Min and max are retyped as shown, so only the value can differ from the stored range.
        rectificar(texto("min"), texto("max"), c.valor);
        EXPECT_EQ(textos(), c.mensajes) << c.valor.toStdString();
    }
}

// --- the moratorium ranges ------------------------------------------------------

TEST_F(ReprogramarPlanTest, RangeButtonRectifiesTheCurrentRangeAndDeshacerUndoesIt)
{
    grabar(moratoriaPlan(18, "12", 12, "20"));
    abrir(18);
    teclear("cantCuota", "24");
    // Leaving the count box sets the range's upper bound, padded to three digits: 24 becomes
    // "024".
    salir();
    EXPECT_EQ(texto("msk_cuota_hasta_moratoria_var"), "024");
    teclear("msk_porcentaje", "25");
    teclear("cargosPromedio", "14");
    clic(w.get(), "cmd_agrega_cuota");
    EXPECT_TRUE(MessageService::shown().empty()) << textos().join("\n").toStdString();
    // mid(1) skips the header. The rectified row keeps the key that LeerRangosPlan reads for the
    // plan's first stored range.
    EXPECT_EQ(grillaMoratoria().mid(1), QStringList({QString::number(LeerRangosPlan(unidad, 18).moratoria[0].idRango) +
                                                     " | 1 | 24 | 25,00 | 14 | "}));
    // Once the range is rectified, only "Deshacer" stays usable, and the count box is locked.
    EXPECT_TRUE(control("cmd_elimina_cuota")->isEnabled());
    EXPECT_FALSE(control("cmd_agrega_cuota")->isEnabled());
    EXPECT_FALSE(control("cantCuota")->isEnabled());
    // The window's values carry the new percentage as formatted text, "25,00", not as a number.
    EXPECT_EQ(w->valores().rangos.size(), 1u);
    EXPECT_EQ(w->valores().rangos[0].porcentaje, "25,00");

    // "Deshacer" brings back the stored range, 1-12 at 20,00, the count of 12, and the earlier
    // enabled states.
    clic(w.get(), "cmd_elimina_cuota");
    const QStringList g = grillaMoratoria();
    ASSERT_EQ(g.size(), 2);
    // The grid and the box read the percentage alike.
    EXPECT_TRUE(g[1].endsWith(" | 1 | 12 | 20,00 | 12 | ")) << g[1].toStdString();
    EXPECT_EQ(texto("msk_porcentaje"), "20,00");
    EXPECT_EQ(texto("cantCuota"), "12");
    EXPECT_TRUE(control("cmd_agrega_cuota")->isEnabled());
    EXPECT_FALSE(control("cmd_elimina_cuota")->isEnabled());
    EXPECT_TRUE(control("cantCuota")->isEnabled());
}

TEST_F(ReprogramarPlanTest, ReprogrammingAppendsARangeFromTheReprogrammingDate)
{
    grabar(moratoriaPlan(17, "12", 12, "20"));
    abrir(17, true);
    teclear("cantCuota", "12");
    salir();
    // With a stored range ending at 12, a reprogramming count must reach at least 13. Typing 12 is
    // refused and raises the validation flag.
    EXPECT_EQ(textos(), QStringList({TextosCantidad::MinimoRequerido(13)}));
    EXPECT_TRUE(w->hayErrorValidacion());

    MessageService::clear();
    teclear("cantCuota", "36");
    salir();
    // The new range starts right after the stored one, at 13, and ends at the typed count of 36.
    EXPECT_EQ(texto("msk_cuota_desde_moratoria_var"), "013");
    EXPECT_EQ(texto("msk_cuota_hasta_moratoria_var"), "036");
    teclear("msk_porcentaje", "30");
    // The adhesion day is refused, the next day taken.
    for (const QString& dia : {QString("15"), QString("16")}) {
        teclear("FechaReprog(0)", dia);
        teclear("FechaReprog(1)", "03");
        teclear("FechaReprog(2)", "2021");
        clic(w.get(), "cmd_agrega_cuota");
    }
    EXPECT_EQ(textos(), QStringList({"ATENCION: La fecha de reprogramación del Plan Resolucion 07/2011 debe ser "
                                     "superior a la Fecha de Adhesion al Plan."}));
    const QStringList g = grillaMoratoria();
    ASSERT_EQ(g.size(), 3);
    // The stored range and the new one show their percentages in one form.
    EXPECT_TRUE(g[1].endsWith(" | 1 | 12 | 20,00 | 12 | ")) << g[1].toStdString();
    // The new row has key 0 and carries the reprogramming date just typed.
    EXPECT_EQ(g[2], "0 | 13 | 36 | 30,00 | 12 | 16/03/2021");
}

TEST_F(ReprogramarPlanTest, CountCheckOnLeavingTheBox)
{
    grabar(moratoriaPlan(19, "12", 12, "20"));
    // A payment on instalment 10 of plan 19. With it, a count of 10 is refused with
    // PagosPosteriores, while 11 passes.
    insertPago(unidad, 19, 10, QDate(2021, 6, 1), 50, "C");
    abrir(19);
    const struct {
        QString cuenta, mensaje;
        bool bandera;
        QString hasta;
    } casos[] = {
        {"181", TextosCantidad::Maximo(180), false, "012"},
        {"10", TextosCantidad::PagosPosteriores, true, "012"},
        {"X", TextosCantidad::NoNumerica, false, "012"},
        {"11", "", false, "011"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cuenta.toStdString());
        MessageService::clear();
        // The flag is reset per case, so each case sees only its own result. The too-large and
        // non-numeric counts leave it false.
        w->setHayErrorValidacion(false);
        teclear("cantCuota", c.cuenta);
        salir();
        EXPECT_EQ(textos(), c.mensaje.isEmpty() ? QStringList() : QStringList({c.mensaje}));
        EXPECT_EQ(w->hayErrorValidacion(), c.bandera);
        // A refused count keeps the upper bound at 012. The accepted count of 11 moves it to 011.
        EXPECT_EQ(texto("msk_cuota_hasta_moratoria_var"), c.hasta);
    }
    // Enter on an empty count says so.
    MessageService::clear();
    // The third argument of teclear presses Enter here, instead of leaving the box.
    teclear("cantCuota", "", true);
    EXPECT_EQ(textos().value(0), TextosCantidad::Vacia);
}

// Each case breaks at most one of percentage, count, cargos and down payment, with the others
// valid, so only the first failing check reports. A count above 60 reports without setting the
// flag.
TEST_F(ReprogramarPlanTest, ChainOfMoratoriumChecksStopsAtTheFirstFailure)
{
    grabar(moratoriaPlan(21, "24", 24, "15"));
    abrir(21);
    const struct {
        QString pct, cuenta, cargos, anticipo;
        QStringList mensajes;
        bool bandera;
    } casos[] = {
        {"9", "24", "12", "100", {"ERROR: El valor del porcentaje que aplicará al valor de la cuota de la moratoria "
                                  "debe ser igual o superior al 10 % del valor de la cuota. "}, true},
        {"15", "61", "12", "100", {TextosCantidad::Maximo(60)}, false},
        {"15", "24", "", "100", {"ERROR: Verifique la Cantidad de Cargos Promedio a la fecha de adhesion para el Plan "
                                 "Resolucion 5/15 - Plan B"}, true},
        {"15", "24", "12", "0", {"ERROR: El importe para el anticipo de la Resolucion 05/15, Plan B debe ser mayor a 0."},
         true},
        {"15", "24", "12", "100", {}, false},
    };
    for (const auto& c : casos) {
        // setText writes the boxes without the handlers that run when a box is typed or left, so
        // only the direct call below validates them.
        caja("msk_porcentaje")->setText(c.pct);
        caja("cantCuota")->setText(c.cuenta);
        caja("cargosPromedio")->setText(c.cargos);
        caja("TextAnticipo")->setText(c.anticipo);
        MessageService::clear();
        w->Evaluar_Moratoria_de_Porcentaje_Variable();
        EXPECT_EQ(textos(), c.mensajes);
        EXPECT_EQ(w->hayErrorValidacion(), c.bandera);
    }
}

// --- check boxes, keys and dates ---------------------------------------------------

TEST_F(ReprogramarPlanTest, ClassFourCheckBoxesReactToTheUserOnly)
{
    ValoresPlan v = valores(33, "24", "500", "20/05/2016", "15/04/2016");
    v.anticipo = true;
    v.textAnticipo = "800";
    grabar(v);
    abrir(33);
    // The load ticked "Anticipo" itself: nothing was emptied.
    EXPECT_EQ(texto("valorCuota"), "500,00");

    // A user click on "Contado" unticks "Anticipo", empties four boxes and locks three of them.
    QTest::mouseClick(casilla("Contado"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(casilla("Contado")->isChecked());
    EXPECT_FALSE(casilla("Anticipo")->isChecked());
    for (const char* n : {"TextAnticipo", "valorCuota", "cantCuota", "FechaVCuo1(0)"})
        EXPECT_EQ(texto(n), "") << n;
    for (const char* n : {"valorCuota", "cantCuota", "FechaVCuo1(0)"})
        EXPECT_FALSE(caja(n)->isEnabled()) << n;

    // The keyboard counts as the user: Space on "Anticipo" unticks "Contado"
    // and opens the fields again.
    casilla("Anticipo")->setFocus();
    // Space on the focused box toggles it as a click would, and the handler reverses what
    // "Contado" did.
    QTest::keyClick(casilla("Anticipo"), Qt::Key_Space);
    EXPECT_TRUE(casilla("Anticipo")->isChecked());
    EXPECT_FALSE(casilla("Contado")->isChecked());
    for (const char* n : {"TextAnticipo", "valorCuota", "cantCuota", "FechaVCuo1(0)"})
        EXPECT_TRUE(caja(n)->isEnabled()) << n;

    // A count of 24 with a down payment proposes the 20th of the month after the adhesion.
    teclear("TextAnticipo", "800");
    teclear("cantCuota", "24");
    salir();
    // Adhesion on 15/04/2016 with a down payment gives a first due date of 20/05/2016.
    EXPECT_EQ(fecha("FechaVCuo1"), "20/05/2016");
    // 6 instalments take no down payment.
    teclear("cantCuota", "6");
    salir();
    // A count of 6 is refused for a down payment, and the first due date is emptied. fecha joins
    // the three boxes with '/', which yields "//".
    EXPECT_EQ(textos(), QStringList({"Atención: El plan seleccionado junto a la cantidad de cuotas (entre 2 y 12) "
                                     "especificada no requiere pago de Anticipo."}));
    EXPECT_EQ(fecha("FechaVCuo1"), "//");
}

// A count of 1 makes a class-4 plan cash and empties its down payment; the
// cash amount typed next stays when the count is left again unchanged
// (Enter in the adhesion year brings the cursor back to it), and the plan
// is rectified as cash.
TEST_F(ReprogramarPlanTest, AClassFourCountOfOneLeftAgainKeepsTheCashAmount)
{
    // An Indice row for the adhesion date. Without one, the adhesion date is refused, as
    // AdhesionDateEnterDerivesTheFirstDueDate shows for day 14.
    setIndice(QDate(2016, 4, 15), 1.5);
    ValoresPlan v = valores(33, "24", "500", "20/05/2016", "15/04/2016");
    v.anticipo = true;
    v.textAnticipo = "800";
    grabar(v);
    abrir(33);
    MessageService::clear();
    // A count of 1 ticks "Contado" and empties the down payment box.
    teclear("cantCuota", "1");
    salir();
    ASSERT_TRUE(casilla("Contado")->isChecked());
    ASSERT_EQ(texto("TextAnticipo"), "");
    teclear("TextAnticipo", "9000", true);
    // Enter in the year box returns the focus to the count, which is then left without being
    // changed.
    teclear("FechaAd(2)", "2016", true);
    ASSERT_EQ(foco(), "cantCuota");
    salir();
    EXPECT_TRUE(casilla("Contado")->isChecked());
    EXPECT_EQ(texto("TextAnticipo"), "9000");
    EXPECT_EQ(fecha("FechaVCuo1"), "30/04/2016");
    clic(w.get(), "Confirmar");
    EXPECT_EQ(textos(), QStringList{" El Plan fue rectificado correctamente. "});
    // The stored row is written as cash with the typed amount of 9000, the derived due date and
    // the adhesion date.
    EXPECT_EQ(filasPlan(), QStringList{"Plan 33 0 9000 2016-04-30 2016-04-15"});
}

// A class-4 count its check took is checked again when it is left unchanged
// after something the check reads has changed: the first due date follows
// an adhesion date left with Tab, an emptied down payment is told about.
TEST_F(ReprogramarPlanTest, AClassFourCountLeftAgainIsCheckedWhenWhatItReadsChanged)
{
    // Each case changes one box the count check reads, then leaves the count unchanged. The check
    // must run again and recompute the due date or report the missing down payment.
    const struct {
        const char* caso;
        const char* caja;
        QString nuevo;
        QString vencimiento;
        QStringList mensajes;
    } casos[] = {
        {"adhesion month", "FechaAd(1)", "06", "20/07/2016", {}},
        {"adhesion year", "FechaAd(2)", "2017", "19/05/2017", {}},
        {"down payment emptied", "TextAnticipo", "", "//",
         {"Atención: El plan seleccionado junto a la cantidad de cuotas (superior a 12) especificada requiere pago de "
          "Anticipo."}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Moratoria is not cleared, because code 33 reads only Plan and Convenio.
        db().exec("DELETE FROM Plan");
        db().exec("DELETE FROM Convenio");
        ValoresPlan v = valores(33, "24", "500", "20/05/2016", "15/04/2016");
        v.anticipo = true;
        v.textAnticipo = "800";
        grabar(v);
        abrir(33);
        teclear("cantCuota", "24");
        salir();
        // This is the starting due date each case departs from: the 20th of the month after the
        // 15/04/2016 adhesion.
        ASSERT_EQ(fecha("FechaVCuo1"), "20/05/2016");
        MessageService::clear();
        teclear(c.caja, c.nuevo);
        salir();
        // Back to the count with the mouse, and out of it with Tab, unchanged.
        QTest::mouseClick(caja("cantCuota"), Qt::LeftButton);
        ASSERT_EQ(foco(), "cantCuota");
        salir();
        EXPECT_EQ(textos(), c.mensajes);
        EXPECT_EQ(fecha("FechaVCuo1"), c.vencimiento);
    }
}

TEST_F(ReprogramarPlanTest, MoratoriumContadoMakesACashRange)
{
    grabar(moratoriaPlan(18, "12", 12, "20"));
    abrir(18);
    // On a moratorium, "Contado" turns the plan into one cash range: count 1 and percentage
    // CONTADO, both locked, with the value open.
    QTest::mouseClick(casilla("Contado"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(texto("cantCuota"), "1");
    EXPECT_FALSE(caja("cantCuota")->isEnabled());
    EXPECT_EQ(texto("msk_porcentaje"), "CONTADO");
    EXPECT_FALSE(caja("msk_porcentaje")->isEnabled());
    EXPECT_TRUE(caja("valorCuota")->isEnabled());
    EXPECT_TRUE(control("cmd_agrega_cuota")->isEnabled());
    // Unticking reverses this: the count is emptied and opened, and the value goes back to 0 and
    // is locked along with the range button.
    QTest::mouseClick(casilla("Contado"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(texto("cantCuota"), "");
    EXPECT_TRUE(caja("cantCuota")->isEnabled());
    EXPECT_EQ(texto("valorCuota"), "0");
    EXPECT_FALSE(caja("valorCuota")->isEnabled());
    EXPECT_FALSE(control("cmd_agrega_cuota")->isEnabled());
}

TEST_F(ReprogramarPlanTest, AdhesionDateEnterDerivesTheFirstDueDate)
{
    // An Indice row for 15/03/2016 exists, and the one for 14/03/2016 is deleted, so the day-14
    // case fails on the missing index.
    setIndice(QDate(2016, 3, 15), 1.5);
    db().exec("DELETE FROM Indice WHERE nu_dia = 14 AND cd_mes = 3 AND nu_anio = 2016");
    ValoresPlan v = valores(34, "6", "500", "31/03/2016", "15/03/2016");
    grabar(v);
    abrir(34);
    const struct {
        QString d, m, a, mensaje, vencimiento;
    } casos[] = {
        {"31", "02", "2016", "ERROR: Ingrese una fecha de Adhesion al plan valida.", "31/03/2016"},
        {"15", "03", "16", "ERROR: Ingrese el año de la fecha de Adhesion al plan con cuatro dígitos.", "31/03/2016"},
        {"14", "03", "2016", "ERROR: Debe actualizar la tabla de intereses compensatorios.", "31/03/2016"},
        {"15", "03", "2016", "", "31/03/2016"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.d.toStdString());
        MessageService::clear();
        // The due-date boxes are cleared first, so "//" proves that a refused date filled nothing
        // in.
        for (QLineEdit* e : {caja("FechaVCuo1(0)"), caja("FechaVCuo1(1)"), caja("FechaVCuo1(2)")})
            e->clear();
        teclear("FechaAd(0)", c.d);
        teclear("FechaAd(1)", c.m);
        // The cases cover an invalid 31/02, a two-digit year, a day with no index row, and finally
        // a valid date. The valid date, without a down payment, gives 31/03/2016.
        teclear("FechaAd(2)", c.a, true);
        EXPECT_EQ(textos(), c.mensaje.isEmpty() ? QStringList() : QStringList({c.mensaje}));
        EXPECT_EQ(fecha("FechaVCuo1"), c.mensaje.isEmpty() ? c.vencimiento : "//");
    }
    // After Enter on an accepted year, the focus moves to the count.
    EXPECT_EQ(foco(), "cantCuota");
    // With a down payment: the 20th of the next month, written as every date box is.
    setIndice(QDate(2016, 12, 10), 1.5);
    QTest::mouseClick(casilla("Anticipo"), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(casilla("Anticipo")->isChecked());
    teclear("FechaAd(0)", "10");
    teclear("FechaAd(1)", "12");
    teclear("FechaAd(2)", "2016", true);
    // With "Anticipo" ticked, 10/12/2016 gives the 20th of the next month, across the year end:
    // 20/01/2017.
    EXPECT_EQ(fecha("FechaVCuo1"), "20/01/2017");
}

TEST_F(ReprogramarPlanTest, F1OpensTheManualAndTheFieldKeepsTheFocus)
{
    grabar(moratoriaPlan(18, "12", 12, "20"));
    abrir(18);
    // The manual path is saved and replaced, then restored right after the key press, so later
    // tests see it unchanged whatever the checks below find.
    const QString antes = state().rutaManual;
    state().rutaManual = rutaManualEn(QStringLiteral(TORVEN_BINARY_DIR));
    // The test viewer records which files and pages the F1 key asks it to show.
    test::VisorDePrueba visor;
    caja("cargosPromedio")->setFocus();
    QTest::keyClick(caja("cargosPromedio"), Qt::Key_F1);
    state().rutaManual = antes;
    EXPECT_EQ(visor.archivos(), QStringList({rutaManualEn(QStringLiteral(TORVEN_BINARY_DIR))}));
    // The page must be the one paginaDelManual finds for "ReprogramarPlan" in that manual.
    EXPECT_EQ(visor.hojas(), QList<int>({paginaDelManual(rutaManualEn(QStringLiteral(TORVEN_BINARY_DIR)),
                                                         QStringLiteral("ReprogramarPlan"))}));
    EXPECT_EQ(foco(), "cargosPromedio");
    EXPECT_TRUE(MessageService::shown().empty());
}

// --- the road from the plan list ------------------------------------------------

TEST_F(ReprogramarPlanTest, PlanListOpensTheWindowInEachModeAndVolverSavesNothing)
{
    // Grid row 1 becomes convenio plan 1 and grid row 2 becomes moratorium plan 17, as the
    // recorded captions below confirm.
    grabar(valores(1, "12", "0", "20/05/2021"), {{0, 1, 12, 1500}});
    grabar(moratoriaPlan(17, "12", 12, "20"));
    // A snapshot taken before either window opens. Neither "Volver" may change the database.
    const QStringList antes = volcado();
    registerWindows();
    planes lista;
    activar(&lista);
    auto* g = hijo<QTableWidget>(&lista, "grillaplan");
    QStringList vistas;
    // Handles each dialog the list opens: it checks the type, records caption, plan text and
    // count, deletes a scratch range on plan 1, closes with "Salir" and returns the result. A
    // failed cast returns 0.
    const auto usar = [&](QDialog* d) {
        auto* r = qobject_cast<ReprogramarPlan*>(d);
        EXPECT_NE(r, nullptr);
        if (!r)
            return 0;
        vistas << r->windowTitle() + " " + hijo<QLineEdit>(r, "PlanText")->text() + " " +
                      hijo<QLineEdit>(r, "cantCuota")->text();
        if (r->cdPlanActual() == 1) {
            // An edit of the scratch list, then "Volver".
            clic(r, "eliminarConv");
        }
        clic(r, "Salir");
        return r->result();
    };
    // The handler is queued before the click, so it is waiting when the list opens the dialog.
    MessageService::queueWindow(usar);
    elegirFila(g, 1);
    clic(&lista, "Rectificar");
    MessageService::queueWindow(usar);
    elegirFila(g, 2);
    clic(&lista, "Reprogramar");
    EXPECT_EQ(vistas, QStringList({"Rectificación de Planes Resolucion 1 - Cuota Fija 12",
                                   "Reprogramación de Planes Resolucion 07/2011 12"}));
    // The deletion made in plan 1's window was dropped by "Volver": the scratch list is empty and
    // the database matches the snapshot.
    EXPECT_TRUE(AuxiliarConvenio::Listar().empty());
    EXPECT_EQ(volcado(), antes);
}

}  // namespace
