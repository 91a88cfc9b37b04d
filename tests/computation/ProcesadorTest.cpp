// The debt of a declaration at its payment date and the spread of a payment
// over it, worked to the cent.  Month 3 of 2021, due 10/04/2021, filing due
// 31/05/2021 (four-monthly code 15), contributions 160 / 120 of 1000,
// 12 posts (fine of the 2019 regime: 1500); coefficient n / 1000 for n days.

#include "ComputoFixture.h"
#include "computation/ErrorCalculo.h"
#include "computation/ProcesadorDePago.h"

using namespace torven;
using torven::test::ComputoTest;

namespace {

moneda Linea(quint8 cd, double importe, double multa = 0)
{
    moneda m;
    m.SetCdMoneda(cd);
    m.SetImporte(importe);
    m.SetImporteMulta(multa);
    return m;
}

}  // namespace

class ProcesadorTest : public ComputoTest {
protected:
    void SetUp() override
    {
        ComputoTest::SetUp();
        Clock::set(QDate(2021, 12, 31));
    }
    std::shared_ptr<declaracionjurada> pagada(const QDate& pago, int tipo = 0, double importePago = 0)
    {
        auto d = dj(tipo);
        d->SetFechaPago(pago);
        d->setFechaPresentacion({2021, 4, 5});
        d->SetImportePago(importePago);
        return d;
    }
};

TEST_F(ProcesadorTest, FirstDeclarationPaidOnTime)
{
    auto d = pagada(kVenc, 0, 280);
    ProcesadorDePago p;
    QString err = "previo";
    p.Asignar_Saldo(*d, true, 0, &err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(p.GetSaldoInteres1(), 0);
    EXPECT_EQ(p.GetCoeficienteInteres(), 0);
    EXPECT_EQ(p.GetSaldoPersonal1(), 160);
    EXPECT_EQ(p.GetSaldoPatronal1(), 120);
    EXPECT_EQ(p.GetSaldoMulta1(), 0);
    EXPECT_EQ(p.getMultaEstado(), 1);   // no rule charged
    EXPECT_EQ(p.GetMulta(), 0);
    EXPECT_EQ(p.getMensajeProcesador(), "");
    EXPECT_EQ(p.GetMaximoMontoBonos(), 0);
    EXPECT_EQ(p.GetSafResto(), 0);

    std::vector<moneda> lineas{Linea(1, 280)};
    p.Asignar_Importes(lineas, d.get(), p.getMultaEstado());
    const moneda& l = lineas[0];
    EXPECT_EQ(l.GetDevengadoPersonal(), 160);
    EXPECT_EQ(l.GetImportePersonal(), 160);
    EXPECT_EQ(l.GetImportePatronal(), 120);
    EXPECT_EQ(l.GetSaldoPatronal(), 0);
    EXPECT_EQ(l.GetDevengadoMulta(), 0);
    EXPECT_EQ(l.GetSaldoMulta(), 0);
    EXPECT_EQ(p.GetSaldoAdeudado(), 0);
}

TEST_F(ProcesadorTest, FirstDeclarationPaidLateWithTheFineCharged)
{
    // 10/04 -> 10/05: coefficient 0.030; interest 0.030 x 280 = 8.40.
    // Paid late with the personal contribution not covered by the due date:
    // fine 1500.
    auto d = pagada({2021, 5, 10}, 0, 288.40);
    ProcesadorDePago p;
    p.Asignar_Saldo(*d, true);
    EXPECT_DOUBLE_EQ(p.GetSaldoInteres1(), 8.40);
    EXPECT_DOUBLE_EQ(p.GetCoeficienteInteres(), 0.03);
    EXPECT_EQ(p.getMultaEstado(), 0);
    EXPECT_EQ(p.GetMulta(), 1500);
    EXPECT_EQ(p.GetSaldoMulta1(), 1500);
    EXPECT_DOUBLE_EQ(p.getSaldoDevengado(), 1788.40);
    EXPECT_DOUBLE_EQ(p.GetSaldoAdeudado(), 1788.40);
    EXPECT_DOUBLE_EQ(p.GetSaldoAdeudado_InteresesYAportes(), 288.40);
    EXPECT_DOUBLE_EQ(p.GetSaldoCapital(), 280);

    // The pesos line pays everything, the fine included.
    std::vector<moneda> lineas{Linea(1, 288.40, 1500)};
    p.Asignar_Importes(lineas, d.get(), p.getMultaEstado());
    EXPECT_DOUBLE_EQ(lineas[0].GetDevengadoInteres(), 8.40);
    EXPECT_DOUBLE_EQ(lineas[0].GetImporteInteres(), 8.40);
    EXPECT_EQ(lineas[0].GetDevengadoMulta(), 1500);
    EXPECT_EQ(lineas[0].GetSaldoMulta(), 0);
    EXPECT_EQ(p.GetSaldoAdeudado(), 0);
    EXPECT_DOUBLE_EQ(p.getSaldoDevengado(), 1788.40);   // the debt before the payment stays
}

TEST_F(ProcesadorTest, ChargedFineWithoutTableRowIsZeroWithANotice)
{
    db().exec("DELETE FROM MULTAS100 WHERE tp_multa = 'M' AND qt_cargos_min = 11");
    ProcesadorDePago p;
    p.Asignar_Saldo(*pagada({2021, 5, 10}), true);
    EXPECT_EQ(p.getMultaEstado(), 0);
    EXPECT_EQ(p.GetMulta(), 0);
    EXPECT_EQ(p.GetSaldoMulta1(), 0);
    EXPECT_EQ(p.getMensajeProcesador(), "ATENCION: La tabla de multas MULTAS100 no tiene importe para 12 cargos "
                                        "docentes. Debe actualizar la tabla de multas.");
}

TEST_F(ProcesadorTest, CreditBalanceOfAFirstDeclaration)
{
    struct Caso { double credito; QDate fecha; double interes; bool mensaje; };
    const Caso casos[] = {
        {100, {2021, 4, 1}, 5.40, false},   // base 280 - 100 = 180; 0.030 x 180
        {280, {2021, 4, 10}, 0, false},     // exactly the base: nothing left to earn interest
        {300, {2021, 4, 1}, 8.40, true},    // above the base: not applied, message
        {100, {2021, 4, 11}, 8.40, false},  // dated after the due date: ignored
        {100, {}, 5.40, false},             // no date counts as by the due date
    };
    for (const Caso& c : casos) {
        auto d = pagada({2021, 5, 10});
        d->SetSaldoAfavor(c.credito);
        d->setFechaSaldo(c.fecha.isValid() ? c.fecha : emptyDate());
        ProcesadorDePago p;
        QString err = "previo";
        p.Asignar_Saldo(*d, true, 0, &err);
        EXPECT_DOUBLE_EQ(p.GetSaldoInteres1(), c.interes) << c.credito;
        EXPECT_EQ(err, c.mensaje ? ProcesadorDePago::MensajeSaldoAFavor() : QString()) << c.credito;
        EXPECT_EQ(p.GetSaldoPersonal1(), 160);   // the credit does not lower the contributions
    }
    EXPECT_EQ(ProcesadorDePago::MensajeSaldoAFavor(),
              "\r\n               El saldo a favor ingresado excede el total \r\n"
              "               de aportes personales y patronales.\r\n"
              "               Vuelva a la pantalla anterior y corrija el importe.");
}

TEST_F(ProcesadorTest, EarlierLatePaymentMovesTheStartOfInterest)
{
    // An earlier late payment of 100 on 20/04 left 0 / 62.80 / 120 (interest
    // 2.80 paid).  Paid on 30/04: 10 days on 182.80 = 1.828 -> 1.83.
    fila({.dt_p = {2021, 4, 20}, .qt_total = 100});
    ProcesadorDePago p;
    p.Asignar_Saldo(*pagada({2021, 4, 30}), true);
    EXPECT_DOUBLE_EQ(p.GetSaldoInteres1(), 1.83);
    EXPECT_DOUBLE_EQ(p.GetCoeficienteInteres(), 0.01);
    EXPECT_DOUBLE_EQ(p.GetSaldoPersonal1(), 62.80);
    EXPECT_DOUBLE_EQ(p.GetSaldoPatronal1(), 120);
    EXPECT_EQ(p.getMultaEstado(), 0);   // the earliest payment was already late

    // A payment dated before that earlier payment earns no interest on the base.
    ProcesadorDePago q;
    q.Asignar_Saldo(*pagada({2021, 4, 15}), true);
    EXPECT_DOUBLE_EQ(q.GetSaldoInteres1(), 0);
    EXPECT_DOUBLE_EQ(q.GetCoeficienteInteres(), 0);
}

TEST_F(ProcesadorTest, EarlierPaymentOnTimeAvoidsTheFine)
{
    // 200 paid on 05/04 leaves 0 / 0 / 80; the personal contribution was
    // covered by the due date, so a late payment of the rest before the
    // filing due date owes interest from the due date but no fine.
    fila({.dt_p = {2021, 4, 5}, .qt_total = 200});
    ProcesadorDePago p;
    p.Asignar_Saldo(*pagada({2021, 4, 30}), true);
    EXPECT_DOUBLE_EQ(p.GetSaldoInteres1(), 1.60);   // 20 days on 80
    EXPECT_EQ(p.GetSaldoPersonal1(), 0);
    EXPECT_EQ(p.GetSaldoPatronal1(), 80);
    EXPECT_EQ(p.getMultaEstado(), 1);
    EXPECT_EQ(p.GetSaldoMulta1(), 0);

    // After the filing due date (31/05) with a balance left: fine.
    ProcesadorDePago q;
    q.Asignar_Saldo(*pagada({2021, 6, 10}), true);
    EXPECT_DOUBLE_EQ(q.GetSaldoInteres1(), 4.88);   // 61 days on 80
    EXPECT_EQ(q.getMultaEstado(), 0);
    EXPECT_EQ(q.GetSaldoMulta1(), 1500);
}

TEST_F(ProcesadorTest, FineAlreadyDeclaredIsExcluded)
{
    // A row declared a fine of 1500 and paid 1000 of it: no new fine; what is
    // owed of the fine is the rest, 500.
    fila({.dt_p = {2021, 4, 5}, .qt_total = 100, .qt_multa = 1000, .qt_total_multa = 1500});
    ProcesadorDePago p;
    p.Asignar_Saldo(*pagada({2021, 5, 10}), true);
    EXPECT_EQ(p.getMultaEstado(), -1);
    EXPECT_EQ(p.GetMulta(), 0);
    EXPECT_EQ(p.GetSaldoMulta1(), 500);
    // 100 on time leaves 0 / 60 / 120; 30 days on 180 = 5.40.
    EXPECT_DOUBLE_EQ(p.GetSaldoInteres1(), 5.40);

    std::vector<moneda> lineas{Linea(1, 100, 200), Linea(2, 100)};
    p.Asignar_Importes(lineas, nullptr, p.getMultaEstado(), 0);
    EXPECT_EQ(lineas[0].GetDevengadoMulta(), 500);
    EXPECT_EQ(lineas[0].GetSaldoMulta(), 300);
    EXPECT_EQ(lineas[1].GetDevengadoMulta(), 300);
    EXPECT_EQ(lineas[1].GetSaldoMulta(), 300);
    // 5.40 / 60 / 120 less 100: 0 / 0 / 85.40; then 100 more: 0.
    EXPECT_DOUBLE_EQ(lineas[0].GetImportePatronal(), 34.60);
    EXPECT_DOUBLE_EQ(lineas[0].GetSaldoPatronal(), 85.40);
    EXPECT_DOUBLE_EQ(lineas[1].GetImportePatronal(), 85.40);
    EXPECT_EQ(p.GetSaldoPatronal(), 0);
}

TEST_F(ProcesadorTest, TypedFineAgainstFinesAlreadyPaid)
{
    fila({.tp = 0, .dt_p = {2021, 4, 5}, .qt_total = 280, .qt_multa = 500});
    for (int tipo : {0, 1}) {
        ProcesadorDePago p;
        p.Asignar_Saldo(*pagada({2021, 5, 10}, tipo), true, 300);
        EXPECT_EQ(p.GetMulta(), 300);
        EXPECT_EQ(p.GetSaldoMulta(), 0);
        EXPECT_EQ(p.GetIndicSaldoFavorMulta(), tipo == 1) << tipo;

        ProcesadorDePago q;
        q.Asignar_Saldo(*pagada({2021, 5, 10}, tipo), true, 800);
        EXPECT_EQ(q.GetSaldoMulta(), 300);
        EXPECT_FALSE(q.GetIndicSaldoFavorMulta());
    }
}

TEST_F(ProcesadorTest, RectifyingDeclaration)
{
    // The first declaration paid 280 on time; the rectifying one declares
    // 200 / 150.  Its balance: 0 / 0 / 70.  Paid on 10/05: 30 days on 70 = 2.10.
    fila({.tp = 0, .dt_p = {2021, 4, 5}, .qt_total = 280});
    auto d = pagada({2021, 5, 10}, 1);
    d->setAportePersonal(200);
    d->setAportePatronal(150);
    d->SetSaldoAfavor(500);   // never applied by a rectifying declaration
    d->setFechaSaldo({2021, 4, 1});
    ProcesadorDePago p;
    QString err = "previo";
    p.Asignar_Saldo(*d, true, 0, &err);
    EXPECT_EQ(err, "previo");
    EXPECT_DOUBLE_EQ(p.GetSaldoInteres1(), 2.10);
    EXPECT_EQ(p.GetSaldoPersonal1(), 0);
    EXPECT_EQ(p.GetSaldoPatronal1(), 70);
    EXPECT_EQ(p.getMultaEstado(), 1);
    EXPECT_EQ(p.GetSaldoMulta1(), 0);

    // A later confirmed row of any type dated after the due date starts the interest.
    fila({.tp = 1, .dt_p = {2021, 4, 20}, .qt_total = 0.10});
    fila({.tp = 2, .estado = "I", .dt_p = {2021, 4, 30}, .qt_total = 0});   // not confirmed: not the start
    ProcesadorDePago q;
    q.Asignar_Saldo(*d, true);
    // Balance: 05/04 280 -> 0/0/70; 20/04: 10 days on 70 = 0.70, 0.10 paid -> 0.60 / 0 / 70;
    // 30/04: 10 days on 70 = 0.70 -> 1.30 / 0 / 70.  Then 20/04 -> 10/05: 20 days on 70 = 1.40.
    EXPECT_DOUBLE_EQ(q.GetSaldoInteres1(), 2.70);
    EXPECT_DOUBLE_EQ(q.GetCoeficienteInteres(), 0.02);

    // A fine declared by a confirmed row of its own type excludes the fine.
    fila({.tp = 1, .dt_p = {2021, 4, 21}, .qt_total_multa = 1500});
    ProcesadorDePago r;
    r.Asignar_Saldo(*d, true);
    EXPECT_EQ(r.getMultaEstado(), -1);
}

TEST_F(ProcesadorTest, SpreadOverCurrencyLines)
{
    // A processor whose fine state is 1, with interest 50, personal 300, employer 200.
    ProcesadorDePago p;
    p.Asignar_Saldo(*pagada(kVenc), true);
    ASSERT_EQ(p.getMultaEstado(), 1);
    p.SetSaldoInteres(50);
    p.SetSaldoPersonal(300);
    p.SetSaldoPatronal(200);
    std::vector<moneda> lineas{Linea(1, 100, 100), Linea(4, 500)};
    p.Asignar_Importes(lineas, nullptr, 1, 300);
    const moneda& pesos = lineas[0];
    EXPECT_EQ(pesos.GetDevengadoInteres(), 50);
    EXPECT_EQ(pesos.GetImporteInteres(), 50);
    EXPECT_EQ(pesos.GetImportePersonal(), 50);
    EXPECT_EQ(pesos.GetSaldoPersonal(), 250);
    EXPECT_EQ(pesos.GetSaldoPatronal(), 200);
    EXPECT_EQ(pesos.GetDevengadoMulta(), 300);
    EXPECT_EQ(pesos.GetSaldoMulta(), 200);
    const moneda& bonos = lineas[1];
    EXPECT_EQ(bonos.GetDevengadoPersonal(), 250);
    EXPECT_EQ(bonos.GetImportePersonal(), 250);
    EXPECT_EQ(bonos.GetImportePatronal(), 200);
    EXPECT_EQ(bonos.GetSaldoInteres(), 0);
    EXPECT_EQ(bonos.GetDevengadoMulta(), 300);   // every line starts again from the typed fine
    EXPECT_EQ(bonos.GetSaldoMulta(), 300);
    EXPECT_EQ(p.GetSaldoAdeudadoInteresYAportes(), 0);   // the 50 left of the bonds goes nowhere

    ProcesadorDePago c = p.Clone();
    EXPECT_EQ(c.getMultaEstado(), -1);
    EXPECT_EQ(c.GetSaldoMulta(), 0);
}

TEST_F(ProcesadorTest, MissingIndexStopsTheComputation)
{
    db().exec("DELETE FROM Indice WHERE nu_anio = 2021 AND cd_mes = 5 AND nu_dia = 10");
    ProcesadorDePago p;
    EXPECT_THROW(p.Asignar_Saldo(*pagada({2021, 5, 10}), true), ErrorCalculo);
    db().exec("DELETE FROM VencObligNorm WHERE nu_anio = 2021 AND cd_mes = 3");
    ProcesadorDePago q;
    EXPECT_THROW(q.Asignar_Saldo(*pagada({2021, 4, 30}), true), DbError);
}
