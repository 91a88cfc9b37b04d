// The sworn-statement record: copying, type text, optimal contributions,
// balances, the payment-date check and the members that read earlier payments.

#include "ComputoFixture.h"

using namespace torven;
using torven::test::ComputoTest;

// Clonar copies the period, type, dates, amounts, counts and the moratorium flag. The second block
// is set only to show that the clone does not copy it.
TEST(declaracionjurada, CloneCopiesTheDeclaredFieldsOnly)
{
    declaracionjurada a;
    a.setmes(3);
    a.setmesNombre("MARZO");
    a.setanio(2021);
    a.SetNroTipoDeclaracion(2);
    a.SetFechaPago({2021, 4, 20});
    a.setFechaPresentacion({2021, 4, 19});
    a.SetFechaVencimiento({2021, 4, 10});
    a.setFechaSaldo({2021, 4, 1});
    a.SetSaldoAfavor(15);
    a.SetImporte(1000);
    a.setAportePersonal(160);
    a.setAportePatronal(120);
    a.setCargos(12);
    a.setCargosSubvencionados(3);
    a.setIncluyeCuotaMoratoria(true);
    // Fields a clone starts anew.
    a.setEntregadaMensualmente(true);
    a.SetSaldoPersonal(1);
    a.SetSaldoPatronal(2);
    a.SetSaldoInteres(3);
    a.SetSaldoPersonal_ref(4);
    a.SetSaldoRestante(5);
    a.SetCoeficiente(0.5);
    a.setImporteNominalMulta(6);
    a.SetImporteMulta(7);
    a.SetImportePago(8);
    a.SetCdPago(2);
    a.SetDsBanco("BANCO");
    a.SetNuCheque("123");
    a.setsnMulta(true);

    // Clonar is called on a source whose second-block fields all hold nonzero or non-empty values,
    // so any field copied by mistake shows up below.
    const auto c = a.Clonar();
    // The unit was never set, so this only shows that whatever the source holds passes through
    // unchanged.
    EXPECT_EQ(c->GetUnidad(), a.GetUnidad());
    EXPECT_EQ(c->getmes(), 3);
    EXPECT_EQ(c->getmesNombre(), "MARZO");
    EXPECT_EQ(c->getanio(), 2021);
    EXPECT_EQ(c->GetNroTipoDeclaracion(), 2);
    EXPECT_EQ(c->GetFechaPago(), QDate(2021, 4, 20));
    EXPECT_EQ(c->getFechaPresentacion(), QDate(2021, 4, 19));
    EXPECT_EQ(c->GetFechaVencimiento(), QDate(2021, 4, 10));
    EXPECT_EQ(c->getFechaSaldo(), QDate(2021, 4, 1));
    EXPECT_EQ(c->getSaldoAFavor(), 15);
    EXPECT_EQ(c->GetImporte(), 1000);
    EXPECT_EQ(c->getAportePersonal(), 160);
    EXPECT_EQ(c->getAportePatronal(), 120);
    EXPECT_EQ(c->getCargos(), 12);
    EXPECT_EQ(c->getCargosSubvencionados(), 3);
    EXPECT_TRUE(c->getIncluyeCuotaMoratoria());

    EXPECT_FALSE(c->getEntregadaMensualmente());
    // GetSaldoAdeudado sums the interest, personal and employer balances (see the next test:
    // 10.005 + 1 + 2 = 13.005), so 0 here shows that the source's 3, 1 and 2 were all dropped.
    EXPECT_EQ(c->GetSaldoAdeudado(), 0);
    EXPECT_EQ(c->GetSaldoPersonal_ref(), 0);
    EXPECT_EQ(c->getsaldorestante(), 0);
    EXPECT_EQ(c->GetCoeficiente(), 0);
    EXPECT_EQ(c->getImporteNominalMulta(), 0);
    EXPECT_EQ(c->GetImporteMulta(), 0);
    EXPECT_EQ(c->GetImportePago(), 0);
    EXPECT_EQ(c->GetCdPago(), 0);
    EXPECT_EQ(c->GetDsBanco(), "");
    EXPECT_EQ(c->GetNuCheque(), "");
    EXPECT_FALSE(c->getsnMulta());
    EXPECT_EQ(c->getmaxbonos(), 0);
}

TEST(declaracionjurada, TypeTextDatesContributionsAndBalances)
{
    declaracionjurada d;
    // A new record has type 0, which reads as ORIGINAL. A nonzero type n reads as "RECTIFICATIVA
    // n".
    EXPECT_EQ(d.GetTipoDeclaracion(), "ORIGINAL");
    d.SetNroTipoDeclaracion(3);
    EXPECT_EQ(d.GetTipoDeclaracion(), "RECTIFICATIVA 3");
    // An unset payment date reads as the valid date 30/12/1899, not as an invalid QDate.
    EXPECT_EQ(d.GetFechaPago(), QDate(1899, 12, 30));

    d.SetFechaVencimiento({2021, 4, 10});
    d.SetFechaPago({2021, 4, 10});
    // Paying on the due date itself counts as on time, and one day later does not, so the due day
    // is inclusive.
    EXPECT_TRUE(d.EnTermino());
    d.SetFechaPago({2021, 4, 11});
    EXPECT_FALSE(d.EnTermino());

    // 1000.55 x 16 % = 160.088 -> 160.09; x 12 % = 120.066 -> 120.07.
    d.SetImporte(1000.55);
    EXPECT_DOUBLE_EQ(d.getAportePersonal_optimo(), 160.09);
    EXPECT_DOUBLE_EQ(d.getAportePatronal_optimo(), 120.07);
    // 1006.25 x 16 % = 161 exactly; x 12 % = 120.75.
    d.SetImporte(1006.25);
    EXPECT_DOUBLE_EQ(d.getAportePersonal_optimo(), 161);
    EXPECT_DOUBLE_EQ(d.getAportePatronal_optimo(), 120.75);
    // A zero amount gives zero contributions, with no rounding residue.
    d.SetImporte(0);
    EXPECT_EQ(d.getAportePersonal_optimo(), 0);
    EXPECT_EQ(d.getAportePatronal_optimo(), 0);

    // The interest balance keeps its third decimal: GetSaldoAdeudado returns 13.005, not 13.01.
    d.SetSaldoInteres(10.005);
    d.SetSaldoPersonal(1);
    d.SetSaldoPatronal(2);
    // GetSaldoCapital is personal plus employer only, 1 + 2 = 3. The interest is added only in
    // GetSaldoAdeudado.
    EXPECT_DOUBLE_EQ(d.GetSaldoCapital(), 3);
    EXPECT_DOUBLE_EQ(d.GetSaldoAdeudado(), 13.005);
}

class DeclaracionTest : public ComputoTest {};

// F_PagoCorrecta returns 1 for a day, month and year that form no date, 2 for a date before the
// obligation's month starts, 3 for a date before the last confirmed payment, and 0 when the date
// is accepted. It writes msg only on the error paths.
TEST_F(DeclaracionTest, PaymentDateCheck)
{
    auto d = dj();
    QString msg = "sin tocar";
    EXPECT_EQ(d->F_PagoCorrecta("31", "02", "2020", msg), 1);
    EXPECT_EQ(msg, "ERROR: La fecha de pago ingresada es incorrecta.");
    // An empty day also fails as an unreadable date.
    EXPECT_EQ(d->F_PagoCorrecta("", "3", "2021", msg), 1);
    // 28/02/2021 is one day before 01/03/2021, which is accepted below.
    EXPECT_EQ(d->F_PagoCorrecta("28", "02", "2021", msg), 2);
    EXPECT_EQ(msg, "ERROR: La fecha de pago es menor a la fecha correspondiente a la obligación.");
    msg = "sin tocar";
    // The first statement of the obligation: any date from the 1st of its month.
    EXPECT_EQ(d->F_PagoCorrecta("01", "03", "2021", msg), 0);
    EXPECT_EQ(msg, "sin tocar");

    // A SAC code takes its calendar month: code 14 of 2021 starts on 1/12/2021.
    auto sac = dj();
    sac->setmes(14);
    EXPECT_EQ(sac->F_PagoCorrecta("30", "11", "2021", msg), 2);
    EXPECT_EQ(sac->F_PagoCorrecta("01", "12", "2021", msg), 0);

    // With confirmed rows: not before the last of them (entered rows do not count).
    fila({.dt_p = {2021, 4, 5}, .qt_total = 10});
    fila({.tp = 1, .dt_p = {2021, 4, 20}, .qt_total = 10});
    fila({.estado = "I", .dt_p = {2021, 5, 20}, .qt_total = 10});
    // The confirmed rows are dated 5/4 (original) and 20/4 (type 1), and the entered 'I' row is
    // dated 20/5. The limit is therefore 20/4: 19/4 returns 3, and 20/4 itself is accepted.
    EXPECT_EQ(d->F_PagoCorrecta("19", "04", "2021", msg), 3);
    EXPECT_EQ(msg, "ERROR: La fecha de pago es menor a la fecha del último pago realizado por la obligación.");
    msg = "sin tocar";
    EXPECT_EQ(d->F_PagoCorrecta("20", "04", "2021", msg), 0);
    EXPECT_EQ(msg, "sin tocar");
}

// getprimera stays true and HaveSaldoAFavorDDJJ stays false while only an 'I' row exists, even one
// carrying a credit and its date.
TEST_F(DeclaracionTest, EarlierPaymentsReadFromConfirmedRows)
{
    auto d = dj();
    EXPECT_TRUE(d->getprimera());
    EXPECT_FALSE(d->HaveSaldoAFavorDDJJ());
    fila({.estado = "I", .dt_p = {2021, 4, 1}, .qt_total = 1, .qt_saf = 9, .dt_saf = QDate(2021, 3, 1)});
    EXPECT_TRUE(d->getprimera());
    EXPECT_FALSE(d->HaveSaldoAFavorDDJJ());
    fila({.dt_p = {2021, 4, 8}, .qt_total = 100, .qt_saf = 10, .moneda = 1});
    fila({.tp = 1, .dt_p = {2021, 4, 2}, .qt_total = 50, .moneda = 2});
    fila({.dt_p = {2021, 4, 1}, .qt_total = 5, .nu_unidad = 8});   // another school
    fila({.dt_p = {2021, 4, 1}, .qt_total = 5, .cd_mes = 4});      // another month
    EXPECT_FALSE(d->getprimera());
    // The confirmed original's credit of 10 is enough, although that row has no credit date.
    EXPECT_TRUE(d->HaveSaldoAFavorDDJJ());

    // Pagos holds the confirmed rows of this unit, month and year of every type: the original of
    // 8/4 and the type-1 row of 2/4. The 'I' row and the rows of another school or month are left
    // out.
    PagosCollection p = d->Pagos();
    ASSERT_EQ(p.GetNroPagos(), 2);
    // Sort orders by payment date, and GetPago counts from 1, so index 1 is the 2/4 row.
    p.Sort();
    EXPECT_EQ(p.GetPago(1)->getFechaDePago(), QDate(2021, 4, 2));
    EXPECT_EQ(p.GetPago(1)->getMoneda(), 2);
    EXPECT_EQ(p.GetPago(2)->getImporteTotal(), 100);
    EXPECT_EQ(p.GetPago(2)->getSaldoAFavor(), 10);
    EXPECT_EQ(p.GetFechaUltimoPago(), QDate(2021, 4, 8));

    // Lower types only: the rectifying declaration 1 sees the first one's 100 + 10.
    EXPECT_EQ(d->misPagosAnteriores(), 0);
    EXPECT_DOUBLE_EQ(dj(1)->misPagosAnteriores(), 110);
    EXPECT_DOUBLE_EQ(dj(2)->misPagosAnteriores(), 160);

    // With 0 as the type, only the type-1 row of March 2021 is found. With state "I" nothing is
    // found, and above type 1 there are no rows.
    EXPECT_EQ(d->GetObligPagosMayores(3, 2021, 0).size(), 1u);
    EXPECT_EQ(d->GetObligPagosMayores(3, 2021, 0, "I").size(), 0u);
    EXPECT_EQ(d->GetObligPagosMayores(3, 2021, 1).size(), 0u);
}

// SettingSaldoAFavorDDJJ leaves the record's own credit and date in place when no confirmed row
// has a credit date. Otherwise it takes them from the last such row, here 4/4 with 50 on 20/3.
TEST_F(DeclaracionTest, CreditBalanceFromTheLastDatedConfirmedRow)
{
    auto d = dj();
    d->SetSaldoAfavor(3);
    d->setFechaSaldo({2021, 1, 1});
    fila({.dt_p = {2021, 4, 1}, .qt_total = 1, .qt_saf = 20});                                  // no date: skipped
    fila({.estado = "I", .dt_p = {2021, 4, 2}, .qt_total = 1, .qt_saf = 30, .dt_saf = QDate(2021, 3, 30)});
    d->SettingSaldoAFavorDDJJ();
    EXPECT_EQ(d->getSaldoAFavor(), 3);
    EXPECT_EQ(d->getFechaSaldo(), QDate(2021, 1, 1));

    fila({.dt_p = {2021, 4, 3}, .qt_total = 1, .qt_saf = 40, .dt_saf = QDate(2021, 3, 15)});
    fila({.dt_p = {2021, 4, 4}, .qt_total = 1, .qt_saf = 50, .dt_saf = QDate(2021, 3, 20)});
    d->SettingSaldoAFavorDDJJ();
    EXPECT_EQ(d->getSaldoAFavor(), 50);
    EXPECT_EQ(d->getFechaSaldo(), QDate(2021, 3, 20));
}

// getDevengado applies the confirmed payments plus the given credit to personal 160 first, then to
// employer 120. For example, 100 + 20 = 120 leaves 40 and 120, and 200 covers 160 and leaves 120 -
// 40 = 80.
TEST_F(DeclaracionTest, ContributionsStillOwed)
{
    // Contributions 160 and 120.
    struct Caso { double pagado, credito, personal, patronal; };
    const Caso casos[] = {{100, 20, 40, 120}, {200, 0, 0, 80}, {280, 0, 0, 0}, {0, 0, 160, 120}};
    for (const Caso& c : casos) {
        // Each case starts from an empty table so that the previous case's rows do not count.
        db().exec("DELETE FROM DDJJ");
        if (c.pagado > 0) {
            // (pagado - 10) + credit 5 + the type-1 row's 5 adds back up to pagado.
            fila({.dt_p = {2021, 4, 1}, .qt_total = c.pagado - 10, .qt_saf = 5});
            fila({.tp = 1, .dt_p = {2021, 4, 2}, .qt_total = 5});
            fila({.estado = "I", .dt_p = {2021, 4, 2}, .qt_total = 500});  // not confirmed: not counted
        }
        // Both outputs start at -1 to show they are written even when the result is 0.
        double ap = -1, cp = -1;
        dj()->getDevengado(c.credito, ap, cp);
        EXPECT_DOUBLE_EQ(ap, c.personal) << c.pagado;
        EXPECT_DOUBLE_EQ(cp, c.patronal) << c.pagado;
    }
}

// SaldosEnTermino truncates the running bond total, not each row, so 20.4 + 20.6 yields 41 rather
// than 40.
TEST_F(DeclaracionTest, RecordBalancesFromEarlierPayments)
{
    // On time: 50 pesos (+ credit 10) and bonds 20.4 + 20.6 (whole pesos: 20, then 41).
    fila({.dt_p = {2021, 4, 1}, .qt_total = 50, .qt_saf = 10});
    fila({.dt_p = {2021, 4, 2}, .qt_total = 20.4, .moneda = 2});
    fila({.dt_p = {2021, 4, 3}, .qt_total = 20.6, .moneda = 4});
    auto d = dj();
    d->SetSaldoPersonal(160);
    d->SetSaldoPatronal(120);
    d->SaldosEnTermino();
    // 60 + 41 = 101 applied to 0 / 160 / 120.
    EXPECT_DOUBLE_EQ(d->GetSaldoInteres(), 0);
    EXPECT_DOUBLE_EQ(d->GetSaldoPersonal(), 59);
    EXPECT_DOUBLE_EQ(d->GetSaldoPatronal(), 120);
    EXPECT_EQ(d->getmaxbonos(), 0);  // lowered, held at 0

    // Late payments with interest, merged by date:
    db().exec("DELETE FROM DDJJ");
    fila({.dt_p = {2021, 4, 20}, .qt_total = 100});
    fila({.dt_p = {2021, 4, 30}, .qt_total = 30, .moneda = 2});
    fila({.dt_p = {2021, 4, 30}, .qt_total = 20});
    auto e = dj();
    e->SetSaldoPersonal(160);
    e->SetSaldoPatronal(120);
    e->SaldosFueraDeTermino();
    // 10/04 -> 20/04: 0.01 x 280 = 2.80; 100 leaves 0 / 62.80 / 120.
    // 20/04 -> 30/04: 0.01 x 182.80 = 1.828 -> 1.83; 50 leaves 0 / 14.63 / 120.
    EXPECT_DOUBLE_EQ(e->GetSaldoInteres(), 0);
    // 62.80 + 120 = 182.80 earns 1.83. The 50 pays the interest first, and 48.17 lowers personal
    // from 62.80 to 14.63, leaving the employer balance untouched.
    EXPECT_DOUBLE_EQ(e->GetSaldoPersonal(), 14.63);
    EXPECT_DOUBLE_EQ(e->GetSaldoPatronal(), 120);
}
