// The rewrite of a rectified or reprogrammed plan: exactly the rows each
// kind of plan gets, the scratch list emptied, the success text after the
// commit, and a failure at any statement leaving the plan as it was.
#include <gtest/gtest.h>

#include "../plans/CajasFecha.h"

#include "../plans/PlanesFixture.h"
#include "platform/MessageService.h"
#include "plans/GrabacionPlan.h"
#include "reprogramming/ReescrituraPlan.h"
#include "shell/Numeros.h"

using namespace torven;
using torven::test::fecha;
using namespace torven::test;

namespace {

// Checks ReescribirPlan and ConfirmarReescritura against the PlanesTest database. Each test stores
// plans through GrabarPlan (crear, crearMoratoria), fills a ValoresRectificacion the way the
// window would, with grilla supplying the stored ranges, and compares filasPlan() or volcado()
// after the rewrite. ReescribirPlan is called directly where only the resulting rows matter.
// ConfirmarReescritura is used where the returned success flag and the single message posted
// through MessageService matter too. The tests share the fixture's unidad, the AuxiliarConvenio
// scratch list and MessageService's record, so each pass clears tables or the record first, and
// db().failAfter injects a database failure for the rollback test.
class ReescrituraPlanTest : public PlanesTest {
protected:
    // A plan as the creation window writes it.
    void crear(const std::function<void(ValoresPlan&)>& valores, const std::vector<RangoAuxiliar>& rangos = {},
               qint32 escuela = 0)
    {
        ValoresPlan p;
        // Class 2 is set before the caller's lambda runs, so a lambda that sets no class stores a
        // class 2 plan.
        p.clase = 2;
        valores(p);
        // An escuela of 0 means the fixture's unidad, which lets OtherSchoolsAndPlansAreUntouched
        // pass either unidad or unidad + 1 to the same helpers.
        GrabarPlan(escuela ? escuela : unidad, p, rangos);
    }
    // A moratorium of code cd, 1 to 12 at 20 %, adhesion 15/03/2021, 10 posts, situation 2.
    void crearMoratoria(int cd, qint32 escuela = 0)
    {
        crear(
            [cd](ValoresPlan& p) {
                p.cdPlan = cd;
                p.clase = 3;
                p.cantCuota = "12";
                p.valorCuota = "0";
                p.porcentaje = "20";
                p.cuotaDesde = "001";
                p.cuotaHasta = "012";
                p.cargosPromedio = "10";
                p.estadoEstablec = 2;
                // For code 21 this amount is stored as its down-payment row, the row
                // TheDownPaymentOfCode21 expects to find rewritten.
                p.textAnticipo = "4000";
                fecha(p.fechaAd, "15", "03", "2021");
                fecha(p.fechaVCuo1, "10", "04", "2021");
            },
            {}, escuela);
    }
    // Only the identity fields are filled, and each test adds what it changes. planText is the
    // name the missing-plan message quotes, e.g. "Plan 17".
    ValoresRectificacion valores(int cd, int clase = 2)
    {
        ValoresRectificacion v;
        v.nuUnidad = unidad;
        v.cdPlan = cd;
        v.clase = clase;
        v.planText = QStringLiteral("Plan %1").arg(cd);
        return v;
    }
    // The grid of the stored ranges, as the window loads it.
    std::vector<FilaRangoRectificacion> grilla(int cd)
    {
        std::vector<FilaRangoRectificacion> g;
        // Stored ranges keep their real idRango, which ties each grid row to its stored row, while
        // rows the tests append carry "0" instead. Percentages go through NumeroConComa, so they
        // read with a decimal comma as typed in the box, and the reprogramming column is left
        // empty.
        for (const RangoMoratoria& r : LeerRangosPlan(unidad, cd).moratoria)
            g.push_back({QString::number(r.idRango), QString::number(r.cuotaDesde), QString::number(r.cuotaHasta),
                         NumeroConComa(r.cuotaPorcentaje), QString::number(r.promedioCargos), ""});
        return g;
    }
};

// One row of the table in EachKindOfPlanGetsExactlyItsRows: crear seeds the tables, cambio fills
// the values of the rewrite, and filas is the exact filasPlan() expected after it.
struct Reescritura {
    const char* nombre;
    std::function<void()> crear;
    std::function<void(ValoresRectificacion&)> cambio;
    QStringList filas;
};

}  // namespace

TEST_F(ReescrituraPlanTest, EachKindOfPlanGetsExactlyItsRows)
{
    const std::vector<RangoAuxiliar> rangos = {{0, 1, 12, 1000}};
    // Returns a creator rather than creating, so each case seeds its class 2 plan of 12 at 700
    // only after the tables have been cleared.
    const auto cuotaFija = [this](int cd, bool anticipo) {
        return [this, cd, anticipo] {
            crear([cd, anticipo](ValoresPlan& p) {
                p.cdPlan = cd;
                p.anticipo = anticipo;
                p.textAnticipo = anticipo ? "3000" : "";
                p.cantCuota = "12";
                p.valorCuota = "700";
                fecha(p.fechaVCuo1, "20", "03", "2020");
            });
        };
    };
    // Code 33, class 4: 13 instalments at 1000 with a 5000 down payment, adhesion 10/04/2024.
    const auto claseCuatro = [this] {
        crear([](ValoresPlan& p) {
            p.cdPlan = 33;
            p.clase = 4;
            p.anticipo = true;
            p.cantCuota = "13";
            p.valorCuota = "1000";
            p.textAnticipo = "5000";
            fecha(p.fechaAd, "10", "04", "2024");
            fecha(p.fechaVCuo1, "20", "05", "2024");
        });
    };
    // Worked cases: "10,5" is stored as 10 and "1.234,567" as 1234.57. Code 6 gets a 0-0 row only
    // when the down-payment box holds an amount. A class 2 plan paid at once gets 0 instalments,
    // the cash amount, and no dates or convenio rows. Code 22 keeps no dates in its Plan row but
    // puts the adhesion date in its one Moratoria row. Class 4 rows show the first due date
    // followed by the adhesion date.
    const std::vector<Reescritura> casos = {
        {"1 with the editor's ranges",
         [&] {
             crear([](ValoresPlan& p) { p.cdPlan = 1; p.cantCuota = "12"; p.valorCuota = "0"; fecha(p.fechaVCuo1, "5", "3", "2012"); },
                   rangos);
             // The scratch list, not the auxiliary range stored with the plan, supplies plan 1's
             // convenio rows 1-6 and 7-12.
             AuxiliarConvenio::Agregar(1, 6, 1000);
             AuxiliarConvenio::Agregar(7, 12, 1200.5);
         },
         [](ValoresRectificacion& v) { v.clase = 1; v.cantCuota = "12"; v.valorCuota = "0"; fecha(v.fechaVCuo1, "06", "03", "2012"); },
         {"Plan 1 12 0 2012-03-06 Null", "Convenio 1 1-6 1000", "Convenio 1 7-12 1200.5"}},
        {"2 rounds its count", cuotaFija(2, false),
         [](ValoresRectificacion& v) { v.cantCuota = "10,5"; v.valorCuota = "1.234,567"; fecha(v.fechaVCuo1, "17", "05", "2002"); },
         {"Plan 2 10 1234.57 2002-05-17 Null"}},
        {"6 with its down payment", cuotaFija(6, true),
         [](ValoresRectificacion& v) { v.anticipo = true; v.cantCuota = "24"; v.valorCuota = "500"; v.textAnticipo = "2000"; fecha(v.fechaVCuo1, "20", "04", "2020"); },
         {"Plan 6 24 500 2020-04-20 Null", "Convenio 6 0-0 2000", "Convenio 6 1-24 500"}},
        {"6 with its down payment box empty", cuotaFija(6, true),
         [](ValoresRectificacion& v) { v.anticipo = true; v.cantCuota = "24"; v.valorCuota = "500"; fecha(v.fechaVCuo1, "20", "04", "2020"); },
         {"Plan 6 24 500 2020-04-20 Null", "Convenio 6 1-24 500"}},
        {"7 paid at once", cuotaFija(7, true),
         [](ValoresRectificacion& v) { v.contado = true; v.cantCuota = "24"; v.textAnticipo = "9000"; fecha(v.fechaVCuo1, "20", "04", "2020"); },
         {"Plan 7 0 9000 Null Null"}},
        {"15 gets its range, priced still by its Plan row", cuotaFija(15, false),
         [](ValoresRectificacion& v) { v.cantCuota = "24"; v.valorCuota = "800"; fecha(v.fechaVCuo1, "30", "04", "2020"); },
         {"Plan 15 24 800 2020-04-30 Null", "Convenio 15 1-24 800"}},
        {"class 4, 12 at 800 without a down payment", claseCuatro,
         [](ValoresRectificacion& v) { v.clase = 4; v.cantCuota = "12"; v.valorCuota = "800"; fecha(v.fechaAd, "11", "04", "2024"); fecha(v.fechaVCuo1, "30", "04", "2024"); },
         {"Plan 33 12 800 2024-04-30 2024-04-11", "Convenio 33 1-12 800"}},
        {"class 4 paid at once", claseCuatro,
         [](ValoresRectificacion& v) { v.clase = 4; v.contado = true; v.cantCuota = "13"; v.textAnticipo = "5000"; fecha(v.fechaAd, "10", "04", "2024"); fecha(v.fechaVCuo1, "30", "04", "2024"); },
         {"Plan 33 0 5000 2024-04-30 2024-04-10"}},
        {"22 its last range", [&] { crear([](ValoresPlan& p) { p.cdPlan = 22; p.cantCuota = "12"; p.valorCuota = "3000"; fecha(p.fechaAd, "15", "03", "2021"); }); },
         [](ValoresRectificacion& v) { v.cantCuota = "18"; v.valorCuota = "3500"; fecha(v.fechaAd, "01", "04", "2021"); },
         {"Plan 22 18 3500 Null Null", "Moratoria 22 1-18 0 2021-04-01 0 0"}},
        {"22 without ranges", [&] { plan(22, 12, 3000, QDate()); },
         [](ValoresRectificacion& v) { v.cantCuota = "18"; v.valorCuota = "3500"; fecha(v.fechaAd, "01", "04", "2021"); },
         {"Plan 22 18 3500 Null Null"}},
        {"5 without a Plan row writes nothing", [] {},
         [](ValoresRectificacion& v) { v.clase = 1; v.cantCuota = "18"; v.valorCuota = "3500"; },
         {}},
    };
    // Every case starts from empty tables, so filasPlan() holds only that case's rows.
    for (const Reescritura& k : casos) {
        SCOPED_TRACE(k.nombre);
        for (const char* t : {"Plan", "Convenio", "Moratoria", "AuxiliarConvenio"})
            db().exec(QString("DELETE FROM %1").arg(t));
        k.crear();
        const auto guardado = db().scalar("SELECT cd_plan FROM Plan");
        // The code comes from the stored Plan row. When the case created none, 5 is used, which
        // gives the case whose rewrite must write nothing.
        ValoresRectificacion v = valores(guardado ? guardado->toInt() : 5);
        k.cambio(v);
        ReescribirPlan(v);
        EXPECT_EQ(filasPlan(), k.filas);
        // The scratch list is emptied by every rewrite, including the one that writes nothing.
        EXPECT_TRUE(AuxiliarConvenio::Listar().empty());
    }
}

TEST_F(ReescrituraPlanTest, MoratoriumRangesAreRectifiedOrReprogrammed)
{
    crearMoratoria(17);
    // Reprogramming appends 13-60 from 01/07/2022 at 25 %.
    ValoresRectificacion v = valores(17, 3);
    v.modoReprogramacion = true;
    v.cantCuota = "60";
    v.valorCuota = "0";
    // Posts 11 and situation 3 reach only the appended range, while the stored 1-12 keeps its 10
    // and 2.
    v.cargosPromedio = "11";
    v.estadoEstablec = 3;
    fecha(v.fechaAd, "15", "03", "2021");
    fecha(v.fechaReprog, "01", "07", "2022");
    fecha(v.fechaVCuo1, "10", "04", "2021");
    v.rangos = grilla(17);
    // Id "0" marks the row as a new range, 13-60 at 25 %.
    v.rangos.push_back({"0", "13", "60", "25", "11", ""});
    ReescribirPlan(v);
    EXPECT_EQ(filasPlan(), QStringList({"Plan 17 60 0 2021-04-10 Null", "Moratoria 17 1-12 20 2021-03-15 10 2",
                                        "Moratoria 17 13-60 25 2021-03-15 11 3 R2022-07-01"}));

    // Reprogramming again: the stored 13-60 becomes 13-30, its percentage
    // kept; the new 31-120 at 25 carries the dates, posts and situation.
    v.rangos = grilla(17);
    v.rangos[1].hasta = "30";
    // The 99 never reaches the table: the expected 13-30 row still reads 25.
    v.rangos[1].porcentaje = "99";
    v.rangos.push_back({"0", "31", "120", "25", "14", ""});
    // Situation 1 and the 2023 date reach only the appended 31-120, while 13-30 keeps situation 3
    // and its 2022 reprogramming date.
    v.estadoEstablec = 1;
    v.cantCuota = "120";
    fecha(v.fechaReprog, "02", "08", "2023");
    ReescribirPlan(v);
    EXPECT_EQ(filasPlan(), QStringList({"Plan 17 120 0 2021-04-10 Null", "Moratoria 17 1-12 20 2021-03-15 10 2",
                                        "Moratoria 17 13-30 25 2021-03-15 11 3 R2022-07-01",
                                        "Moratoria 17 31-120 25 2021-03-15 14 1 R2023-08-02"}));

    // Rectifying: every stored range gets the adhesion date and situation
    // typed, the percentage and posts of its grid row.
    v.modoReprogramacion = false;
    v.rangos = grilla(17);
    // "12,5" is read with a decimal comma and stored as 12.5.
    v.rangos[2].porcentaje = "12,5";
    v.rangos[2].promedio = "9";
    v.estadoEstablec = 4;
    fecha(v.fechaAd, "16", "03", "2021");
    // The reprogramming dates of 13-30 and 31-120 survive the rectification, while adhesion and
    // situation change on all three.
    ReescribirPlan(v);
    EXPECT_EQ(filasPlan(), QStringList({"Plan 17 120 0 2021-04-10 Null", "Moratoria 17 1-12 20 2021-03-16 10 4",
                                        "Moratoria 17 13-30 25 2021-03-16 11 4 R2022-07-01",
                                        "Moratoria 17 31-120 12.5 2021-03-16 9 4 R2023-08-02"}));

    // Paid at once: every stored range gets 0 and the plan the cash amount.
    v.contado = true;
    v.cantCuota = "1";
    // The Plan row takes count 1 and value 9000 straight from these boxes.
    v.valorCuota = "9000";
    for (FilaRangoRectificacion& f : v.rangos)
        f.porcentaje = "CONTADO";
    ReescribirPlan(v);
    EXPECT_EQ(filasPlan(), QStringList({"Plan 17 1 9000 2021-04-10 Null", "Moratoria 17 1-12 0 2021-03-16 10 4",
                                        "Moratoria 17 13-30 0 2021-03-16 11 4 R2022-07-01",
                                        "Moratoria 17 31-120 0 2021-03-16 9 4 R2023-08-02"}));
}

TEST_F(ReescrituraPlanTest, ARangeAppendedWhilePaidAtOnceStoresNoPercentage)
{
    crearMoratoria(18);
    ValoresRectificacion v = valores(18, 3);
    v.modoReprogramacion = true;
    v.contado = true;
    v.cantCuota = "1";
    v.valorCuota = "9000";
    v.estadoEstablec = 2;
    fecha(v.fechaAd, "15", "03", "2021");
    fecha(v.fechaReprog, "01", "07", "2022");
    v.rangos = grilla(18);
    // A new range typed as "CONTADO" is stored with percentage 0, while its posts, situation and
    // reprogramming date are stored as for any appended range.
    v.rangos.push_back({"0", "13", "13", "CONTADO", "10", ""});
    ReescribirPlan(v);
    EXPECT_EQ(filasPlan().last(), "Moratoria 18 13-13 0 2021-03-15 10 2 R2022-07-01");
}

TEST_F(ReescrituraPlanTest, TheDownPaymentOfCode21)
{
    crearMoratoria(21);
    ValoresRectificacion v = valores(21, 3);
    v.cantCuota = "12";
    // The decimal comma gives 4500.5 in the 0-0 row.
    v.textAnticipo = "4500,5";
    v.estadoEstablec = 2;
    fecha(v.fechaAd, "15", "03", "2021");
    v.rangos = grilla(21);
    ReescribirPlan(v);
    EXPECT_TRUE(filasPlan().contains("Convenio 21 0-0 4500.5"));
    // A plan without that row gets none.
    db().exec("DELETE FROM Convenio");
    ReescribirPlan(v);
    EXPECT_EQ(filas("Convenio", 21), 0);
}

TEST_F(ReescrituraPlanTest, OtherSchoolsAndPlansAreUntouched)
{
    // Both schools get the same plans 17, 21 and 1, so only nu_unidad and cd_plan together single
    // out the rows the rewrite may touch.
    const qint32 otra = unidad + 1;
    for (qint32 u : {otra, unidad}) {
        crearMoratoria(17, u);
        crearMoratoria(21, u);
        crear([](ValoresPlan& p) { p.cdPlan = 1; p.cantCuota = "12"; p.valorCuota = "0"; }, {{0, 1, 12, 1000}}, u);
    }
    // Every row but those of this school's plan 17.
    const auto ajenas = [&] {
        QStringList l;
        for (const char* t : {"Plan", "Convenio", "Moratoria"})
            for (const Row& r : db().select(QString("SELECT * FROM %1 WHERE NOT (nu_unidad = ? AND cd_plan = 17) "
                                                    "ORDER BY rowid").arg(t),
                                            {unidad})) {
                QStringList c;
                for (int i = 0; i < r.count(); ++i)
                    c << r.value(i).toString();
                l << QString(t) + ": " + c.join(",");
            }
        return l;
    };
    const QStringList antes = ajenas();
    ValoresRectificacion v = valores(17, 3);
    v.cantCuota = "24";
    v.estadoEstablec = 5;
    fecha(v.fechaAd, "16", "03", "2021");
    v.rangos = grilla(17);
    ReescribirPlan(v);
    EXPECT_EQ(ajenas(), antes);
    // This school's plan 17 still has a single range, now carrying the typed situation 5.
    EXPECT_EQ(filas("Moratoria", 17), 1);
    EXPECT_EQ(db().scalar("SELECT cd_estado_establec FROM Moratoria WHERE nu_unidad = ? AND cd_plan = 17", {unidad})
                  ->toInt(),
              5);
}

// A plan whose ranges end at its count stores the count once: its Plan row
// and its last range never disagree, and a count that is no whole number
// writes nothing (rounded, "3,5" would end the range at 3 and the plan at 4).
TEST_F(ReescrituraPlanTest, APlanAndTheRangeEndingAtItsCountTakeOneCount)
{
    // Code 6 gets a 3000 down payment and code 1 gets value 0 with an auxiliary range 1-12,
    // matching how each is rectified below.
    const auto crearPlan = [this](int cd) {
        crear([cd](ValoresPlan& p) {
            p.cdPlan = cd;
            p.anticipo = cd == 6;
            p.textAnticipo = cd == 6 ? "3000" : "";
            p.cantCuota = "12";
            p.valorCuota = cd == 1 ? "0" : "700";
            fecha(p.fechaVCuo1, "20", "03", "2020");
        },
              cd == 1 ? std::vector<RangoAuxiliar>{{0, 1, 12, 1000}} : std::vector<RangoAuxiliar>{});
    };
    struct Caso {
        int cd;
        const char* cuotas;
        QStringList filas;   // empty: refused, nothing written
    };
    // Worked cases: "3,5" is refused for codes 6, 15 and 1, and "0" for 16. " 4" with a leading
    // space is accepted and ends both the Plan row and the last range at 4.
    const Caso casos[] = {
        {6, "3,5", {}},
        {15, "3,5", {}},
        {16, "0", {}},
        {1, "3,5", {}},
        {6, " 4", {"Plan 6 4 700 2020-03-20 Null", "Convenio 6 0-0 3000", "Convenio 6 1-4 700"}},
        {15, "4", {"Plan 15 4 700 2020-03-20 Null", "Convenio 15 1-4 700"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 \"%2\"").arg(c.cd).arg(c.cuotas).toStdString());
        for (const char* t : {"Plan", "Convenio", "AuxiliarConvenio"})
            db().exec(QString("DELETE FROM %1").arg(t));
        crearPlan(c.cd);
        // The scratch list holds 1-3 in every case, yet the rows accepted for 6 and 15 show none
        // of it.
        AuxiliarConvenio::Agregar(1, 3, 1000);
        // Code 1 is rectified as class 1, the others as class 2.
        ValoresRectificacion v = valores(c.cd, c.cd == 1 ? 1 : 2);
        v.anticipo = c.cd == 6;
        v.textAnticipo = c.cd == 6 ? "3000" : "";
        v.cantCuota = c.cuotas;
        v.valorCuota = c.cd == 1 ? "0" : "700";
        fecha(v.fechaVCuo1, "20", "03", "2020");
        // The dump is taken before the call so that a refusal can be shown to change nothing.
        const QStringList antes = volcado();
        MessageService::clear();
        const bool escrito = ConfirmarReescritura(v);
        if (c.filas.isEmpty()) {
            EXPECT_FALSE(escrito);
            EXPECT_EQ(volcado(), antes);
            // The refusal text first says the plan was left as it was, then names the count box to
            // check.
            EXPECT_EQ(MessageService::lastText(), "ERROR: No se pudo rectificar el plan; el plan quedó como estaba, no "
                                                  "se grabó ningún dato.\r\nERROR: Verifique la Cantidad de Cuotas. ");
            continue;
        }
        EXPECT_TRUE(escrito);
        EXPECT_EQ(filasPlan(), c.filas);
    }
}

TEST_F(ReescrituraPlanTest, AFailureAtAnyStatementLeavesThePlanAsItWas)
{
    // A reprogramming of code 21 (plan row, stored range, new range, down
    // payment, scratch list) and a rectification of code 1 (plan row,
    // convenio rows, scratch list).
    crearMoratoria(21);
    // Plan 1 is stored with one auxiliary range 1-12 at 1000.
    crear([](ValoresPlan& p) { p.cdPlan = 1; p.cantCuota = "12"; p.valorCuota = "0"; }, {{0, 1, 12, 1000}});
    ValoresRectificacion r21 = valores(21, 3);
    r21.modoReprogramacion = true;
    r21.cantCuota = "60";
    r21.textAnticipo = "4100";
    r21.estadoEstablec = 2;
    fecha(r21.fechaAd, "15", "03", "2021");
    fecha(r21.fechaReprog, "01", "07", "2022");
    r21.rangos = grilla(21);
    r21.rangos.push_back({"0", "13", "60", "25", "11", ""});
    ValoresRectificacion r1 = valores(1, 1);
    r1.cantCuota = "12";
    r1.valorCuota = "0";
    fecha(r1.fechaVCuo1, "20", "05", "2024");

    for (const ValoresRectificacion* v : {&r21, &r1}) {
        SCOPED_TRACE(v->cdPlan);
        int fallas = 0;
        // Each pass makes the injected failure land one statement later than the pass before. The
        // loop ends at the first pass that writes, so every statement before it has been made to
        // fail once.
        for (int n = 1;; ++n) {
            // The scratch list is refilled before the dump so that each pass starts from the same
            // state, whatever the previous pass left.
            AuxiliarConvenio::Vaciar();
            AuxiliarConvenio::Agregar(1, 6, 1000);
            AuxiliarConvenio::Agregar(7, 12, 1100);
            const QStringList antes = volcado();
            MessageService::clear();
            db().failAfter(n);
            const bool escrito = ConfirmarReescritura(*v);
            // The failure is switched off before volcado() reads the tables again.
            db().failAfter(-1);
            if (escrito) {
                // The success text comes once the rows are committed.
                ASSERT_EQ(MessageService::shown().size(), 1u);
                EXPECT_EQ(MessageService::shown()[0].text, " El Plan fue " +
                                                               QString(v->modoReprogramacion ? "reprogramado" : "rectificado") +
                                                               " correctamente. ");
                // A pass that writes must have changed the tables.
                EXPECT_NE(volcado(), antes);
                break;
            }
            ++fallas;
            EXPECT_EQ(volcado(), antes) << n;
            ASSERT_EQ(MessageService::shown().size(), 1u);
            EXPECT_EQ(MessageService::shown()[0].icon, MsgIcon::Exclamation);
            // The user reads that the plan was left as it was, then what failed.
            const QStringList lineas = MessageService::shown()[0].text.split("\r\n");
            ASSERT_EQ(lineas.size(), 2) << MessageService::shown()[0].text.toStdString();
            EXPECT_EQ(lineas[0], "ERROR: No se pudo " +
                                     QString(v->modoReprogramacion ? "reprogramar" : "rectificar") +
                                     " el plan; el plan quedó como estaba, no se grabó ningún dato.");
            // The second line comes from the injected database failure.
            EXPECT_TRUE(lineas[1].startsWith("Falló el disco de la carpeta ")) << lineas[1].toStdString();
        }
        // Each rewrite runs at least four statements before its commit, so at least four passes
        // fail.
        EXPECT_GE(fallas, 4);
    }
}

TEST_F(ReescrituraPlanTest, AMissingPlanRowOfAMoratoriumWritesNothing)
{
    crearMoratoria(17);
    // The ranges of plan 17 stay; only its Plan row is removed.
    db().exec("DELETE FROM Plan");
    AuxiliarConvenio::Agregar(1, 6, 1000);
    const QStringList antes = volcado();
    ValoresRectificacion v = valores(17, 3);
    v.cantCuota = "12";
    v.estadoEstablec = 2;
    v.rangos = grilla(17);
    MessageService::clear();
    EXPECT_FALSE(ConfirmarReescritura(v));
    EXPECT_EQ(volcado(), antes);
    ASSERT_EQ(MessageService::shown().size(), 1u);
    // The message quotes the planText set by valores().
    EXPECT_EQ(MessageService::shown()[0].text, "ERROR: No se pudo rectificar el plan; el plan quedó como estaba, no se "
                                               "grabó ningún dato.\r\nERROR: No se encontró el plan Plan 17 de la "
                                               "Unidad Aportante. ");
}
