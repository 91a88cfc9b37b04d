// Balances of an obligation after its earlier payments, and the listings of
// its rows.  Contributions 160 / 120, due 10/04/2021, coefficient n / 1000
// for a period of n days (see ComputoFixture.h).

#include "ComputoFixture.h"
#include "computation/ErrorCalculo.h"
#include "computation/SaldosDDJJ.h"

using namespace torven;
using torven::test::ComputoTest;

namespace {

struct Saldo {
    double interes = -1, personal = -1, patronal = -1, multa = -1;
    QDate ultimo;
};

}  // namespace

class SaldosTest : public ComputoTest {
protected:
    Saldo primera(std::optional<QDate> corte = std::nullopt, double p = 160, double e = 120)
    {
        Saldo s;
        CalcularSaldoDDJJ(*dj(), p, e, s.interes, s.personal, s.patronal, s.multa, s.ultimo, corte);
        return s;
    }
    Saldo rectificativa(double& acumulador, std::optional<QDate> corte = std::nullopt)
    {
        Saldo s;
        CalcularSaldoRectificativa(*dj(1), s.interes, s.personal, s.patronal, s.multa, s.ultimo, corte, acumulador);
        return s;
    }
};

TEST_F(SaldosTest, FirstDeclarationWithoutRowsOwesItsCapital)
{
    const Saldo s = primera();
    EXPECT_EQ(s.interes, 0);
    EXPECT_EQ(s.personal, 160);
    EXPECT_EQ(s.patronal, 120);
    EXPECT_EQ(s.multa, 0);
    EXPECT_EQ(s.ultimo, kVenc);
}

TEST_F(SaldosTest, SameTypeRowsOnTimeAndLate)
{
    // Paid on the due date itself: on time, no interest.
    fila({.dt_p = kVenc, .qt_total = 100});
    Saldo s = primera();
    EXPECT_EQ(s.interes, 0);
    EXPECT_DOUBLE_EQ(s.personal, 60);
    EXPECT_EQ(s.ultimo, kVenc);

    // Two late rows: the first from the due date, the second from the first.
    // 10/04 -> 20/04: 0.010 x 280 = 2.80; 100 pays it and 97.20 of personal: 62.80 left.
    // 20/04 -> 30/04: 0.010 x 182.80 = 1.828 -> 1.83; 50 pays it and 48.17: 14.63 left.
    db().exec("DELETE FROM DDJJ");
    fila({.dt_p = {2021, 4, 30}, .qt_total = 50});
    fila({.estado = "I", .dt_p = {2021, 4, 20}, .qt_total = 100});  // entered rows count too
    s = primera();
    EXPECT_DOUBLE_EQ(s.interes, 0);
    EXPECT_DOUBLE_EQ(s.personal, 14.63);
    EXPECT_DOUBLE_EQ(s.patronal, 120);
    EXPECT_EQ(s.ultimo, QDate(2021, 4, 30));

    // Two late rows of one date: the second earns nothing more.
    db().exec("DELETE FROM DDJJ");
    fila({.dt_p = {2021, 4, 20}, .qt_total = 100});
    fila({.dt_p = {2021, 4, 20}, .qt_total = 50});
    s = primera();
    EXPECT_DOUBLE_EQ(s.personal, 12.80);
    EXPECT_EQ(s.ultimo, QDate(2021, 4, 20));

    // A late payment short of the interest leaves interest owed.
    // 10/04 -> 10/05: 0.030 x 280 = 8.40; 5 leaves 3.40.
    db().exec("DELETE FROM DDJJ");
    fila({.dt_p = {2021, 5, 10}, .qt_total = 5});
    s = primera();
    EXPECT_DOUBLE_EQ(s.interes, 3.40);
    EXPECT_DOUBLE_EQ(s.personal, 160);
}

TEST_F(SaldosTest, OtherTypesAndTheFineDeclared)
{
    struct Caso { double pagado, multa; };
    // The fine declared is 20; other-type rows exceeding the capital of 280
    // by 30 leave a credit of 10 on the fine; by 10 (not above the fine) or
    // not covering it, the fine stays.
    const Caso casos[] = {{310, -10}, {290, 20}, {200, 20}};
    for (const Caso& c : casos) {
        db().exec("DELETE FROM DDJJ");
        fila({.tp = 1, .dt_p = {2021, 4, 5}, .qt_total = c.pagado - 10, .qt_saf = 10, .qt_total_multa = 20});
        const Saldo s = primera();
        EXPECT_DOUBLE_EQ(s.multa, c.multa) << c.pagado;
        EXPECT_EQ(s.interes, 0);
        EXPECT_EQ(s.ultimo, kVenc);  // other types do not move the last payment date
    }
    // The fine paid by other rows lowers it: 20 - 15 = 5.
    db().exec("DELETE FROM DDJJ");
    fila({.tp = 1, .dt_p = {2021, 4, 5}, .qt_total = 100, .qt_multa = 15, .qt_total_multa = 20});
    const Saldo s = primera();
    EXPECT_DOUBLE_EQ(s.multa, 5);
    EXPECT_DOUBLE_EQ(s.personal, 60);
}

TEST_F(SaldosTest, CreditOnALateRowWithAFine)
{
    // Capital 20 + 19.60; the row of 20/04 earns 0.010 x 39.60 = 0.396 -> 0.40
    // (a dropped 0.6 of a cent goes up), so the debt there is 40.00.  Its
    // credit of 50 exceeds it by 10: the fine declared (100) drops to 90.
    fila({.dt_p = {2021, 4, 20}, .qt_saf = 50, .qt_total_multa = 100});
    const Saldo s = primera(std::nullopt, 20, 19.60);
    EXPECT_DOUBLE_EQ(s.multa, 90);
    EXPECT_EQ(s.interes, 0);
    EXPECT_EQ(s.personal, 0);
    EXPECT_EQ(s.patronal, 0);
}

TEST_F(SaldosTest, CutOffDateIgnoresLaterRows)
{
    fila({.dt_p = {2021, 4, 20}, .qt_total = 100});
    fila({.dt_p = {2021, 4, 30}, .qt_total = 50, .qt_total_multa = 40});
    fila({.tp = 1, .dt_p = {2021, 4, 26}, .qt_total = 70});
    Saldo s = primera(QDate(2021, 4, 25));
    EXPECT_EQ(s.multa, 0);
    EXPECT_DOUBLE_EQ(s.personal, 62.80);
    EXPECT_EQ(s.ultimo, QDate(2021, 4, 20));
    s = primera(QDate(2021, 4, 30));
    EXPECT_EQ(s.multa, 40);
    EXPECT_EQ(s.ultimo, QDate(2021, 4, 30));
}

TEST_F(SaldosTest, RectifyingDeclarationAppliesEveryRowInDateOrder)
{
    // Rows of both types; the fine balance is always 0.
    // 05/04 200 on time: 0 / 0 / 80.  08/04 180 on time: employer paid, excess 100.
    // 09/04 only a credit of 70 on time: its leftover is never added.
    fila({.tp = 1, .dt_p = {2021, 4, 8}, .qt_total = 180});
    fila({.dt_p = {2021, 4, 5}, .qt_total = 200, .qt_total_multa = 50});
    fila({.tp = 1, .dt_p = {2021, 4, 9}, .qt_saf = 70});
    double acumulador = 5;
    Saldo s = rectificativa(acumulador);
    EXPECT_EQ(s.multa, 0);
    EXPECT_EQ(s.interes, 0);
    EXPECT_EQ(s.personal, 0);
    EXPECT_EQ(s.patronal, 0);
    EXPECT_DOUBLE_EQ(acumulador, 105);
    EXPECT_EQ(s.ultimo, QDate(2021, 4, 9));

    // Late: interest first, then the amount, then the credit.
    // 10/04 -> 20/04: 0.010 x 280 = 2.80; 100 leaves 0 / 62.80 / 120; credit 62.80 leaves 0 / 0 / 120.
    db().exec("DELETE FROM DDJJ");
    fila({.dt_p = {2021, 4, 20}, .qt_total = 100, .qt_saf = 62.80});
    acumulador = 0;
    s = rectificativa(acumulador);
    EXPECT_DOUBLE_EQ(s.personal, 0);
    EXPECT_DOUBLE_EQ(s.patronal, 120);
    EXPECT_EQ(acumulador, 0);
    EXPECT_EQ(s.ultimo, QDate(2021, 4, 20));
}

TEST_F(SaldosTest, MissingDataStopsWithoutResults)
{
    // A late row whose date has no index row.
    db().exec("DELETE FROM Indice WHERE nu_anio=2021 AND cd_mes=4 AND nu_dia=20");
    fila({.dt_p = {2021, 4, 20}, .qt_total = 100});
    Saldo s;
    EXPECT_THROW(CalcularSaldoDDJJ(*dj(), 160, 120, s.interes, s.personal, s.patronal, s.multa, s.ultimo),
                 ErrorCalculo);
    EXPECT_EQ(s.personal, -1);
    double acumulador = 0;
    EXPECT_THROW(rectificativa(acumulador), ErrorCalculo);

    // A row without payment date.
    db().exec("DELETE FROM DDJJ");
    db().exec("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, qt_total) VALUES (7, 3, 2021, 0, 'A', 1)");
    EXPECT_THROW(primera(), ErrorCalculo);

    // No due date for the period.
    db().exec("DELETE FROM DDJJ");
    db().exec("DELETE FROM VencObligNorm WHERE nu_anio = 2021 AND cd_mes = 3");
    EXPECT_THROW(primera(), DbError);
}

TEST_F(SaldosTest, Listings)
{
    const qint64 a = fila({.dt_p = {2021, 4, 20}, .qt_total = 1, .qt_multa = 7});
    const qint64 b = fila({.estado = "I", .dt_p = {2021, 4, 5}, .qt_total = 2});
    const qint64 c = fila({.tp = 1, .dt_p = {2021, 4, 20}, .qt_total = 3});
    fila({.dt_p = {2021, 4, 1}, .qt_total = 4, .nu_anio = 2020});
    Q_UNUSED(a);
    Q_UNUSED(b);
    Q_UNUSED(c);
    auto totales = [](const PagosCollection& col) {
        std::vector<double> v;
        for (const PagoPtr& p : col.GetPagosAnteriores())
            v.push_back(p->getImporteTotal());
        return v;
    };
    // Neither type nor state: every row of the period, by date then key.
    EXPECT_EQ(totales(PagosDDJJ(7, 2021, 3)), (std::vector<double>{2, 1, 3}));
    EXPECT_EQ(totales(PagosDDJJ(7, 2021, 3, 0)), (std::vector<double>{2, 1}));
    EXPECT_EQ(totales(PagosDDJJ(7, 2021, 3, std::nullopt, "A")), (std::vector<double>{1, 3}));
    EXPECT_EQ(totales(PagosDDJJ(7, 2021, 3, 0, "A")), (std::vector<double>{1}));
    EXPECT_EQ(PagosDDJJ(7, 2021, 3, 0, "A").GetPago(1)->getTotalMulta(), 7);
    EXPECT_EQ(totales(PagosDelPeriodo(7, 3, 2021)), (std::vector<double>{1, 3}));
    EXPECT_EQ(PagosDelPeriodo(7, 3, 2021).GetPago(1)->getTotalMulta(), 7);
    EXPECT_EQ(totales(PagosDDJJAnteriores(7, 3, 2021, 1)), (std::vector<double>{1}));
    EXPECT_EQ(PagosDDJJAnteriores(7, 3, 2021, 1).GetPago(1)->getTotalMulta(), 0);
    EXPECT_EQ(PagosDDJJAnteriores(7, 3, 2021, 0).GetNroPagos(), 0);
}
