/*
 * Tests of the plan model. The pure tests cover the start values and cloning rules of plan,
 * PagoPlan and cuotaPlan, and the due-date rules of VencimientoCuota and GetFechaVencPrimeraCuota.
 * The database-backed tests cover loading a school's plan, telling adhesion from plan family and
 * class, and sorting a plan into paid at once, without a down payment or with one. The pure tests
 * build objects directly. PlanLookupTest writes rows with the PlanRows helpers before each lookup.
 */
#include "PlanRows.h"
#include "TestSupport.h"
#include "planmodel/CuotasPlan.h"
#include "planmodel/MoratoriaConAnticipo.h"
#include "planmodel/PlanDao.h"
#include "planmodel/plan.h"

using namespace torven;
using namespace torven::test;

TEST(PlanValues, StartValuesAndCopies)
{
    plan p;
    // A fresh plan reports 31/12/1899 while PagoPlan dates start at 30/12/1899. The two empty
    // dates differ by one day, so a comparison with an empty date must use the right one.
    EXPECT_EQ(p.getDtVencim(), QDate(1899, 12, 31));
    PagoPlan pp;
    EXPECT_EQ(pp.GetVencimiento(), QDate(1899, 12, 30));
    EXPECT_EQ(pp.GetUltimoPago(), QDate(1899, 12, 30));
    // A new PagoPlan already owns a plan, so GetPlan() can be dereferenced without setting one
    // first.
    EXPECT_EQ(pp.GetPlan()->getDtVencim(), QDate(1899, 12, 31));
    EXPECT_EQ(pp.GetCdMedioPago(), 0);
    cuotaPlan cp;
    // The payment medium starts at -1, and SetMedioPago parses its text, so "2" becomes 2.
    EXPECT_EQ(cp.GetMedioPago(), -1);
    cp.SetMedioPago("2");
    EXPECT_EQ(cp.GetMedioPago(), 2);
    // The date text is read day first: 18/06/2021 is 18 June.
    cp.SetFechaVencimiento(QStringLiteral("18/06/2021"));
    EXPECT_EQ(cp.GetFechaVencimiento(), QDate(2021, 6, 18));

    // The copy keeps the balances and the plan identity, not what belongs to one payment.
    pp.SetDsBanco("NACION");
    pp.SetNuCheque("123");
    pp.SetImportePago(50);
    pp.SetImporteTasa(7);
    pp.SetUltimoPago(QDate(2021, 5, 1));
    pp.SetSaldoCuota(100);
    pp.SetSaldoInteres(3.5);
    pp.SetCuotaAde(10);
    pp.SetInteresAde(1);
    pp.SetVencimiento(QDate(2021, 4, 20));
    pp.SetFechaPago(QDate(2021, 5, 3));
    pp.SetNuCuota(4);
    pp.SetTipoPago("FUERA DE TERMINO");
    pp.GetPlan()->setCdPlan(33);
    pp.GetPlan()->SetDsPlan("X");
    pp.GetPlan()->setNuUnidad(9);
    pp.GetPlan()->setNuCuotas(24);
    pp.GetPlan()->setQtCuota(80);
    // The clone resets bank, cheque, paid amount, fee and last payment date. It keeps balances,
    // advances, due and payment dates, instalment number and payment type.
    const auto c = pp.ClonarPagoPlan();
    EXPECT_EQ(c->GetDsBanco(), "");
    EXPECT_EQ(c->GetNuCheque(), "");
    EXPECT_EQ(c->GetImportePago(), 0);
    EXPECT_EQ(c->GetImporteTasa(), 0);
    EXPECT_EQ(c->GetUltimoPago(), QDate(1899, 12, 30));
    EXPECT_EQ(c->GetSaldoCuota(), 100);
    EXPECT_EQ(c->GetSaldoInteres(), 3.5);
    EXPECT_EQ(c->GetCuotaAde(), 10);
    EXPECT_EQ(c->GetInteresAde(), 1);
    EXPECT_EQ(c->GetVencimiento(), QDate(2021, 4, 20));
    EXPECT_EQ(c->GetFechaPago(), QDate(2021, 5, 3));
    EXPECT_EQ(c->GetNuCuota(), 4);
    EXPECT_EQ(c->GetTipoPago(), "FUERA DE TERMINO");
    EXPECT_EQ(c->GetPlan()->getCdPlan(), 33);
    EXPECT_EQ(c->GetPlan()->getNuCuotas(), 24);
    // The cloned plan keeps code and instalment count, but its instalment amount and due date
    // return to their start values.
    EXPECT_EQ(c->GetPlan()->getQtCuota(), 0);
    EXPECT_EQ(c->GetPlan()->getDtVencim(), QDate(1899, 12, 31));
    // Changing the clone's plan code leaves the source at 33, so the clone holds a plan of its
    // own.
    c->GetPlan()->setCdPlan(34);
    EXPECT_EQ(pp.GetPlan()->getCdPlan(), 33);

    // Unlike the payment clone, ClonarPlan keeps qt_cuota and the description.
    const auto pc = pp.GetPlan()->ClonarPlan();
    EXPECT_NE(pc.get(), pp.GetPlan().get());
    EXPECT_EQ(pc->getQtCuota(), 80);
    EXPECT_EQ(pc->GetDsPlan(), "X");
}

TEST(PlanDates, InstalmentDueDates)
{
    // Instalments 0 and 1 fall on the base date. From 2 on, the due date is n - 1 months after the
    // base, on the 20th if the base day is over 9 and on the 9th otherwise. A Saturday or Sunday
    // moves it back to the Friday before, so n = 5 from 09/03/2022 gives 08/07/2022.
    struct Case {
        int n;
        QDate base, expected;
    } cases[] = {
        {1, {2021, 3, 15}, {2021, 3, 15}},
        {0, {2021, 3, 15}, {2021, 3, 15}},
        {2, {2021, 3, 15}, {2021, 4, 20}},   // Tuesday
        {3, {2021, 3, 15}, {2021, 5, 20}},   // Thursday
        {4, {2021, 3, 15}, {2021, 6, 18}},   // 20/06 is a Sunday
        {2, {2022, 1, 5}, {2022, 2, 9}},     // base day 9 or less: the 9th
        {3, {2022, 3, 9}, {2022, 5, 9}},
        {3, {2022, 3, 10}, {2022, 5, 20}},
        {2, {2021, 1, 31}, {2021, 2, 19}},   // 20/02 is a Saturday
        {5, {2022, 3, 9}, {2022, 7, 8}},     // 09/07 is a Saturday
        {13, {2021, 3, 15}, {2022, 3, 18}},  // across the year, 20/03/2022 is a Sunday
    };
    for (const auto& c : cases)
        EXPECT_EQ(VencimientoCuota(c.n, c.base), c.expected) << c.n << " " << c.base.toString().toStdString();
}

TEST(PlanDates, FirstDueDateOfANewPlan)
{
    // In this table, a down payment without cash gives the 20th of the month after adhesion, moved
    // to Friday on a weekend, for 13 to 72 instalments. No down payment and no cash gives the last
    // day of the adhesion month for 2 to 12 instalments. Cash 1 alone gives that last day for any
    // count, including 29/02 in 2024. Every other mix returns 30/12/1899.
    const QDate empty(1899, 12, 30);
    struct Case {
        int contado, anticipo, cuotas;
        QDate adhesion, expected;
    } cases[] = {
        {0, 1, 24, {2023, 4, 10}, {2023, 5, 19}},   // 20/05 is a Saturday
        {0, 1, 24, {2023, 7, 5}, {2023, 8, 18}},    // 20/08 is a Sunday
        {0, 1, 24, {2023, 2, 15}, {2023, 3, 20}},
        {0, 1, 24, {2023, 12, 12}, {2024, 1, 19}},  // into the next year
        {0, 1, 13, {2023, 2, 15}, {2023, 3, 20}},
        {0, 1, 72, {2023, 2, 15}, {2023, 3, 20}},
        {0, 1, 12, {2023, 2, 15}, empty},
        {0, 1, 73, {2023, 2, 15}, empty},
        {0, 0, 2, {2023, 5, 3}, {2023, 5, 31}},
        {0, 0, 12, {2024, 2, 3}, {2024, 2, 29}},
        {0, 0, 1, {2023, 5, 3}, empty},
        {0, 0, 13, {2023, 5, 3}, empty},
        {1, 0, 0, {2024, 2, 10}, {2024, 2, 29}},
        {1, 0, 40, {2023, 5, 10}, {2023, 5, 31}},
        {1, 1, 24, {2023, 5, 10}, empty},
        {2, 0, 5, {2023, 5, 10}, empty},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFechaVencPrimeraCuota(c.contado, c.anticipo, c.cuotas, c.adhesion), c.expected)
            << c.contado << c.anticipo << " " << c.cuotas;
}

class PlanLookupTest : public DataTest {};

TEST_F(PlanLookupTest, LoadsTheSchoolsPlanOrAnEmptyOne)
{
    insertPlan(5, 33, 24, 1250.5, QDate(2023, 3, 20));
    const auto p = GetPlanUnidad(33, 5);
    EXPECT_EQ(p->getCdPlan(), 33);
    // The description comes from the delivered plan table, since insertPlan writes no description
    // column.
    EXPECT_EQ(p->GetDsPlan(), QStringLiteral("Resolución N° 17/2017-1"));
    EXPECT_EQ(p->getNuUnidad(), 5);
    EXPECT_EQ(p->getNuCuotas(), 24);
    EXPECT_EQ(p->getQtCuota(), 1250.5);
    EXPECT_EQ(p->getDtVencim(), QDate(2023, 3, 20));

    // A unit without a Plan row gets an empty plan rather than none: code 0, empty text, zero
    // amounts and the 31/12/1899 date.
    const auto none = GetPlanUnidad(33, 6);
    EXPECT_EQ(none->getCdPlan(), 0);
    EXPECT_EQ(none->GetDsPlan(), "");
    EXPECT_EQ(none->getNuCuotas(), 0);
    EXPECT_EQ(none->getQtCuota(), 0);
    EXPECT_EQ(none->getDtVencim(), QDate(1899, 12, 31));
}

TEST_F(PlanLookupTest, AdhesionFamilyClassesAndNames)
{
    // Unit 5 adheres to plan 20, unit 6 to plan 22, and unit 7 to plan 23 with only instalments 1
    // to 12.
    insertRango(5, 20, 1, 60, 10, QDate(2015, 6, 1));
    insertRango(6, 22, 1, 60, 10, QDate(2015, 6, 1));
    insertRango(7, 23, 1, 12, 10, QDate(2015, 6, 1));
    // TieneMoratoria matches the exact code, while EstaAdheridoAlPlan accepts a related code.
    // Asking for 21 succeeds for the units on 20 or 22, and 20 succeeds for the unit on 22. Asking
    // for 21 fails for the unit on 23, and 23 fails for the unit on 20.
    EXPECT_TRUE(TieneMoratoria(20, 5));
    EXPECT_FALSE(TieneMoratoria(21, 5));
    EXPECT_TRUE(EstaAdheridoAlPlan(21, 5));
    EXPECT_TRUE(EstaAdheridoAlPlan(21, 6));
    EXPECT_TRUE(EstaAdheridoAlPlan(20, 6));
    EXPECT_FALSE(EstaAdheridoAlPlan(21, 7));
    EXPECT_TRUE(EstaAdheridoAlPlan(23, 7));
    EXPECT_FALSE(EstaAdheridoAlPlan(23, 5));

    // Classes come from TA_Plan. An unknown code gives 0, and so does a row whose cd_clase is 9,
    // as plan 40 shows.
    EXPECT_EQ(GetClasePlan(5), 1);
    EXPECT_EQ(GetClasePlan(17), 3);
    EXPECT_EQ(GetClasePlan(33), 4);
    EXPECT_EQ(GetClasePlan(99), 0);
    db().exec("INSERT INTO TA_Plan (cd_plan, ds_plan, cd_clase) VALUES (40, 'SIN CLASE', 9)");
    EXPECT_EQ(GetClasePlan(40), 0);

    // The description is wrapped in single quotes, and an unknown code yields two quotes with
    // nothing between them.
    EXPECT_EQ(GetDsPlanEntreComillas(5), "'Compromiso de Pago'");
    EXPECT_EQ(GetDsPlanEntreComillas(99), "''");
}

TEST_F(PlanLookupTest, SubKindsOfAPlanWithDownPayment)
{
    // Only nu_cuotas differs across plans 33 to 36. 0 reads as paid at once, 12 as without a down
    // payment and 13 as with one, while 1 fits none of them. Plan 20, and plan 37 with no row,
    // also fit none.
    insertPlan(5, 33, 13, 100, QDate(2023, 3, 20));
    insertPlan(5, 34, 1, 100, QDate(2023, 3, 20));
    insertPlan(5, 35, 0, 100, QDate(2023, 3, 20));
    insertPlan(5, 36, 12, 100, QDate(2023, 3, 20));
    insertPlan(5, 20, 0, 100, QDate(2023, 3, 20));   // class 3
    struct Case {
        int plan;
        bool contado, sin, con;
    } cases[] = {
        {33, false, false, true}, {34, false, false, false}, {35, true, false, false},
        {36, false, true, false}, {20, false, false, false}, {37, false, false, false},  // 37: no plan row
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EsPlanContado(c.plan, 5), c.contado) << c.plan;
        EXPECT_EQ(EsPlanSinAnticipo(c.plan, 5), c.sin) << c.plan;
        EXPECT_EQ(EsPlanConAnticipo(c.plan, 5), c.con) << c.plan;
    }
}
