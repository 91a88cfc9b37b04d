// Whether a monthly statement owes a fine, by the rules of its period.

#include "ComputoFixture.h"
#include "computation/MultasMensuales.h"
#include "computation/ProcesadorDePago.h"
#include "shell/CodigosMes.h"

using namespace torven;
using torven::test::ComputoTest;

namespace {

struct Decision {
    bool calculada = true;
    double importe = 0;    // the processor passes 0; left so unless a rule charges
    bool sinDeclarada = false;
};

}  // namespace

class MultasMensualesTest : public ComputoTest {
protected:
    void SetUp() override
    {
        ComputoTest::SetUp();
        Clock::set(QDate(2021, 12, 31));
    }
    Decision decidir(const declaracionjurada& d, bool imputa = true, double importe = 0)
    {
        Decision r;
        r.importe = importe;
        ProcesadorDePago p;
        CalcularMultaMensual(d, d.getEntregadaMensualmente(), r.calculada, r.importe, r.sinDeclarada, p, imputa);
        return r;
    }
    std::shared_ptr<declaracionjurada> periodo(int mes, int anio, const QDate& pago, const QDate& presentacion,
                                               double importePago = 0)
    {
        auto d = dj();
        d->setmes(static_cast<quint8>(mes));
        d->setanio(static_cast<qint16>(anio));
        d->SetFechaVencimiento(FechaVencimiento(mes, anio));
        d->SetFechaPago(pago);
        d->setFechaPresentacion(presentacion);
        d->SetImportePago(importePago);
        return d;
    }
};

TEST_F(MultasMensualesTest, FineAlreadyDeclaredInThePeriodExcludesANewOne)
{
    auto d = periodo(3, 2021, {2021, 5, 10}, {2021, 4, 5});
    fila({.tp = 1, .estado = "I", .dt_p = {2021, 4, 1}, .qt_total_multa = 0});   // a fine of 0 does not block
    Decision r = decidir(*d);
    EXPECT_TRUE(r.calculada);
    EXPECT_EQ(r.importe, 1500);

    fila({.tp = 1, .estado = "I", .dt_p = {2021, 4, 2}, .qt_total_multa = 10});
    r = decidir(*d, true, 77);
    EXPECT_FALSE(r.calculada);
    EXPECT_FALSE(r.sinDeclarada);
    EXPECT_EQ(r.importe, 77);
}

TEST_F(MultasMensualesTest, NoRuleHolds)
{
    // Paid on time with the personal contribution covered, filed on time.
    Decision r = decidir(*periodo(3, 2021, kVenc, {2021, 4, 5}, 160));
    EXPECT_FALSE(r.calculada);
    EXPECT_TRUE(r.sinDeclarada);
    EXPECT_EQ(r.importe, 0);

    // Filed after the filing due date (31/05/2021): charged.
    r = decidir(*periodo(3, 2021, kVenc, {2021, 6, 1}, 160));
    EXPECT_TRUE(r.calculada);
    EXPECT_EQ(r.importe, 1500);

    // A future period matches no rule.
    r = decidir(*periodo(3, 2022, {2022, 6, 1}, {2022, 6, 1}));
    EXPECT_FALSE(r.calculada);
    EXPECT_TRUE(r.sinDeclarada);
}

TEST_F(MultasMensualesTest, SacStatementsFollowTheirJuneOrDecemberRows)
{
    auto sac = periodo(13, 2021, {2021, 8, 9}, {2021, 7, 1});
    Decision r = decidir(*sac);   // no June rows: no fine
    EXPECT_FALSE(r.calculada);
    EXPECT_FALSE(r.sinDeclarada);

    fila({.dt_p = {2021, 7, 5}, .qt_total = 10, .qt_total_multa = 0, .cd_mes = 6});
    r = decidir(*sac);            // June rows without fine: late payment of the SAC
    EXPECT_TRUE(r.calculada);
    EXPECT_TRUE(r.sinDeclarada);
    EXPECT_EQ(r.importe, 1500);

    fila({.estado = "I", .dt_p = {2021, 7, 6}, .qt_total_multa = 200, .cd_mes = 6});
    r = decidir(*sac);            // June carries a fine: excluded
    EXPECT_FALSE(r.calculada);
    EXPECT_FALSE(r.sinDeclarada);
}

TEST_F(MultasMensualesTest, JuneWithSacFiledOnTimeOwesNothing)
{
    // Code 18 of 2021 would have no filing due date of its own (so it would
    // always be late); it takes that of June: 30/09/2021.
    Decision r = decidir(*periodo(18, 2021, {2021, 7, 5}, {2021, 7, 5}, 280));
    EXPECT_FALSE(r.calculada);
    EXPECT_TRUE(r.sinDeclarada);
    r = decidir(*periodo(18, 2021, {2021, 7, 5}, {2021, 10, 1}, 280));
    EXPECT_TRUE(r.calculada);
    EXPECT_EQ(r.importe, 1500);
}

TEST_F(MultasMensualesTest, November1996ByMonthlyDelivery)
{
    // Delivered monthly: late filing (due 25/12/1996, region II) is fined by
    // months of late payment: 10/12/1996 to the filing on 10/01/1997 = 1 month, 60.
    auto d = periodo(11, 1996, {1996, 12, 5}, {1997, 1, 10});
    d->setEntregadaMensualmente(true);
    Decision r = decidir(*d);
    EXPECT_TRUE(r.calculada);
    EXPECT_EQ(r.importe, 60);

    // Not delivered monthly: late payment, then filing after the half-year
    // due date (31/01/1997): not yet on 10/01/1997 ...
    d->setEntregadaMensualmente(false);
    r = decidir(*d);
    EXPECT_FALSE(r.calculada);
    EXPECT_TRUE(r.sinDeclarada);
    // ... but on 05/02/1997: 2 months after the filing due date, 120.
    d->setFechaPresentacion({1997, 2, 5});
    r = decidir(*d);
    EXPECT_TRUE(r.calculada);
    EXPECT_EQ(r.importe, 120);
}

TEST_F(MultasMensualesTest, EffectiveDatesAndPaymentOnTime)
{
    auto d = periodo(3, 2021, {2021, 5, 10}, {2021, 4, 5}, 150);
    d->SetSaldoAfavor(10);
    EXPECT_EQ(FechaPagoEfectiva(*d), QDate(2021, 5, 10));
    EXPECT_EQ(FechaPresentacionEfectiva(*d), QDate(2021, 4, 5));
    fila({.dt_p = {2021, 4, 8}, .qt_total = 5, .dt_p_doc = QDate(2021, 4, 20)});
    fila({.tp = 1, .dt_p = {2021, 4, 1}, .dt_p_doc = QDate(2021, 6, 1)});              // another type
    fila({.estado = "I", .dt_p = {2021, 4, 2}, .dt_p_doc = QDate(2021, 6, 2)});       // not confirmed
    EXPECT_EQ(FechaPagoEfectiva(*d), QDate(2021, 4, 8));
    EXPECT_EQ(FechaPresentacionEfectiva(*d), QDate(2021, 4, 20));

    // On time: rows by the due date (5 + 0 + 0) plus, when paid by the due
    // date, this payment and its credit (150 + 10) must cover 160.
    EXPECT_FALSE(PagadoEnTermino(*d));
    d->SetFechaPago(kVenc);
    EXPECT_TRUE(PagadoEnTermino(*d));
    d->SetSaldoAfavor(4.99);
    EXPECT_FALSE(PagadoEnTermino(*d));
}

TEST_F(MultasMensualesTest, LookUpsOfThePaymentWindows)
{
    auto d = periodo(3, 2021, {2021, 6, 10}, {2021, 4, 5});
    EXPECT_EQ(MultaPagada(*d), 0);
    EXPECT_EQ(MultaDeclarada(*d), 0);
    fila({.dt_p = {2021, 4, 1}, .qt_multa = 100, .qt_total_multa = 1500});
    fila({.tp = 1, .estado = "I", .dt_p = {2021, 4, 2}, .qt_multa = 50.5, .qt_total_multa = 900});
    EXPECT_DOUBLE_EQ(MultaPagada(*d), 150.5);
    EXPECT_EQ(MultaDeclarada(*d), 1500);
    EXPECT_EQ(MultaDeclarada(*dj(1)), 900);

    d->setanio(2001);
    EXPECT_EQ(PeriodicidadMulta(*d), "SEMESTRAL");
    d->setanio(2002);
    EXPECT_EQ(PeriodicidadMulta(*d), "CUATRIMESTRAL");

    auto p = dj();
    p->setanio(1999);
    for (const auto& [mes, esperado] : {std::pair{19, true}, {13, false}, {11, true}, {10, false}}) {
        p->setmes(static_cast<quint8>(mes));
        EXPECT_EQ(EsPeriodoDesde1999(*p), esperado) << mes;
    }
    p->setanio(2000);
    p->setmes(13);
    EXPECT_TRUE(EsPeriodoDesde1999(*p));

    // Late against the filing due date (31/05/2021) with a debt left.
    ProcesadorDePago proc;
    auto m = periodo(3, 2021, {2021, 6, 10}, {2021, 4, 5});
    EXPECT_FALSE(CorrespondeMultaPorMora(*m, proc));
    proc.SetSaldoPatronal(0.01);
    EXPECT_TRUE(CorrespondeMultaPorMora(*m, proc));
    m->SetFechaPago({2021, 5, 31});
    EXPECT_FALSE(CorrespondeMultaPorMora(*m, proc));
}

TEST_F(MultasMensualesTest, RectifyingDeclarationNeverChargesANewFine)
{
    auto d = dj(1);
    bool calculada = true, sin = false;
    double importe = 77, otro = 0;
    ProcesadorDePago p;
    SinMultaDeclarada(*d, false, calculada, importe, otro, sin, p, true);
    EXPECT_FALSE(calculada);
    EXPECT_TRUE(sin);
    EXPECT_EQ(importe, 77);

    fila({.tp = 1, .dt_p = {2021, 4, 1}, .qt_total_multa = 0});
    fila({.tp = 1, .estado = "I", .dt_p = {2021, 4, 2}, .qt_total_multa = 300});   // entered: not read
    fila({.tp = 0, .dt_p = {2021, 4, 2}, .qt_total_multa = 300});                  // other type: not read
    SinMultaDeclarada(*d, false, calculada, importe, otro, sin, p, true);
    EXPECT_TRUE(sin);
    fila({.tp = 1, .dt_p = {2021, 4, 3}, .qt_total_multa = 300});
    SinMultaDeclarada(*d, false, calculada, importe, otro, sin, p, true);
    EXPECT_FALSE(sin);
    EXPECT_FALSE(calculada);
}
