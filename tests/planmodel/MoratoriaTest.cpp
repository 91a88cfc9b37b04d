/*
 * Tests of moratorium instalments: the cent rounding of an instalment's value, a new
 * CuotaMoratoria and its Clone, and how RegistrarPagoCuota splits a payment between interest and
 * principal. The database tests start from schools 5 and 6 with an empty VRSD table. Each inserts
 * plan ranges, salary reference rows and payments, then calls IniciarMoratoria(plan, school) to
 * load the plan. The value of an instalment combines the range holding its number, the situation
 * code, the declaration's month and posts, and the reference value for the instalment's month.
 */
#include "PlanRows.h"
#include "TestSupport.h"
#include "computation/declaracionjurada.h"
#include "planmodel/CuotaMoratoria.h"
#include "planmodel/MoratoriaConPorcentajeDeCuota.h"
#include "planmodel/PlanDao.h"
#include "planmodel/moratoria.h"
#include "registry/unidadAportante.h"

using namespace torven;
using namespace torven::test;

namespace {

// Declaration data with month and year; posts, subsidised posts and both contributions default to
// zero.
DatosDeclaracionCuota declaracion(int mes, int anio, qint16 cargos = 0, qint16 subv = 0, double patronal = 0,
                                  double personal = 0)
{
    DatosDeclaracionCuota d;
    d.mes = mes;
    d.anio = anio;
    d.cargos = cargos;
    d.cargosSubvencionados = subv;
    d.aportePatronal = patronal;
    d.aportePersonal = personal;
    return d;
}

}  // namespace

TEST(MoratoriaValues, CentsStepOfTheInstalmentValue)
{
    // Half a cent stays down (12.505 gives 12.5 and 1000.455 gives 1000.45), while 1000.456 and
    // 250.006 go up. A value a hair above a whole amount, such as 336.00000000000006, falls back
    // to it.
    struct Case {
        double in, out;
    } cases[] = {
        {1000.456, 1000.46}, {1000.455, 1000.45}, {250.006, 250.01}, {336.00000000000006, 336.0},
        {12.30615, 12.31},   {12.505, 12.5},      {0, 0},            {99.999, 100.0},
        // The fraction of 1000.126 comes to 12.5999... cents, so the cent stays down here,
        // unlike the interest step on the whole value.
        {1000.126, 1000.12}, {1000.406, 1000.40},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RedondeoCentavosCuotaMoratoria(c.in), c.out) << c.in;
}

TEST(MoratoriaValues, NewInstalmentAndItsCopy)
{
    CuotaMoratoria c;
    // A new instalment marks unknown type and payment means with -1 and empty dates with
    // 31/12/1899.
    EXPECT_EQ(c.getTipoCuota(), -1);
    EXPECT_EQ(c.GetCdMedioPago(), -1);
    EXPECT_EQ(c.getFechaVencCuota(), QDate(1899, 12, 31));
    EXPECT_EQ(c.getFechaPagoCuota(), QDate(1899, 12, 31));
    EXPECT_EQ(c.getCodBarra(), "");

    moratoria m;
    EXPECT_EQ(m.getFechaAdhesion(), QDate(1899, 12, 31));
    EXPECT_EQ(m.getFechaReprogramacion(), QDate(1899, 12, 31));
    EXPECT_FALSE(m.AdheridoAlPlan());

    c.setUnidadAportante(std::make_shared<unidadAportante>());
    c.SetImporteCuota(500);
    c.SetPagoInteres(3);
    c.SetPagoCuota(200);
    c.SetNuCuota(7);
    c.setFechaVencCuota(QDate(2013, 4, 20));
    c.setCodBarra("123456");
    c.setNroCheque("9");
    c.SetDsBanco("NACION");
    c.SetCdMedioPago(1);
    // The amount paid is interest plus principal: 3 + 200 = 203.
    EXPECT_EQ(c.GetImportePago(), 203);
    // The clone keeps amounts, number, due date and payment means, and holds the same
    // contributing-unit pointer. It does not carry the bar code, cheque number or bank.
    const auto k = c.Clone();
    EXPECT_EQ(k->GetImporteCuota(), 500);
    EXPECT_EQ(k->GetImportePago(), 203);
    EXPECT_EQ(k->GetNuCuota(), 7);
    EXPECT_EQ(k->getFechaVencCuota(), QDate(2013, 4, 20));
    EXPECT_EQ(k->GetCdMedioPago(), 1);
    EXPECT_EQ(k->getUnidadAportante(), c.getUnidadAportante());
    EXPECT_EQ(k->getCodBarra(), "");
    EXPECT_EQ(k->getNroCheque(), "");
    EXPECT_EQ(k->GetDsBanco(), "");
}

TEST(MoratoriaValues, RecordingTheSplit)
{
    CuotaMoratoria c;
    c.SetQtAdeudado(300.3);
    c.setSaldoDevCuota(300.1);
    c.setSaldoDevInteres(0.2);
    bool parcial = true;
    // Interest comes before principal in the arguments: 0.2 and 300.1 together settle both
    // balances, so the payment is not partial.
    RegistrarPagoCuota(c, 0.2, 300.1, parcial);   // the whole debt, in two parts
    EXPECT_FALSE(parcial);
    EXPECT_NEAR(c.getSaldoAdeudadoCuota(), 0, 1e-9);
    EXPECT_NEAR(c.getSaldoAdeudadoInteres(), 0, 1e-9);
    EXPECT_NEAR(c.GetImportePago(), 300.3, 1e-9);

    // The balances are back to 300.1 and 0.2 after the full payment above, so each call starts
    // from the owed amounts set on the instalment, not from the previous call's remains. Paying
    // nothing is not counted as partial.
    RegistrarPagoCuota(c, 0, 0, parcial);   // not paid now
    EXPECT_FALSE(parcial);
    EXPECT_DOUBLE_EQ(c.getSaldoAdeudadoCuota(), 300.1);
    EXPECT_DOUBLE_EQ(c.getSaldoAdeudadoInteres(), 0.2);

    // 300.1 - 100 = 200.1 still owed, so the payment is partial.
    RegistrarPagoCuota(c, 0.2, 100, parcial);
    EXPECT_TRUE(parcial);
    EXPECT_DOUBLE_EQ(c.getSaldoAdeudadoCuota(), 200.1);
}

// Schools 5 and 6 exist, and VRSD is emptied so each test sets the reference values its numbers
// depend on.
class MoratoriaTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        insertEscuela(5);
        insertEscuela(6);
        db().exec("DELETE FROM VRSD");
    }

    // An instalment of school 5 and plan `cdPlan` with number n in month/year.
    CuotaMoratoria cuota(int cdPlan, int n, int mes, int anio)
    {
        CuotaMoratoria c;
        // Initialised with plan and school before the number and month are set.
        c.IniciarCuotaMoratoria(cdPlan, 5);
        c.SetNuCuota(n);
        c.setMesCuota(mes);
        c.setAnioCuota(anio);
        return c;
    }
};

TEST_F(MoratoriaTest, AdhesionComesFromTheLastRange)
{
    moratoria none;
    none.IniciarMoratoria(20, 5);
    // With no range stored, the plan code is 0 and its dates stay at the empty date.
    EXPECT_EQ(none.getCodPlan(), 0);
    EXPECT_EQ(none.GetDsPlan(), "");
    EXPECT_EQ(none.getFechaAdhesion(), QDate(1899, 12, 31));
    EXPECT_EQ(none.getFechaReprogramacion(), QDate(1899, 12, 31));
    EXPECT_FALSE(none.AdheridoAlPlan());
    EXPECT_FALSE(none.ReprogramacionPlan());
    ASSERT_TRUE(none.getUnidadAportante());
    EXPECT_EQ(none.getUnidadAportante()->GetNroUnidad(), 5);

    // The arguments are school, plan, first and last instalment, percentage, adhesion date,
    // situation code and average posts, with an optional reprogramming date.
    insertRango(5, 20, 1, 12, 5, QDate(2015, 6, 10), 2, 14);
    insertRango(6, 20, 1, 12, 5, QDate(2016, 1, 10), 1, 3);   // another school
    insertRango(5, 20, 13, 24, 7.5, QDate(2015, 6, 10), 2, 14);
    moratoria m;
    m.IniciarMoratoria(20, 5);
    EXPECT_TRUE(m.AdheridoAlPlan());
    EXPECT_FALSE(m.ReprogramacionPlan());
    EXPECT_EQ(m.getFechaReprogramacion(), QDate(1899, 12, 31));

    insertRango(5, 20, 25, 60, 10, QDate(2017, 3, 2), 3, 20, QDate(2017, 3, 2));
    // A fresh object is loaded so that only the ranges now stored decide the result.
    m = moratoria();
    m.IniciarMoratoria(20, 5);
    // The last range of school 5 (25 to 60, adhered 2/3/2017) supplies adhesion, reprogramming,
    // average posts and situation. The school 6 range is ignored.
    EXPECT_EQ(m.getCodPlan(), 20);
    EXPECT_EQ(m.GetDsPlan(), "Resolucion 5/15 - Plan A");
    EXPECT_EQ(m.getFechaAdhesion(), QDate(2017, 3, 2));
    EXPECT_EQ(m.getFechaReprogramacion(), QDate(2017, 3, 2));
    EXPECT_EQ(m.getPromedioCargosDocentes(), 20);
    EXPECT_EQ(m.getCdSituacionEstablecimiento(), 3);
    EXPECT_EQ(m.getCuotaDesde(), 25);
    EXPECT_EQ(m.getCuotaHasta(), 60);
    EXPECT_TRUE(m.ReprogramacionPlan());
    EXPECT_EQ(m.getDsSituacionEstablecimiento(), "ABIERTO Y PERS. DOCENTE NO SUBVENCIONADO");
    m.setCdSituacionEstablecimiento(9);
    // A situation code with no description gives an empty text.
    EXPECT_EQ(m.getDsSituacionEstablecimiento(), "");
}

TEST_F(MoratoriaTest, SalaryReferenceValueOfTheInstalmentsMonth)
{
    // The arguments are month and year from, month and year to, and amount; a "to" of 0/0 is
    // open-ended.
    insertVrsd(1, 2011, 12, 2011, 1000);
    insertVrsd(1, 2012, 0, 0, 2000);
    insertVrsd(1, 2014, 0, 0, 3000);   // a second open row is never looked at
    moratoria m;
    m.IniciarMoratoria(17, 5);
    struct Case {
        int mes, anio;
        double v;
    } cases[] = {{7, 2011, 1000}, {1, 2011, 1000}, {12, 2011, 1000}, {1, 2012, 2000},
                 {3, 2013, 2000}, {3, 2015, 2000}, {12, 2010, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(m.GetValorRepresentativoSalarioDocente(cuota(17, 2, c.mes, c.anio)), c.v) << c.mes << "/" << c.anio;

    db().exec("DELETE FROM VRSD WHERE vrsd_MMHasta = 0");
    // With the open row gone, no row covers 3/2013.
    EXPECT_EQ(m.GetValorRepresentativoSalarioDocente(cuota(17, 2, 3, 2013)), 0);
}

TEST_F(MoratoriaTest, InstalmentValueBySituationRangeAndMonth)
{
    insertVrsd(1, 2012, 0, 0, 1000);
    // Plan 17: the first instalment has its own range; situation 1 from the second.
    insertPlan(5, 17, 60, 777.777, QDate(2012, 4, 20));
    insertRango(5, 17, 1, 1, 0, QDate(2012, 3, 15), 1, 30);
    insertRango(5, 17, 2, 60, 10, QDate(2012, 3, 15), 1, 30);
    moratoria m;
    m.IniciarMoratoria(17, 5);

    struct Case {
        int n, mes;
        double valor;
    } cases[] = {
        {1, 3, 777.777}, {1, 6, 777.777},     // fixed first instalment: as stored, no increase
        {2, 3, 336.0},   {2, 6, 504.0},       // 12 x 1000 x 0.28 x 10 %, June raised by half
        {2, 12, 504.0},  {2, 13, 336.0},      // December raised; the SAC codes are not
        {2, 14, 336.0},  {2, 18, 336.0},
        {2, 19, 336.0},  {61, 3, 0.0},        // no range holds 61
    };
    for (const auto& c : cases) {
        // Every case uses an instalment dated 3/2013, so the June and December increase follows
        // the declaration's month, not the instalment's.
        const auto dj = declaracion(c.mes, 2013, 10, 2);
        EXPECT_DOUBLE_EQ(m.GetValorCuotaMoratoriaRes2011(dj, cuota(17, c.n, 3, 2013)), c.valor)
            << c.n << " month " << c.mes;
    }
}

TEST_F(MoratoriaTest, InstalmentValueOfEachSituationCode)
{
    insertVrsd(1, 2012, 0, 0, 1000);
    struct Case {
        int situacion;
        qint16 cargos;
        double patronal, personal, valor;
    } cases[] = {
        {1, 10, 0, 0, 336.0},            // (10 + 2) x 1000 x 0.28 x 10 %
        {2, 10, 1200, 1600, 280.0},      // the declared contributions x 10 %
        {2, 10, 0, 0, 840.0},            // no contributions: the average posts (30) x 1000 x 0.28 x 10 %
        {2, 0, 1200, 1600, 840.0},       // no posts: the same
        {3, 10, 1200, 1600, 840.0},      // always the average posts
        {0, 10, 1200, 1600, 0.0},
        {4, 10, 1200, 1600, 0.0},
    };
    for (const auto& c : cases) {
        // Cleared each time so the only range is the one for the situation under test.
        db().exec("DELETE FROM Moratoria");
        insertRango(5, 18, 1, 60, 10, QDate(2012, 3, 15), c.situacion, 30);
        moratoria m;
        m.IniciarMoratoria(18, 5);
        const auto dj = declaracion(4, 2013, c.cargos, 2, c.patronal, c.personal);
        EXPECT_DOUBLE_EQ(m.GetValorCuotaMoratoriaRes2011(dj, cuota(18, 5, 4, 2013)), c.valor) << c.situacion;
    }
}

TEST_F(MoratoriaTest, OverlappingRangesAndTheCentsOfTheValue)
{
    insertVrsd(1, 2012, 0, 0, 1234.56);
    insertRango(5, 19, 1, 12, 10, QDate(2014, 3, 1), 3, 7);
    insertRango(5, 19, 1, 60, 7.5, QDate(2014, 3, 1), 3, 7);
    moratoria m;
    m.IniciarMoratoria(19, 5);
    // The value takes the last range that holds the instalment: 7 x 1234.56 x 0.28 x 7.5 % = 181.48032
    EXPECT_DOUBLE_EQ(m.GetValorCuotaMoratoriaRes2011(declaracion(4, 2014), cuota(19, 5, 4, 2014)), 181.48);
    // ... the printed percentage the first.
    EXPECT_EQ(cuota(19, 5, 4, 2014).getPorcentajeCuota(), 10);
    // Instalment 61 lies outside both ranges, so no percentage applies.
    EXPECT_EQ(cuota(19, 61, 4, 2014).getPorcentajeCuota(), 0);
    // In June: 272.22048 -> 272.22
    EXPECT_DOUBLE_EQ(m.GetValorCuotaMoratoriaRes2011(declaracion(6, 2014), cuota(19, 5, 6, 2014)), 272.22);
}

TEST_F(MoratoriaTest, InstalmentOfTheMonthFromTheAdhesionMonth)
{
    // Adhesion in March 2012 makes that month instalment 1. February 2013 is then 12 and February
    // 2017 is 60; March 2017 would be 61, past the range, and February 2012 is before adhesion.
    insertRango(5, 20, 1, 60, 10, QDate(2012, 3, 15));
    struct Case {
        int mes, anio, n;
        const char* estado;
    } cases[] = {
        {3, 2012, 1, "I"}, {4, 2012, 2, "I"}, {2, 2013, 12, "I"}, {2, 2012, 0, ""}, {2, 2017, 60, "I"}, {3, 2017, 0, ""},
    };
    for (const auto& c : cases) {
        const auto r = GetCuotaDelMes(20, c.mes, c.anio, 5);
        EXPECT_EQ(r.nuCuota, c.n) << c.mes << "/" << c.anio;
        EXPECT_EQ(r.estado, c.estado) << c.mes << "/" << c.anio;
        EXPECT_EQ(r.mes, c.mes);
        EXPECT_EQ(r.anio, c.anio);
    }

    // The state of the instalment's payment recorded last, whatever the dates.
    insertPago(5, 20, 7, QDate(2012, 9, 18), 100, "G");
    EXPECT_EQ(GetCuotaDelMes(20, 9, 2012, 5).estado, "G");
    insertPago(5, 20, 7, QDate(2012, 9, 25), 100, "C");
    EXPECT_EQ(GetCuotaDelMes(20, 9, 2012, 5).estado, "C");
    // A voucher recorded after a payment of a later date is still pending.
    insertPago(5, 20, 7, QDate(2012, 9, 1), 100, "G");
    EXPECT_EQ(GetCuotaDelMes(20, 9, 2012, 5).estado, "G");
    // A payment made outside the system, recorded after a pending voucher
    // with an earlier date: the instalment is confirmed.
    insertPago(5, 20, 8, QDate(2012, 10, 20), 100, "G");
    insertPago(5, 20, 8, QDate(2012, 10, 2), 100, "C");
    EXPECT_EQ(GetCuotaDelMes(20, 10, 2012, 5).estado, "C");

    // Not a calendar month, or not a moratorium plan: no instalment.
    for (int mes : {13, 22, 0}) {
        const auto r = GetCuotaDelMes(20, mes, 2012, 5);
        EXPECT_EQ(r.nuCuota, 0);
        EXPECT_EQ(r.estado, "");
    }
    insertRango(5, 33, 1, 60, 10, QDate(2012, 3, 15));
    // Plan 33 has a range for this school but is not treated as a moratorium plan, so there is no
    // instalment.
    EXPECT_EQ(GetCuotaDelMes(33, 5, 2012, 5).nuCuota, 0);
}

TEST_F(MoratoriaTest, EachRangeCountsFromItsOwnAdhesionAndTheFirstMatchDecides)
{
    insertRango(5, 21, 1, 12, 10, QDate(2015, 1, 5));    // December 2015 is its instalment 12
    insertRango(5, 21, 1, 60, 10, QDate(2016, 1, 5));    // reprogrammed: January 2016 is 1 again
    EXPECT_EQ(GetCuotaDelMes(21, 12, 2015, 5).nuCuota, 12);
    EXPECT_EQ(GetCuotaDelMes(21, 1, 2016, 5).nuCuota, 1);
    // Counted from January 2016, which is instalment 1: January 2017 is 13, so February 2017 is
    // 14. The first range would give 26, past its last instalment 12.
    EXPECT_EQ(GetCuotaDelMes(21, 2, 2017, 5).nuCuota, 14);
}

TEST_F(MoratoriaTest, DeclarationMonthAgainstTheAdhesionMonth)
{
    insertRango(5, 21, 1, 60, 10, QDate(2013, 5, 15));
    moratoria m;
    m.IniciarMoratoria(21, 5);
    // April 2013 precedes the adhesion month, May 2013. Codes 13 and 22 are not calendar months
    // and are refused too.
    EXPECT_FALSE(m.getCompatibilidadPlanConDJ(4, 2013));
    EXPECT_TRUE(m.getCompatibilidadPlanConDJ(5, 2013));
    EXPECT_TRUE(m.getCompatibilidadPlanConDJ(1, 2014));
    EXPECT_FALSE(m.getCompatibilidadPlanConDJ(13, 2014));
    EXPECT_FALSE(m.getCompatibilidadPlanConDJ(22, 2014));
}

TEST_F(MoratoriaTest, DownPaymentVoucherGenerated)
{
    insertRango(5, 21, 1, 60, 10, QDate(2013, 5, 15));
    moratoria m;
    m.IniciarMoratoria(21, 5);
    EXPECT_FALSE(ExisteAnticipoGenerado(m));
    insertPago(5, 21, 0, QDate(2013, 5, 20), 500, "C");
    insertPago(5, 21, 1, QDate(2013, 5, 20), 500, "G");
    // Only a voucher in state "G" for instalment 0 counts. A confirmed instalment 0 or a voucher
    // for instalment 1 does not.
    EXPECT_FALSE(ExisteAnticipoGenerado(m));
    insertPago(5, 21, 0, QDate(2013, 5, 21), 500, "G");
    EXPECT_TRUE(ExisteAnticipoGenerado(m));
}

TEST_F(MoratoriaTest, ValueOfTheInstalmentOfADeclaration)
{
    insertVrsd(1, 2012, 0, 0, 1000);
    insertRango(5, 17, 1, 60, 10, QDate(2012, 3, 15), 1, 30);
    moratoria m;
    m.IniciarMoratoria(17, 5);
    declaracionjurada dj;
    dj.setanio(2013);
    dj.setCargos(10);
    dj.setCargosSubvencionados(2);
    // The declarationjurada overload gives the same values as the data overload, including 336 for
    // the non-calendar code 19.
    for (auto [mes, valor] : {std::pair{3, 336.0}, {6, 504.0}, {12, 504.0}, {13, 336.0}, {19, 336.0}}) {
        dj.setmes(static_cast<quint8>(mes));
        EXPECT_DOUBLE_EQ(m.GetValorCuotaMoratoriaRes2011(dj, cuota(17, 5, 3, 2013)), valor) << mes;
    }
    dj.setmes(3);
    EXPECT_TRUE(m.getCompatibilidadPlanConDJ(dj));
    dj.setanio(2012);
    dj.setmes(2);
    // February 2012 is before the March 2012 adhesion.
    EXPECT_FALSE(m.getCompatibilidadPlanConDJ(dj));
}
