// The fines-only rules: which codes and years are admitted, the fine of a
// code, year and number of posts over the delivered scales, what a first
// and a rectifying declaration still owe after earlier payments, and the
// declaration row the voucher step writes.

#include "MultasFixture.h"

namespace torven::test {
namespace {

// --- code and year rules ------------------------------------------------------

struct CasoAnio {
    int codigo;
    int anio;
    bool multa;          // ValidarAnioMulta
    bool carpeta;        // ValidarAnioCarpetaSubvencionada
    const char* mensaje; // the one message shown, or ""
};

class ReglasAnio : public DataTest, public ::testing::WithParamInterface<CasoAnio> {};

TEST_P(ReglasAnio, AdmitTheYearsOfEachCodeAndSayWhyNot)
{
    const CasoAnio c = GetParam();
    MessageService::setScripted(true);
    EXPECT_EQ(ValidarAnioMulta(c.codigo, c.anio), c.multa);
    EXPECT_EQ(ValidarAnioCarpetaSubvencionada(c.codigo, c.anio), c.carpeta);
    const auto& shown = MessageService::shown();
    if (QString::fromUtf8(c.mensaje).isEmpty()) {
        EXPECT_TRUE(shown.empty()) << shown.front().text.toStdString();
    } else {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(shown[0].title, "TORVEN");
        EXPECT_EQ(shown[0].icon, MsgIcon::Critical);
    }
}

const char* const kAnioMulta = "Ingrese correctamente el año de la multa";
const char* const kAnioCarpeta = "Ingrese correctamente el año de la carpeta subvencionada";

INSTANTIATE_TEST_SUITE_P(
    Codigos, ReglasAnio,
    ::testing::Values(CasoAnio{15, 2002, true, false, ""}, CasoAnio{16, 2026, true, false, ""},
                      CasoAnio{17, 2001, false, false, kAnioMulta}, CasoAnio{15, 1992, false, false, kAnioMulta},
                      CasoAnio{20, 1993, true, false, ""}, CasoAnio{21, 2001, true, false, ""},
                      CasoAnio{20, 2002, true, false, ""}, CasoAnio{21, 2003, false, false, kAnioMulta},
                      CasoAnio{20, 1992, false, false, ""}, CasoAnio{22, 1996, false, true, ""},
                      CasoAnio{22, 2030, false, true, ""}, CasoAnio{22, 1995, false, false, kAnioCarpeta},
                      CasoAnio{3, 2020, false, false, ""}, CasoAnio{14, 2020, false, false, ""}));

TEST(CodigosMulta, OnlyTheFourAndSixMonthlyCodesAreFineCodes)
{
    for (int c = 0; c <= 23; ++c)
        EXPECT_EQ(EsCodigoMulta(c), c == 15 || c == 16 || c == 17 || c == 20 || c == 21) << c;
}

// --- fine amounts ---------------------------------------------------------------
// Delivered scales: MultaSC regime 1 250/500/750, regime 2 500/1000/1500;
// MultasSC regime 1 200/400/600; MULTAS100 "S" 2500/5000/7500 (1-10, 11-30,
// 31-999 posts).

struct CasoMulta {
    int codigo, anio, cargos;
    qint32 porCodigo;    // MultaPorCodigo
    qint32 carpeta;      // MultaCarpetaSubvencionada
};

class ImporteMulta : public DataTest, public ::testing::WithParamInterface<CasoMulta> {};

TEST_P(ImporteMulta, ComesFromTheScaleOfTheCodeAndYear)
{
    const CasoMulta c = GetParam();
    EXPECT_EQ(MultaPorCodigo(c.codigo, c.anio, c.cargos), c.porCodigo);
    EXPECT_EQ(MultaCarpetaSubvencionada(c.codigo, c.anio, c.cargos), c.carpeta);
}

INSTANTIATE_TEST_SUITE_P(
    Escalas, ImporteMulta,
    ::testing::Values(
        CasoMulta{16, 2018, 12, 1000, 1000},   // MultaSC regime 2; the folder's rule reads the year alone
        CasoMulta{16, 2019, 12, 5000, 5000},   // MULTAS100 "S"
        CasoMulta{15, 2002, 10, 500, 500}, CasoMulta{17, 2030, 31, 7500, 7500},
        CasoMulta{15, 2001, 12, 0, 1000},      // no four-monthly fine before 2002
        CasoMulta{20, 1997, 5, 250, 500},      // regime 1 for code 20 in 1997 ...
        CasoMulta{21, 1997, 5, 500, 500},      // ... regime 2 for code 21
        CasoMulta{20, 1998, 30, 1000, 1000}, CasoMulta{21, 1996, 999, 750, 600},
        CasoMulta{20, 2002, 5, 0, 500},
        CasoMulta{22, 1996, 5, 250, 200},      // 1996: MultaSC by code, MultasSC for the folder's first payment
        CasoMulta{22, 1997, 11, 1000, 1000}, CasoMulta{22, 2019, 1, 2500, 2500}, CasoMulta{22, 1995, 5, 0, 0},
        CasoMulta{16, 2019, 0, 0, 0},          // no posts, no fine
        CasoMulta{16, 2019, 1000, 0, 0},       // beyond the highest range
        CasoMulta{3, 2020, 12, 0, 5000}));   // the folder's rule reads the year alone

// --- owed amounts ---------------------------------------------------------------

class Adeudado : public MultasTest {};

TEST_F(Adeudado, AFirstFourMonthlyFineOwesTheScaleLessTheConfirmedPaymentsNeverBelowZero)
{
    // Nothing paid: the whole fine, without the check while the window fills.
    DetalleMulta d = CargarDetalleMulta(0, 16, 2019, unidad, 12);
    EXPECT_FALSE(d.conSaldo);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 5000);
    EXPECT_DOUBLE_EQ(d.pago, 5000);
    EXPECT_DOUBLE_EQ(d.multaTotal, 5000);
    ASSERT_TRUE(d.multaAdeudada.has_value());
    EXPECT_DOUBLE_EQ(*d.multaAdeudada, 5000);

    // Confirmed payments without a declared fine count; an entered one does not.
    pagoAnterior(16, 2019, 0, 1200, 0, 12, QDate(2020, 3, 2));
    pagoAnterior(16, 2019, 0, 700, 0, 12, QDate(2020, 4, 2), false);
    d = CargarDetalleMulta(0, 16, 2019, unidad, 12);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 3800);
    EXPECT_DOUBLE_EQ(d.multaTotal, 3800);

    // More paid than the fine: nothing owed, not a negative amount.
    pagoAnterior(16, 2019, 0, 4000, 0, 12, QDate(2020, 5, 2));
    d = CargarDetalleMulta(0, 16, 2019, unidad, 12);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 0);
    EXPECT_DOUBLE_EQ(*d.multaAdeudada, 0);
}

TEST_F(Adeudado, ADeclaredFineOwesTheEarliestOriginalsFineLessTheOriginalsPayments)
{
    pagoAnterior(16, 2019, 0, 2000, 5000, 12, QDate(2020, 3, 2));
    pagoAnterior(16, 2019, 0, 500, 4000, 12, QDate(2020, 4, 2));
    DetalleMulta d = CargarDetalleMulta(0, 16, 2019, unidad, 30);
    EXPECT_TRUE(d.conSaldo);
    EXPECT_TRUE(d.primera);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 2500);
    EXPECT_DOUBLE_EQ(d.multaTotal, 5000);
    EXPECT_FALSE(d.multaAdeudada.has_value());

    // Paid beyond it: 0, not -1000.
    pagoAnterior(16, 2019, 0, 3500, 0, 12, QDate(2020, 5, 2));
    d = CargarDetalleMulta(0, 16, 2019, unidad, 30);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 0);
    EXPECT_DOUBLE_EQ(d.pago, 0);
}

TEST_F(Adeudado, AFineDeclaredOnlyByARectifyingRowIsTakenFromTheEarliestFinedRow)
{
    pagoAnterior(16, 2019, 0, 800, 0, 12, QDate(2020, 2, 2));
    pagoAnterior(16, 2019, 1, 1000, 6000, 12, QDate(2020, 3, 2));
    pagoAnterior(16, 2019, 1, 1000, 7000, 12, QDate(2020, 4, 2));
    const DetalleMulta d = CargarDetalleMulta(0, 16, 2019, unidad, 12);
    EXPECT_DOUBLE_EQ(d.multaTotal, 6000);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 6000 - 800);
}

TEST_F(Adeudado, ARectifyingDeclarationWithoutAFineOfItsTypeOwesTheLargerFineLessEveryPayment)
{
    // A recorded fine above the scale is charged; every payment of the
    // period counts, entered ones too.
    pagoAnterior(16, 2019, 0, 3000, 9000, 12, QDate(2020, 3, 2));
    pagoAnterior(16, 2019, 0, 1000, 0, 12, QDate(2020, 4, 2), false);
    DetalleMulta d = CargarDetalleMultaAnterior(unidad, 16, 2019, 1, 12);
    EXPECT_TRUE(d.conSaldo);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 5000);
    EXPECT_DOUBLE_EQ(d.pago, 9000);
    EXPECT_DOUBLE_EQ(d.multaTotal, 9000);
    EXPECT_DOUBLE_EQ(*d.multaAdeudada, 9000);
    EXPECT_TRUE(d.habilitarFechas);
    EXPECT_TRUE(d.habilitarCargos);
    EXPECT_FALSE(d.cargos.has_value());

    // A scale above the recorded fine wins.
    d = CargarDetalleMultaAnterior(unidad, 16, 2019, 1, 40);
    EXPECT_DOUBLE_EQ(d.multaTotal, 9000);
    pagoAnterior(16, 2019, 0, 0, 2500, 12, QDate(2020, 5, 2));   // the latest recorded fine is now 2500
    d = CargarDetalleMultaAnterior(unidad, 16, 2019, 1, 40);
    EXPECT_DOUBLE_EQ(d.multaTotal, 7500);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 7500 - 4000);

    // Paid in full: nothing owed (the whole fine is not asked again).
    pagoAnterior(16, 2019, 0, 3500, 0, 12, QDate(2020, 6, 2));
    d = CargarDetalleMultaAnterior(unidad, 16, 2019, 1, 40);
    EXPECT_FALSE(d.conSaldo);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 0);
    EXPECT_DOUBLE_EQ(d.pago, 7500);
}

TEST_F(Adeudado, ARectifyingDeclarationInAPeriodWithoutAnyFineOwesTheNewFine)
{
    pagoAnterior(21, 1999, 0, 100, 0, 12, QDate(2020, 3, 2));
    const DetalleMulta d = CargarDetalleMulta(1, 21, 1999, unidad, 12);
    EXPECT_DOUBLE_EQ(d.multaTotal, 1000);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 900);
}

TEST_F(Adeudado, ARectifyingDeclarationWithAFineOfItsTypeTakesItsPosts)
{
    pagoAnterior(16, 2019, 0, 5000, 5000, 12, QDate(2020, 3, 2));
    pagoAnterior(16, 2019, 1, 1000, 5000, 35, QDate(2020, 4, 2));
    DetalleMulta d = CargarDetalleMulta(1, 16, 2019, unidad, 3);
    ASSERT_TRUE(d.cargos.has_value());
    EXPECT_EQ(*d.cargos, 35);
    EXPECT_DOUBLE_EQ(d.multaTotal, 7500);   // 35 posts: the scale is above the recorded 5000
    EXPECT_FALSE(d.conSaldo);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 1500);
    EXPECT_DOUBLE_EQ(d.pago, 7500);
    EXPECT_FALSE(d.habilitarCargos);

    // Paid beyond the fine: nothing owed.
    pagoAnterior(16, 2019, 1, 2000, 5000, 35, QDate(2020, 5, 2));
    d = CargarDetalleMulta(1, 16, 2019, unidad, 3);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 0);
}

TEST_F(Adeudado, TheSubsidisedFolderReadsItsOwnScaleOnlyForTheFirstOriginalOf1996)
{
    DetalleMulta d = CargarDetalleCarpetaSubvencionada(0, 22, 1996, unidad, 5);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 200);   // MultasSC
    EXPECT_DOUBLE_EQ(d.multaTotal, 200);
    EXPECT_FALSE(d.multaAdeudada.has_value());
    d = CargarDetalleCarpetaSubvencionada(1, 22, 1996, unidad, 5);
    EXPECT_DOUBLE_EQ(d.multaTotal, 250);      // MultaSC

    // A rectifying folder declaration takes the subsidised posts of its type's fined row.
    pagoAnterior(22, 1996, 1, 100, 250, 31, QDate(2020, 3, 2));
    d = CargarDetalleCarpetaSubvencionada(1, 22, 1996, unidad, 5);
    ASSERT_TRUE(d.cargos.has_value());
    EXPECT_EQ(*d.cargos, 31);
    EXPECT_DOUBLE_EQ(d.multaTotal, 750);
}

TEST_F(Adeudado, ADeclaredFolderFineIsTheHighestTypesFineLessTheConfirmedPayments)
{
    pagoAnterior(22, 2020, 0, 1000, 2500, 5, QDate(2021, 3, 2));
    pagoAnterior(22, 2020, 1, 500, 5000, 12, QDate(2021, 4, 2));
    DetalleMulta d = CargarDetalleCarpetaSubvencionada(0, 22, 2020, unidad, 5);
    EXPECT_FALSE(d.conSaldo);
    EXPECT_DOUBLE_EQ(d.multaTotal, 5000);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 3500);
    pagoAnterior(22, 2020, 1, 4000, 5000, 12, QDate(2021, 5, 2));
    d = CargarDetalleCarpetaSubvencionada(0, 22, 2020, unidad, 5);
    EXPECT_DOUBLE_EQ(d.totalAdeudado, 0);
}

TEST_F(Adeudado, TheLoadersResultGoesToTheFinesStateAndTheHandOver)
{
    state().multaAdeudada = 77;
    DetalleMulta d;
    d.conSaldo = true;
    d.totalAdeudado = 10;
    d.pago = 20;
    d.multaTotal = 30;
    AplicarDetalleMulta(d);
    EXPECT_DOUBLE_EQ(GetMultaTotal(), 30);
    EXPECT_DOUBLE_EQ(state().multaAdeudada, 77);   // a branch that does not set it leaves it
    EXPECT_TRUE(state().pedidoDetalleMulta.conSaldo);
    EXPECT_DOUBLE_EQ(state().pedidoDetalleMulta.totalAdeudado, 10);
    EXPECT_DOUBLE_EQ(state().pedidoDetalleMulta.pago, 20);
    d.multaAdeudada = 40;
    AplicarDetalleMulta(d);
    EXPECT_DOUBLE_EQ(state().multaAdeudada, 40);
}

// --- the declaration row ------------------------------------------------------------

TEST_F(MultasTest, TheDeclarationRowOfAFinesOnlyPaymentCarriesTheWholePaymentAsFine)
{
    auto& dj = periodo(22, 2020, 1);
    dj.SetFechaVencimiento(QDate(2021, 3, 31));
    dj.SetFechaPago(QDate(2026, 8, 5));
    dj.setFechaPresentacion(QDate(2026, 8, 4));
    dj.setCargosSubvencionados(7);
    const qint64 id = GrabarDDJJMulta(dj, unidad, 1234.5, 2500);
    const Row r = *db().first("SELECT * FROM DDJJ WHERE id_boleta = ?", {id});
    EXPECT_EQ(r.integer("nu_unidad"), unidad);
    EXPECT_EQ(r.integer("cd_mes"), 22);
    EXPECT_EQ(r.integer("nu_anio"), 2020);
    EXPECT_EQ(r.integer("tp_dj"), 1);
    EXPECT_EQ(r.text("ds_estado"), "I");
    EXPECT_EQ(r.integer("cd_moneda"), 1);
    EXPECT_DOUBLE_EQ(r.number("qt_rem_doc"), 0);
    EXPECT_EQ(r.date("dt_v"), QDate(2021, 3, 31));
    EXPECT_EQ(r.date("dt_p"), QDate(2026, 8, 5));
    EXPECT_EQ(r.date("dt_p_doc"), QDate(2026, 8, 4));
    EXPECT_DOUBLE_EQ(r.number("qt_total"), 1234.5);
    EXPECT_DOUBLE_EQ(r.number("qt_multa"), 1234.5);
    EXPECT_DOUBLE_EQ(r.number("qt_total_multa"), 2500);
    EXPECT_TRUE(r.yesNo("sn_multa"));
    EXPECT_EQ(r.date("dt_saf"), QDate(1899, 12, 30));
    EXPECT_DOUBLE_EQ(r.number("qt_saf"), 0);
    EXPECT_EQ(r.integer("qt_cargos_doc"), 0);
    EXPECT_EQ(r.integer("qt_cargos_doc_subv"), 7);
    EXPECT_EQ(r.integer("id_plan"), 0);
    EXPECT_EQ(r.integer("id_pago_plan"), 0);
    for (const char* nulo : {"aporte_pers", "contrib_pat", "cd_pago", "ds_banco", "nu_cheque"})
        EXPECT_TRUE(r.isNull(nulo)) << nulo;

    // No fine, no fine mark.
    const qint64 otro = GrabarDDJJMulta(dj, unidad, 0, 0);
    EXPECT_FALSE(db().first("SELECT sn_multa FROM DDJJ WHERE id_boleta = ?", {otro})->yesNo("sn_multa"));
}

}  // namespace
}  // namespace torven::test
