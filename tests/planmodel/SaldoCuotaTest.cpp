/*
 * Database tests of instalment balances. SaldoCuotaPlan is tested for ordinary plans,
 * ActualizarSaldoCuotaMoratoria and RegistrarPagoCuota for a moratorium instalment, and
 * getConfirmacionPagoDeAnticipo for the down-payment gate that can stop a monthly declaration. The
 * SaldoCuotaTest fixture seeds a school and daily indices around the 20/05/2021 due date. As the
 * traces show, interest over a period is the open capital times the difference of the indices at
 * its ends, and each payment clears interest before capital. SaldoCuotaMoratoriaTest adds an
 * adhesion to plan 20. AnticipoTest sets up plan 21 and checks the message shown through
 * MessageService.
 */
#include "PlanRows.h"
#include "TestSupport.h"
#include "computation/ErrorCalculo.h"
#include "computation/declaracionjurada.h"
#include "planmodel/CuotaMoratoria.h"
#include "planmodel/CuotasPlan.h"
#include "planmodel/MoratoriaConPorcentajeDeCuota.h"
#include "planmodel/moratoria.h"
#include "shell/ProgramState.h"

using namespace torven;
using namespace torven::test;

namespace {

// This is the due date of every instalment in the file; its index of 10.0 starts the first
// interest period.
const QDate kVence(2021, 5, 20);

}  // namespace

class SaldoCuotaTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        insertEscuela(5);
        // Indices chosen so that each period has a round coefficient.
        setIndice(kVence, 10.0);
        // The steps from one listed date to the next are 0.02, 0.01 and 0.02, so 800 earns 16.00
        // from 20/05 to 10/06.
        setIndice(QDate(2021, 6, 10), 10.02);
        setIndice(QDate(2021, 6, 20), 10.03);
        setIndice(QDate(2021, 6, 30), 10.05);
    }

    // Confirmed payments of an instalment: one on the due date, three late
    // ones (one of them of 0) and a voucher not yet confirmed.  They are
    // recorded out of date order on purpose.
    void pagosDeCuota(int plan, int cuota)
    {
        // The G voucher of 15/06 is never counted. The 0 payment of 20/06 still closes an interest
        // period, as the traces below show.
        insertPago(5, plan, cuota, QDate(2021, 6, 30), 100);
        insertPago(5, plan, cuota, QDate(2021, 6, 15), 100, "G");
        insertPago(5, plan, cuota, QDate(2021, 6, 20), 0);
        insertPago(5, plan, cuota, kVence, 200);
        insertPago(5, plan, cuota, QDate(2021, 6, 10), 300);
    }
};

TEST_F(SaldoCuotaTest, LatePaymentsEarnInterestInDateOrder)
{
    insertPlan(5, 33, 24, 1000, QDate(2021, 3, 19));
    pagosDeCuota(33, 3);
    // 1000 - 200 on time = 800; 10/06: +16.00 interest, 300 paid -> 516;
    // 20/06: +5.16, nothing paid; 30/06: +10.32, 100 paid -> 431.48.
    const SaldoCuota s = SaldoCuotaPlan(5, 33, 3, 1000, kVence);
    // Interest is paid before capital. On 10/06 the 300 covers 16.00 of interest and 284 of
    // capital, leaving 516. On 30/06 the 100 covers the 15.48 of interest built up since then and
    // 84.52 of capital, leaving no interest owed.
    EXPECT_DOUBLE_EQ(s.interes, 0);
    EXPECT_DOUBLE_EQ(s.capital, 431.48);
    // ultimoPago is the latest confirmed payment date, not the date of the last row inserted.
    EXPECT_EQ(s.ultimoPago, QDate(2021, 6, 30));

    // Paid only up to the due date: no interest, no late payment.
    const SaldoCuota otra = SaldoCuotaPlan(5, 33, 4, 1000, kVence);
    EXPECT_DOUBLE_EQ(otra.capital, 1000);
    // With no payment after the due date, the last payment stays at the empty date 30/12/1899.
    EXPECT_EQ(otra.ultimoPago, QDate(1899, 12, 30));
}

TEST_F(SaldoCuotaTest, InstalmentsThatEarnNoInterest)
{
    insertPlan(5, 33, 24, 1000, QDate(2021, 3, 19));
    insertPlan(5, 34, 0, 1000, QDate(2021, 3, 19));   // class 4 paid at once
    // Instalment 0 of plan 33 and instalment 1 of plan 34 only subtract their confirmed payments
    // (200 + 300 + 0 + 100 = 600 off 1000) and never add interest.
    pagosDeCuota(33, 0);
    pagosDeCuota(34, 1);
    for (int plan : {33, 34}) {
        const SaldoCuota s = SaldoCuotaPlan(5, plan, plan == 33 ? 0 : 1, 1000, kVence);
        EXPECT_DOUBLE_EQ(s.interes, 0) << plan;
        EXPECT_DOUBLE_EQ(s.capital, 400) << plan;
        EXPECT_EQ(s.ultimoPago, QDate(2021, 6, 30)) << plan;
    }

    // No valid due date: every confirmed payment counts, without interest.
    double interes = -1, capital = -1;
    QDate ultimo;
    // This overload writes its results into the out-parameters. Given the empty due date, every
    // confirmed payment lowers capital, but ultimo is still set to the empty date.
    SaldoCuotaPlan(5, 33, 0, 1000, QDate(1899, 12, 30), interes, capital, ultimo);
    EXPECT_DOUBLE_EQ(interes, 0);
    EXPECT_DOUBLE_EQ(capital, 400);
    EXPECT_EQ(ultimo, QDate(1899, 12, 30));
}

TEST_F(SaldoCuotaTest, AMissingIndexStopsTheBalance)
{
    insertPlan(5, 33, 24, 1000, QDate(2021, 3, 19));
    pagosDeCuota(33, 3);
    // Removing the 20/06 index leaves the period ending there with no value to price it.
    db().exec("DELETE FROM Indice WHERE nu_dia = 20 AND cd_mes = 6 AND nu_anio = 2021");
    double interes = -1, capital = -1;
    QDate ultimo(2000, 1, 1);
    // The throw leaves all three out-parameters as the caller set them, so a caller keeps its
    // previous values after an ErrorCalculo.
    EXPECT_THROW(SaldoCuotaPlan(5, 33, 3, 1000, kVence, interes, capital, ultimo), ErrorCalculo);
    EXPECT_EQ(interes, -1);
    EXPECT_EQ(capital, -1);
    EXPECT_EQ(ultimo, QDate(2000, 1, 1));
}

class SaldoCuotaMoratoriaTest : public SaldoCuotaTest {
protected:
    void SetUp() override
    {
        SaldoCuotaTest::SetUp();
        // Unit 5 adheres to plan 20 from 05/01/2021 for instalments 1 to 60; the shared adhesion
        // object is loaded once for every test of this fixture.
        insertRango(5, 20, 1, 60, 10, QDate(2021, 1, 5));
        adhesion.IniciarMoratoria(20, 5);
    }

    // Builds an instalment of plan 20 for unit 5, due on kVence. pago is the date up to which the
    // balance is computed.
    CuotaMoratoria cuota(int n, double importe, const QDate& pago)
    {
        CuotaMoratoria c;
        c.IniciarCuotaMoratoria(20, 5);
        c.SetNuCuota(n);
        c.SetImporteCuota(importe);
        c.setFechaVencCuota(kVence);
        c.setFechaPagoCuota(pago);
        return c;
    }

    moratoria adhesion;
};

TEST_F(SaldoCuotaMoratoriaTest, PaidOnTimeAfterAnEarlierPayment)
{
    insertPago(5, 20, 5, QDate(2021, 5, 2), 200);
    insertPago(5, 20, 5, QDate(2021, 5, 3), 50, "G");   // not confirmed
    // A payment date before the due date and one on it give the same result. The 200 confirmed on
    // 02/05 leaves 300 owed and no interest, and the 50 G voucher is ignored.
    for (const QDate& pago : {QDate(2021, 5, 10), kVence}) {
        CuotaMoratoria c = cuota(5, 500, pago);
        ActualizarSaldoCuotaMoratoria(adhesion, c);
        EXPECT_DOUBLE_EQ(c.GetQtAdeudado(), 300);
        EXPECT_DOUBLE_EQ(c.getSaldoDevCuota(), 300);
        EXPECT_DOUBLE_EQ(c.getSaldoDevInteres(), 0);
        EXPECT_DOUBLE_EQ(c.getSafCuota(), 0);
        EXPECT_DOUBLE_EQ(c.GetPagoCuota(), 300);
        EXPECT_DOUBLE_EQ(c.GetPagoInteres(), 0);
        EXPECT_DOUBLE_EQ(c.getSaldoAdeudadoCuota(), 0);
        EXPECT_DOUBLE_EQ(c.getSaldoAdeudadoInteres(), 0);
    }
}

TEST_F(SaldoCuotaMoratoriaTest, OverpaidInstalmentLeavesACredit)
{
    // 350 + 250 = 600 against 500 leaves 100 as credit, with nothing owed and nothing to pay.
    insertPago(5, 20, 5, QDate(2021, 5, 2), 350);
    insertPago(5, 20, 5, kVence, 250);
    CuotaMoratoria c = cuota(5, 500, kVence);
    ActualizarSaldoCuotaMoratoria(adhesion, c);
    EXPECT_DOUBLE_EQ(c.GetQtAdeudado(), 0);
    EXPECT_DOUBLE_EQ(c.getSaldoDevCuota(), 0);
    EXPECT_DOUBLE_EQ(c.getSaldoDevInteres(), 0);
    EXPECT_DOUBLE_EQ(c.getSafCuota(), 100);
    EXPECT_DOUBLE_EQ(c.GetImportePago(), 0);
}

TEST_F(SaldoCuotaMoratoriaTest, LatePaymentsAndInterestUpToThePaymentDate)
{
    // Recorded out of date order: the payment of 10/06 is applied first.
    insertPago(5, 20, 5, QDate(2021, 6, 20), 0);
    insertPago(5, 20, 5, QDate(2021, 6, 10), 300);
    // 10/06: +20.00 interest on 1000, 300 paid -> capital 720;
    // 20/06: +7.20 on 720; to 30/06: +14.40 on 720.
    CuotaMoratoria c = cuota(5, 1000, QDate(2021, 6, 30));
    ActualizarSaldoCuotaMoratoria(adhesion, c);
    EXPECT_DOUBLE_EQ(c.getSaldoDevCuota(), 720);
    EXPECT_DOUBLE_EQ(c.getSaldoDevInteres(), 21.6);
    EXPECT_DOUBLE_EQ(c.GetQtAdeudado(), 741.6);
    // The amount to pay equals the capital plus the interest owed up to the 30/06 payment date.
    EXPECT_DOUBLE_EQ(c.GetImportePago(), 741.6);

    bool parcial = false;
    // Registering exactly the interest and capital owed marks the payment as not partial.
    RegistrarPagoCuota(c, c.getSaldoDevInteres(), c.getSaldoDevCuota(), parcial);
    EXPECT_FALSE(parcial);

    // The down payment earns nothing between the due date and a later
    // payment, but earns interest from that payment to the payment date.
    insertPago(5, 20, 0, QDate(2021, 6, 10), 300);
    CuotaMoratoria a = cuota(0, 1000, QDate(2021, 6, 30));
    ActualizarSaldoCuotaMoratoria(adhesion, a);
    EXPECT_DOUBLE_EQ(a.getSaldoDevCuota(), 700);
    // After the 10/06 payment, 700 × (10.05 − 10.02) = 21 of interest builds up to 30/06.
    EXPECT_DOUBLE_EQ(a.getSaldoDevInteres(), 21);
    EXPECT_DOUBLE_EQ(a.GetQtAdeudado(), 721);
}

TEST_F(SaldoCuotaMoratoriaTest, AMissingIndexLeavesTheInstalmentUnchanged)
{
    insertPago(5, 20, 5, QDate(2021, 6, 10), 300);
    db().exec("DELETE FROM Indice WHERE nu_dia = 30 AND cd_mes = 6 AND nu_anio = 2021");
    CuotaMoratoria c = cuota(5, 1000, QDate(2021, 6, 30));
    // Setting -1 before the call lets the test show that the throw writes nothing into the
    // instalment.
    c.SetQtAdeudado(-1);
    EXPECT_THROW(ActualizarSaldoCuotaMoratoria(adhesion, c), ErrorCalculo);
    EXPECT_EQ(c.GetQtAdeudado(), -1);
    EXPECT_EQ(c.getSaldoDevCuota(), 0);
}

class AnticipoTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        insertEscuela(5);
        // Plan 21 for unit 5 adheres from 15/05/2013. Instalments 1 to 60 cost 100, and the 0/0
        // range prices the down payment at 500.
        insertRango(5, 21, 1, 60, 10, QDate(2013, 5, 15));
        insertConvenio(5, 21, 1, 60, 100);
        insertConvenio(5, 21, 0, 0, 500);
        insertPlan(5, 21, 60, 0, QDate(2013, 6, 20));
        adhesion.IniciarMoratoria(21, 5);
    }
    // Builds the full warning around the phrase naming the missing step; only that phrase changes
    // from one refusal to another.
    QString textoDe(const QString& falta)
    {
        return "Atención: Para poder proseguir con el tramite de generacion de la declaracion jurada del mes " + falta +
               "\"Pago de Planes\".";
    }
    moratoria adhesion;
};

TEST_F(AnticipoTest, DownPaymentGateOfPlan21)
{
    // Months before the adhesion and the SAC and fine codes pass without a look.
    EXPECT_TRUE(adhesion.getConfirmacionPagoDeAnticipo(4, 2013));
    EXPECT_TRUE(adhesion.getConfirmacionPagoDeAnticipo(13, 2013));
    EXPECT_TRUE(MessageService::shown().empty());

    // The steps trace the gate for 05/2013. With no row, it asks to generate and confirm the down
    // payment. With a 400 G voucher, it asks to confirm it. Once that is confirmed, 400 of 500
    // asks for the full amount. A further 100 confirmed reaches 500 and opens the gate.
    struct Paso {
        const char* estado;
        double importe;
        const char* falta;   // nullptr: the gate opens
    } pasos[] = {
        {nullptr, 0, "y la cuota de plan necesita generar y confirmar el Anticipo desde el menu "},
        {"G", 400, "y la cuota de plan necesita confirmar el Anticipo desde el menu "},
        {nullptr, 0, "y la cuota de plan necesita abonar la totalidad del Anticipo desde el menu "},  // 400 confirmed
        {"C", 100, nullptr},
    };
    int dia = 1;
    for (const auto& p : pasos) {
        // Each step confirms the voucher of the step before.
        db().exec("UPDATE Pago SET ds_estado = 'C' WHERE ds_estado = 'G'");
        if (p.estado)
            insertPago(5, 21, 0, QDate(2013, 6, dia++), p.importe, p.estado);
        // Clearing first lets each step expect exactly one message.
        MessageService::clear();
        const bool ok = adhesion.getConfirmacionPagoDeAnticipo(5, 2013);
        if (p.falta) {
            EXPECT_FALSE(ok) << p.falta;
            ASSERT_EQ(MessageService::shown().size(), 1u);
            EXPECT_EQ(MessageService::shown()[0].text, textoDe(p.falta));
            EXPECT_EQ(MessageService::shown()[0].title, "  TORVEN");
            EXPECT_EQ(MessageService::shown()[0].icon, MsgIcon::Exclamation);
        } else {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(MessageService::shown().empty());
        }
    }
}

TEST_F(AnticipoTest, OtherPlansHaveNoGate)
{
    // Plan 20 with the same adhesion passes in month 6 and shows nothing.
    insertRango(5, 20, 1, 60, 10, QDate(2013, 5, 15));
    moratoria otra;
    otra.IniciarMoratoria(20, 5);
    EXPECT_TRUE(otra.getConfirmacionPagoDeAnticipo(6, 2013));
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(AnticipoTest, GateOfTheCurrentDeclaration)
{
    // The no-argument overload takes month and year from state().ddjjActual. Month 4 passes and
    // month 5 stops. The declaration is reset at the end so later tests do not see it.
    auto dj = std::make_shared<declaracionjurada>();
    dj->setanio(2013);
    dj->setmes(4);
    state().ddjjActual = dj;
    EXPECT_TRUE(adhesion.getConfirmacionPagoDeAnticipo());
    dj->setmes(5);
    EXPECT_FALSE(adhesion.getConfirmacionPagoDeAnticipo());
    EXPECT_EQ(MessageService::lastText(),
              textoDe("y la cuota de plan necesita generar y confirmar el Anticipo desde el menu "));
    state().ddjjActual.reset();
}
