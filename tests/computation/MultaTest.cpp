// Fine tables by regime, months late, and the filing due date by era and region.
// The school (unit 7) is in district 3, region II.

#include "ComputoFixture.h"
#include "computation/ErrorCalculo.h"
#include "computation/Multa.h"

using namespace torven;
using torven::test::ComputoTest;

class MultaTest : public ComputoTest {
protected:
    void SetUp() override
    {
        ComputoTest::SetUp();
        db().exec("INSERT INTO DistritoEscolar (cd, ds, \"Ds-Region\") VALUES (11, 'D11', 'VI'), (12, 'D12', 'iii'), "
                  "(13, 'D13', ' III'), (14, 'D14', ''), (15, 'D15', 'I')");
        for (int u = 11; u <= 15; ++u)
            db().exec("INSERT INTO UnidadAportante (nu_unidad, ds_Nombre, cd_Dist_Esc) VALUES (?, 'E', ?)", {u, u});
        db().exec("INSERT INTO UnidadAportante (nu_unidad, ds_Nombre) VALUES (20, 'SIN DISTRITO')");
    }
    double multa(int mes, int anio, int cargos, const QDate& presentacion = {}, bool mensual = false,
                 const QDate& pago = {})
    {
        return CalcularMulta(mes, anio, cargos, kUnidad, presentacion, mensual, pago);
    }
};

TEST_F(MultaTest, RegimeByPeriodAndPosts)
{
    // MULTAS100 (monthly rows): 11-15 posts 1500, 31 and more 2500.  Multa99: 300 and 500.
    EXPECT_EQ(multa(8, 2019, 12), 300);
    EXPECT_EQ(multa(9, 2019, 12), 1500);
    EXPECT_EQ(multa(13, 2019, 12), 1500);   // a code counts as its number: after December
    EXPECT_EQ(multa(11, 1999, 12), 300);
    EXPECT_EQ(multa(12, 1999, 12), 300);
    EXPECT_EQ(multa(1, 2025, 45), 2500);    // 45 posts looked up as 31
    EXPECT_EQ(multa(1, 2025, 31), 2500);
    EXPECT_EQ(multa(1, 2010, 45), 500);
    EXPECT_EQ(multa(1, 2025, 1), 500);
    EXPECT_EQ(multa(5, 1991, 12), 0);       // before 1992: no fine

    // No posts: no row and nothing to tell.
    const ResultadoMulta cero = CalcularMultaConAviso(1, 2025, 0, kUnidad, {}, false, {});
    EXPECT_EQ(cero.importe, 0);
    EXPECT_EQ(cero.faltaFila, "");
}

TEST_F(MultaTest, MonthlyScaleOfTheNewRegimeIsReadEvenWhenOtherRowsComeFirst)
{
    db().exec("DELETE FROM MULTAS100");
    db().exec("INSERT INTO MULTAS100 (qt_cargos_min, qt_cargos_max, tp_multa, qt) VALUES "
              "(1, 10, 'S', 2500), (11, 30, 'S', 5000), (1, 5, 'M', 500), (6, 10, 'M', 1000), (11, 15, 'M', 1500)");
    EXPECT_EQ(multa(1, 2025, 12), 1500);
    EXPECT_EQ(multa(1, 2025, 3), 500);
}

TEST_F(MultaTest, MissingTableRowGivesZeroAndANotice)
{
    db().exec("DELETE FROM Multa99 WHERE qt_cargos_min = 11");
    ResultadoMulta r = CalcularMultaConAviso(1, 2010, 12, kUnidad, {}, false, {});
    EXPECT_EQ(r.importe, 0);
    EXPECT_EQ(r.faltaFila, "ATENCION: La tabla de multas Multa99 no tiene importe para 12 cargos docentes. "
                           "Debe actualizar la tabla de multas.");
    db().exec("DELETE FROM MULTAS100 WHERE tp_multa = 'M'");
    EXPECT_EQ(multa(1, 2025, 12), 0);   // the "S" rows are not the monthly scale

    // Regime 1992: 03/1994 filed in 10/1994, 6 months after its filing due
    // date (15/04/1994): no Multa92 row -> 0, never -1.
    db().exec("DELETE FROM Multa92 WHERE nu_p = 1 AND qt_meses = 6");
    r = CalcularMultaConAviso(3, 1994, 12, kUnidad, {1994, 10, 20}, false, {});
    EXPECT_EQ(r.importe, 0);
    EXPECT_EQ(r.faltaFila, "ATENCION: La tabla de multas Multa92 no tiene importe para 6 meses de atraso y 12 "
                           "cargos docentes. Debe actualizar la tabla de multas.");
}

TEST_F(MultaTest, Regime1992ByMonthsLate)
{
    // 03/1994 (region II: filing due 15/04/1994).  Multa92 11-15 posts:
    // period 1: 1 month 60 ... 6 months 360; period 2: 1 month 120 ... 5 months 600.
    EXPECT_EQ(multa(3, 1994, 12, {1995, 1, 2}), 360);   // 9 months late, counted as 6
    EXPECT_EQ(multa(3, 1994, 12, {1994, 5, 1}), 60);    // 1 month
    const ResultadoMulta enElMes = CalcularMultaConAviso(3, 1994, 12, kUnidad, {1994, 4, 30}, false, {});
    EXPECT_EQ(enElMes.importe, 0);                      // 0 months: no row, nothing to tell
    EXPECT_EQ(enElMes.faltaFila, "");
    EXPECT_EQ(multa(3, 1994, 12, {1994, 3, 30}), 0);    // filed before: negative months

    // 03/1998: late payment from the due date 10/04/1998 to the later of the
    // first payment and the filing: 9 months, counted as 5 (period 2).
    EXPECT_EQ(multa(3, 1998, 12, {1998, 4, 1}, false, {1999, 1, 15}), 600);
    EXPECT_EQ(multa(3, 1998, 12, {1998, 6, 1}, false, {1998, 5, 2}), 240);   // filing later: 2 months
    // 09/1997 is period 1, 10/1997 period 2 (one month late each).
    EXPECT_EQ(multa(9, 1997, 12, {1997, 9, 1}, false, {1997, 11, 1}), 60);
    EXPECT_EQ(multa(10, 1997, 12, {1997, 10, 1}, false, {1997, 12, 1}), 120);
    // 10/1999 is still regime 1992, period 2.
    EXPECT_EQ(multa(10, 1999, 12, {1999, 10, 1}, false, {1999, 12, 1}), 120);
}

TEST_F(MultaTest, Regime1992LateIn1996ByMonthlyDelivery)
{
    // 11/1996 delivered monthly: from the due date 10/12/1996 to the later of
    // the first recorded payment and the filing date.
    EXPECT_EQ(multa(11, 1996, 12, {1997, 1, 5}, true, {1997, 3, 1}), 180);   // 3 months
    fila({.dt_p = {1997, 2, 1}, .qt_total = 1, .cd_mes = 11, .nu_anio = 1996});
    EXPECT_EQ(multa(11, 1996, 12, {1997, 1, 5}, true, {1997, 3, 1}), 120);   // first payment 02/1997
    // Not delivered monthly: from the filing due date 25/12/1996 to the filing date.
    EXPECT_EQ(multa(11, 1996, 12, {1997, 2, 5}, false, {1997, 3, 1}), 120);
}

TEST_F(MultaTest, FirstPaymentDateReadsThatYearOnly)
{
    fila({.dt_p = {1997, 5, 1}, .qt_total = 1, .cd_mes = 3, .nu_anio = 1997});
    fila({.dt_p = {1998, 6, 1}, .qt_total = 1, .cd_mes = 3, .nu_anio = 1998});
    fila({.dt_p = {1998, 5, 20}, .qt_total = 1, .cd_mes = 3, .nu_anio = 1998, .nu_unidad = 8});
    EXPECT_EQ(PrimeraFechaPago(3, 1998, kUnidad, {2000, 1, 1}), QDate(1998, 6, 1));
    EXPECT_EQ(PrimeraFechaPago(4, 1998, kUnidad, {2000, 1, 1}), QDate(2000, 1, 1));
}

TEST_F(MultaTest, FilingDueDateByEraAndRegion)
{
    struct Caso { int mes, anio; qint32 unidad; QDate esperada; };
    const Caso casos[] = {
        {12, 1994, 7, {1995, 1, 15}},     // region II
        {12, 1994, 11, {1995, 1, 20}},    // region VI
        {12, 1994, 12, {1995, 1, 15}},    // "iii" counts as III
        {12, 1994, 13, {1995, 1, 20}},    // " III" does not
        {8, 1995, 7, {1995, 9, 15}},
        {9, 1995, 7, {1995, 10, 25}},
        {1, 1996, 11, {1996, 2, 28}},     // outside regions I-V, also in a leap year
        {6, 1996, 11, {1996, 7, 30}},
        {12, 1996, 15, {1997, 1, 25}},    // region I
        {3, 1998, 7, {1998, 7, 31}},      // six-monthly: code 20 of 1998
        {9, 1998, 7, {1999, 1, 31}},      // code 21 of 1998
        {5, 2005, 7, {2005, 9, 30}},      // four-monthly: code 16 of 2005
        {13, 2005, 7, {2005, 9, 30}},
        {1, 2005, 7, {2005, 5, 31}},      // code 15
        {12, 2005, 7, {2006, 3, 31}},     // code 17
        {13, 1994, 15, {1994, 12, 15}},   // a code takes the calendar month of the code after it
        // SAC codes whose date would come before the end of their month, or
        // be empty, take the date of their calendar month.
        {14, 1994, 15, {1995, 1, 15}},
        {19, 1994, 15, {1995, 1, 15}},
        {18, 2005, 7, {2005, 9, 30}},
        {19, 2005, 7, {2006, 3, 31}},
        {14, 2005, 7, {2006, 3, 31}},
        {5, 1991, 7, {1899, 12, 30}},     // before 1992: none
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(VencimientoPresentacion(c.mes, c.anio, c.unidad), c.esperada)
            << c.mes << "/" << c.anio << " unidad " << c.unidad;
        EXPECT_TRUE(VencimientoPresentacionValido(c.mes, c.anio, c.unidad));
    }
}

TEST_F(MultaTest, FilingDueDateNeedsRegionAndDueDates)
{
    for (const qint32 u : {14, 20, 99}) {   // empty region, no district, no school
        EXPECT_THROW(VencimientoPresentacion(3, 2005, u), ErrorCalculo);
        EXPECT_FALSE(VencimientoPresentacionValido(3, 2005, u));
        EXPECT_FALSE(VencimientoPresentacionValido(3, 1994, u));
    }
    db().exec("DELETE FROM VencObligNorm WHERE nu_anio = 2005 AND cd_mes = 16");
    EXPECT_FALSE(VencimientoPresentacionValido(5, 2005, kUnidad));
    EXPECT_TRUE(VencimientoPresentacionValido(1, 2005, kUnidad));
}
