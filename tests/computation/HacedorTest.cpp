// Interest from the daily indices, the named roundings, the imputation of a
// payment and the tolerance of the declared contributions.

#include "TestSupport.h"
#include "computation/ErrorCalculo.h"
#include "computation/Hacedor.h"
#include "computation/Redondeo.h"

using namespace torven;

namespace {

// A small index fixture around the cut-off day 31/10/1997 (ratio series up
// to it, difference series after it).
class InteresTest : public test::DataTest {
protected:
    void SetUp() override
    {
        test::DataTest::SetUp();
        db().exec("DELETE FROM Indice");
        indice({1997, 10, 1}, 400);
        indice({1997, 10, 15}, 410);
        indice({1997, 10, 31}, 425.7213);
        indice({1997, 11, 1}, 0.0005);
        indice({1997, 11, 10}, 0.25);
        indice({1997, 12, 1}, 0.30);
        indice({1998, 1, 5}, 0.2623);
        indice({1998, 1, 6}, 0.2625);
        indice({1998, 2, 1}, 0.4504);
        indice({1998, 3, 1}, 0);  // a zero index: unusable
    }
    void indice(const QDate& d, double v)
    {
        db().exec("INSERT INTO Indice (nu_dia, cd_mes, nu_anio, qt_indice) VALUES (?,?,?,?)",
                  {d.day(), d.month(), d.year(), v});
    }
};

}  // namespace

TEST(Redondeo, NamedRoundings)
{
    // Two decimals, halves away from zero, on the value as read.
    EXPECT_DOUBLE_EQ(RedondearDosDecimales(1.005), 1.01);
    EXPECT_DOUBLE_EQ(RedondearDosDecimales(-1.005), -1.01);
    EXPECT_DOUBLE_EQ(RedondearDosDecimales(2.004), 2.0);
    EXPECT_DOUBLE_EQ(RedondearDosDecimales(0.1 + 0.2), 0.3);
    // The binary tail of a difference is not what a person reads: -99.995.
    EXPECT_DOUBLE_EQ(RedondearDosDecimales(0.01 - 100.005), -100.0);
    EXPECT_DOUBLE_EQ(RedondearDosDecimales(2.675), 2.68);
    // The coefficient: four decimals.
    EXPECT_DOUBLE_EQ(RedondearCoeficiente(0.31430325), 0.3143);
    EXPECT_DOUBLE_EQ(RedondearCoeficiente(0.00005), 0.0001);
    EXPECT_DOUBLE_EQ(RedondearCoeficiente(0.3 - 0.25), 0.05);

    // The 0.6 step: the cent goes up only from a dropped fraction of 0.6.
    struct Caso { double x; int n; double esperado; };
    const Caso casos[] = {
        {12.30615, 2, 12.31},          // dropped 0.615
        {12.505, 2, 12.50},            // dropped 0.5: a tie stays down
        {12.5059, 2, 12.50},           // dropped 0.59
        {12.506, 2, 12.51},            // dropped exactly 0.6 goes up
        {300.59999999999997, 2, 300.60},
        {1500 * 0.2004, 2, 300.60},    // the double product of the example
        {12.999, 2, 13.00},            // the step carries into the units
        {-12.999, 2, -12.99},          // negative: cut toward zero
        {-0.009, 2, 0.0},
        {0.3143, 4, 0.3143},           // four decimals stay as they are
        {7, 2, 7},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(RedondearPasoSeis(c.x, c.n), c.esperado) << c.x << " @" << c.n;
}

TEST_F(InteresTest, CoefficientAcrossTheCutOff)
{
    struct Caso { QDate posterior, anterior; double importe, coeficiente, interes; };
    const Caso casos[] = {
        // before/before: 410 / 400 - 1 = 0.025
        {{1997, 10, 15}, {1997, 10, 1}, 1000, 0.025, 25.00},
        // after/before: 0.25 + (425.7213 / 400 - 1) = 0.31430325 -> 0.3143
        {{1997, 11, 10}, {1997, 10, 1}, 1000, 0.3143, 314.30},
        // after/after: 0.30 - 0.25 = 0.05
        {{1997, 12, 1}, {1997, 11, 10}, 1000, 0.05, 50.00},
        // the cut-off day counts as before it: 0.0005 + (425.7213 / 425.7213 - 1)
        {{1997, 11, 1}, {1997, 10, 31}, 1000, 0.0005, 0.50},
        // equal dates: nothing
        {{1997, 10, 15}, {1997, 10, 15}, 1000, 0, 0},
        {{1997, 12, 1}, {1997, 12, 1}, 1000, 0, 0},
        // 0.2623 - 0.25 = 0.0123; 1000.50 x 0.0123 = 12.30615 -> 12.31
        {{1998, 1, 5}, {1997, 11, 10}, 1000.50, 0.0123, 12.31},
        // 0.2625 - 0.25 = 0.0125; 1000.40 x 0.0125 = 12.505 -> 12.50 (below 0.6)
        {{1998, 1, 6}, {1997, 11, 10}, 1000.40, 0.0125, 12.50},
        // 0.4504 - 0.25 = 0.2004; 1500 x 0.2004 = 300.59999999999997 -> 300.60
        {{1998, 2, 1}, {1997, 11, 10}, 1500, 0.2004, 300.60},
    };
    for (const Caso& c : casos) {
        const ResultadoInteres r = CalcularInteres(c.posterior, c.anterior, c.importe);
        EXPECT_DOUBLE_EQ(r.coeficiente, c.coeficiente) << c.posterior.toString().toStdString() << " / " << c.anterior.toString().toStdString();
        EXPECT_DOUBLE_EQ(r.interes, c.interes) << c.posterior.toString().toStdString() << " / " << c.anterior.toString().toStdString();
        double i = -5, k = -5;
        CalcularInteresPlan(c.posterior, c.anterior, c.importe, i, k);
        EXPECT_DOUBLE_EQ(i, c.interes);
        EXPECT_DOUBLE_EQ(k, c.coeficiente);
    }
}

TEST_F(InteresTest, AnIndexChangedOrRemovedInTheTableIsReadAgain)
{
    // 410 / 400 - 1 = 0.025, read twice (the second time from what was read).
    for (int i = 0; i < 2; ++i)
        EXPECT_DOUBLE_EQ(CalcularInteres({1997, 10, 15}, {1997, 10, 1}, 1000).coeficiente, 0.025);
    db().exec("UPDATE Indice SET qt_indice = ? WHERE nu_dia = 15 AND cd_mes = 10 AND nu_anio = 1997", {420.0});
    EXPECT_DOUBLE_EQ(CalcularInteres({1997, 10, 15}, {1997, 10, 1}, 1000).coeficiente, 0.05);
    db().exec("DELETE FROM Indice WHERE nu_dia = 1 AND cd_mes = 10 AND nu_anio = 1997");
    EXPECT_THROW(CalcularInteres({1997, 10, 15}, {1997, 10, 1}, 1000), ErrorCalculo);
}

TEST_F(InteresTest, ReversedPeriodEarnsNothing)
{
    // Later date before the cut-off, earlier after it; and a plain reversal.
    for (const auto& [posterior, anterior] : {std::pair{QDate(1997, 10, 15), QDate(1997, 11, 10)},
                                              std::pair{QDate(1997, 11, 10), QDate(1997, 12, 1)}}) {
        const ResultadoInteres r = CalcularInteres(posterior, anterior, 1000);
        EXPECT_EQ(r.interes, 0);
        EXPECT_EQ(r.coeficiente, 0);
        double i = 9, k = 0.7;  // a stale coefficient is not reused
        CalcularInteresPlan(posterior, anterior, 1000, i, k);
        EXPECT_EQ(i, 0);
        EXPECT_EQ(k, 0);
    }
}

TEST_F(InteresTest, MissingOrZeroIndexIsATypedErrorAndChangesNothing)
{
    try {
        CalcularInteres({1997, 12, 2}, {1997, 11, 10}, 1000);
        FAIL() << "no error";
    } catch (const ErrorCalculo& e) {
        EXPECT_EQ(e.text().toStdString(), "ERROR: No existe el índice del día 02/12/1997. Debe actualizar la tabla de índices.");
    }
    EXPECT_THROW(CalcularInteres({1997, 12, 1}, {1997, 9, 30}, 1000), ErrorCalculo);   // earlier date missing
    EXPECT_THROW(CalcularInteres({1998, 3, 1}, {1997, 11, 10}, 1000), ErrorCalculo);   // later index 0
    EXPECT_THROW(CalcularInteres({1997, 12, 1}, emptyDate(), 1000), ErrorCalculo);      // no date at all

    double i = 3, k = 4;
    EXPECT_THROW(CalcularInteresPlan({1997, 12, 2}, {1997, 11, 10}, 1000, i, k), ErrorCalculo);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(k, 4);

    double si = 5, sp = 100, se = 80;
    EXPECT_THROW(ImputarPagoConInteres({1997, 12, 2}, {1997, 11, 10}, sp, se, si, 50), ErrorCalculo);
    EXPECT_EQ(si, 5);
    EXPECT_EQ(sp, 100);
    EXPECT_EQ(se, 80);
}

TEST_F(InteresTest, ImputationWithAccruedInterest)
{
    // Interest on 100 + 80 from 10/11/1997 to 1/12/1997: 0.05 x 180 = 9.00,
    // added to 5; the payment of 50 pays 14 of interest and 36 of personal.
    double si = 5, sp = 100, se = 80;
    ImputarPagoConInteres({1997, 12, 1}, {1997, 11, 10}, sp, se, si, 50);
    EXPECT_DOUBLE_EQ(si, 0);
    EXPECT_DOUBLE_EQ(sp, 64);
    EXPECT_DOUBLE_EQ(se, 80);
}

TEST(Imputacion, PaymentToAStatement)
{
    struct Caso {
        double interes, personal, patronal, importe;
        double interesDespues, personalDespues, patronalDespues, excedente;
    };
    const Caso casos[] = {
        {5, 100, 80, 50, 0, 55, 80, -1},        // stops in the personal stage
        {10, 0, 0, 10, 0, 0, 0, -1},            // exactly the interest: stops there, excess -1
        {10, 0, 0, 10.01, 0, 0, 0, 0.01},       // covers all: excess 0.01
        {10, 20, 30, 60, 0, 0, 0, 0},           // exactly all three: excess 0
        {10, 20, 30, 4, 6, 20, 30, -1},         // short of the interest
        {10, 20, 30, 35, 0, 0, 25, -1},         // reaches the employer stage, does not cover it
        {0.1, 0.2, 0.3, 0.3, 0, 0, 0.3, -1},    // remainders on the value as read: 0.3 - 0.1 - 0.2 = 0
        {10.005, 0, 0, 0, 10.01, 0, 0, -1},     // a balance left is rounded to two decimals
    };
    for (const Caso& c : casos) {
        double i = c.interes, p = c.personal, e = c.patronal, x = 99;
        ImputarPagoConExcedente(i, p, e, c.importe, x);
        EXPECT_DOUBLE_EQ(i, c.interesDespues) << c.importe;
        EXPECT_DOUBLE_EQ(p, c.personalDespues) << c.importe;
        EXPECT_DOUBLE_EQ(e, c.patronalDespues) << c.importe;
        EXPECT_DOUBLE_EQ(x, c.excedente) << c.importe;

        double i2 = c.interes, p2 = c.personal, e2 = c.patronal;
        ImputarPago(i2, p2, e2, c.importe);
        EXPECT_DOUBLE_EQ(i2, c.interesDespues);
        EXPECT_DOUBLE_EQ(p2, c.personalDespues);
        EXPECT_DOUBLE_EQ(e2, c.patronalDespues);
    }
}

TEST(Imputacion, PaymentToAnInstalment)
{
    struct Caso { double interes, capital, importe, interesDespues, capitalDespues; };
    const Caso casos[] = {
        {10, 100, 4, 6, 100},       // short of the interest
        {10, 100, 10, 0, 100},      // exactly the interest
        {10, 100, 50, 0, 60},       // part of the capital
        {10, 100, 500, 0, 0},       // more than both: the rest is dropped
        {0, 100.005, 0.005, 0, 100},  // 0.01 - 100.005 = -99.995 -> 100.00
    };
    for (const Caso& c : casos) {
        double i = c.interes, k = c.capital;
        ImputarPagoCuota(i, k, c.importe);
        EXPECT_DOUBLE_EQ(i, c.interesDespues) << c.importe;
        EXPECT_DOUBLE_EQ(k, c.capitalDespues) << c.importe;
    }
}

TEST(Imputacion, ContributionToleranceIsHalfAPeso)
{
    // 16 % of 1000 is 160; 12 % is 120.
    EXPECT_TRUE(ControlAportePersonal(159.50, 1000));
    EXPECT_TRUE(ControlAportePersonal(160.50, 1000));
    EXPECT_TRUE(ControlAportePersonal(160, 1000));
    EXPECT_FALSE(ControlAportePersonal(160.51, 1000));
    EXPECT_FALSE(ControlAportePersonal(159.49, 1000));
    EXPECT_TRUE(ControlAportePatronal(119.50, 1000));
    EXPECT_TRUE(ControlAportePatronal(120.50, 1000));
    EXPECT_FALSE(ControlAportePatronal(120.51, 1000));
    EXPECT_FALSE(ControlAportePatronal(119.49, 1000));
    // 16 % of 1234.50 is 197.52: 198.02 is exactly 0.50 away and passes,
    // though the binary difference is a hair above 0.5.
    EXPECT_TRUE(ControlAportePersonal(198.02, 1234.50));
    EXPECT_TRUE(ControlAportePersonal(197.02, 1234.50));
    EXPECT_FALSE(ControlAportePersonal(198.03, 1234.50));
    // 12 % of 1234.50 is 148.14.
    EXPECT_TRUE(ControlAportePatronal(148.64, 1234.50));
    EXPECT_FALSE(ControlAportePatronal(148.65, 1234.50));
}
