// Earlier payments of an obligation and a payment's currency lines.

#include <gtest/gtest.h>

#include "computation/ErrorCalculo.h"
#include "computation/moneda.h"
#include "computation/pago.h"

using namespace torven;

namespace {

// Builds a payment with its date, currency code, total and credit, so each test can make distinct
// objects and compare them by pointer.
PagoPtr P(const QDate& fecha, quint8 moneda, double importe, double saldoAFavor = 0)
{
    auto p = std::make_shared<pago>();
    p->letFechaDePago(fecha);
    p->letMoneda(moneda);
    p->letImporteTotal(importe);
    p->letSaldoAFavor(saldoAFavor);
    return p;
}

// Gives the collection's current list as stored, so the EXPECT_EQ checks below compare order and
// pointer identity, not contents.
std::vector<PagoPtr> Orden(const PagosCollection& c)
{
    return c.GetPagosAnteriores();
}

}  // namespace

// Sort puts earlier dates first and reverses equal dates: a and c share 05/03, and c, added later,
// comes before a. GetPago counts from 1, and UltimoPago is the last in sorted order.
TEST(PagosCollection, SortsByDateTakingTheLastOfEqualDatesFirst)
{
    const auto a = P({2021, 3, 5}, 1, 1), b = P({2021, 3, 1}, 1, 2), c = P({2021, 3, 5}, 1, 3);
    PagosCollection col;
    col.Add(a);
    col.Add(b);
    col.Add(c);
    col.Sort();
    EXPECT_EQ(Orden(col), (std::vector<PagoPtr>{b, c, a}));
    EXPECT_EQ(col.GetFechaUltimoPago(), QDate(2021, 3, 5));
    EXPECT_EQ(col.UltimoPago(), a);
    EXPECT_EQ(col.GetNroPagos(), 3);
    EXPECT_EQ(col.GetPago(1), b);
}

// A payment dated exactly on the due date counts as on time. Each split comes back sorted, c
// (01/04) before b (10/04).
TEST(PagosCollection, SplitsOnTimeAndLateAtTheDueDate)
{
    const QDate venc(2021, 4, 10);
    const auto a = P({2021, 4, 12}, 1, 1), b = P(venc, 1, 2), c = P({2021, 4, 1}, 1, 3);
    PagosCollection col;
    for (const auto& p : {a, b, c})
        col.Add(p);
    EXPECT_EQ(Orden(col.PagosEnTermino(venc)), (std::vector<PagoPtr>{c, b}));
    EXPECT_EQ(Orden(col.PagosFueraDeTermino(venc)), (std::vector<PagoPtr>{a}));
    EXPECT_EQ(Orden(col), (std::vector<PagoPtr>{a, b, c}));  // the asked list is left as it was
}

TEST(PagosCollection, MergesPaymentsOfOneDate)
{
    // After sorting, payments of one date come in reverse order: the first of
    // the run counts with its credit, a further one with its credit only in pesos.
    const auto a = P({2021, 3, 1}, 1, 100, 10);  // pesos
    const auto b = P({2021, 3, 1}, 2, 50, 5);    // bonds
    const auto c = P({2021, 3, 2}, 1, 30, 3);
    {
        PagosCollection col;
        for (const auto& p : {b, a, c})  // sorted: a, b, c -> 100 + 10 + 50
            col.Add(p);
        // The two payments of 01/03 become one new payment with currency 0 and no credit, while
        // 02/03 stays a single entry.
        const PagosCollection m = col.PagosPorFecha();
        ASSERT_EQ(m.GetNroPagos(), 2);
        EXPECT_EQ(m.GetPago(1)->getFechaDePago(), QDate(2021, 3, 1));
        EXPECT_DOUBLE_EQ(m.GetPago(1)->getImporteTotal(), 160);
        EXPECT_EQ(m.GetPago(1)->getMoneda(), 0);
        EXPECT_EQ(m.GetPago(1)->getSaldoAFavor(), 0);
        // A date with one payment keeps the same object, and its credit of 3 is not folded into
        // its total of 30.
        EXPECT_EQ(m.GetPago(2), c);  // unchanged, its credit not added
        EXPECT_DOUBLE_EQ(m.GetPago(2)->getImporteTotal(), 30);
    }
    {
        PagosCollection col;
        for (const auto& p : {a, b, c})  // sorted: b, a, c -> 50 + 5 + 100 + 10
            col.Add(p);
        // Here b leads the run: 50 plus its credit 5, then a in pesos adds 100 plus 10, giving
        // 165.
        EXPECT_DOUBLE_EQ(col.PagosPorFecha().GetPago(1)->getImporteTotal(), 165);
    }
    PagosCollection vacia;
    EXPECT_EQ(vacia.PagosPorFecha().GetNroPagos(), 0);
}

// Every lookup on an empty collection throws ErrorCalculo rather than returning a default.
TEST(PagosCollection, CursorAndEmptyCollection)
{
    PagosCollection vacia;
    vacia.First();
    EXPECT_TRUE(vacia.eofCollection());
    EXPECT_THROW(vacia.GetFechaUltimoPago(), ErrorCalculo);
    EXPECT_THROW(vacia.UltimoPago(), ErrorCalculo);
    EXPECT_THROW(vacia.GetPago(1), ErrorCalculo);
    EXPECT_THROW(vacia.NextPago(), ErrorCalculo);

    PagosCollection col;
    const auto a = P({2021, 3, 1}, 1, 1), b = P({2021, 3, 2}, 1, 2);
    col.Add(a);
    col.Add(b);
    // First resets the cursor, and NextPago walks the payments in the order they were added.
    col.First();
    EXPECT_FALSE(col.eofCollection());
    EXPECT_EQ(col.NextPago(), a);
    EXPECT_FALSE(col.eofCollection());
    EXPECT_EQ(col.NextPago(), b);
    EXPECT_TRUE(col.eofCollection());
}

TEST(pago, TotalPaidAddsTheFine)
{
    pago p;
    // A new payment's date is 30/12/1899 until one is set.
    EXPECT_EQ(p.getFechaDePago(), QDate(1899, 12, 30));
    p.letImporteTotal(100.25);
    p.letTotalMulta(50);
    // The total paid is the total plus the fine: 100.25 + 50 = 150.25.
    EXPECT_DOUBLE_EQ(p.getTotalPagado(), 150.25);
}

TEST(moneda, GettersAndTheirNames)
{
    moneda m;
    EXPECT_EQ(m.GetImporteMulta(), 0);
    // The accrued interest is rounded to cents (12.3456 gives 12.35, 1.005 gives 1.01), while the
    // interest balance keeps every digit.
    m.SetDevengadoInteres(12.3456);
    m.SetSaldoInteres(12.3456);
    m.SetDsMoneda("PESOS");
    EXPECT_DOUBLE_EQ(m.GetDevengadoInteres(), 12.35);
    EXPECT_DOUBLE_EQ(m.GetSaldoInteres(), 12.3456);
    m.SetDevengadoInteres(7);
    EXPECT_DOUBLE_EQ(m.GetDevengadoInteres(), 7);
    m.SetDevengadoInteres(1.005);
    EXPECT_DOUBLE_EQ(m.GetDevengadoInteres(), 1.01);

    m.SetImportePersonal(55.5);
    m.SetSaldoMulta(-3);
    // Valor and Texto look a getter up by its name. An unknown name, or a setter's name, gives an
    // empty optional, and Texto writes 55.5 as "55.5".
    EXPECT_EQ(m.Valor("GetDevengadoInteres"), 1.01);
    EXPECT_EQ(m.Valor("GetImportePersonal"), 55.5);
    EXPECT_EQ(m.Valor("GetSaldoMulta"), -3);
    EXPECT_EQ(m.Valor("GetSaldoInteres"), 12.3456);
    EXPECT_FALSE(m.Valor("GetNada").has_value());
    EXPECT_EQ(m.Texto("GetDsMoneda"), QString("PESOS"));
    EXPECT_EQ(m.Texto("GetImportePersonal"), QString("55.5"));
    EXPECT_FALSE(m.Texto("SetImporte").has_value());
}
