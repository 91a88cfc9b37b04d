/*
 * Checks the builders that turn a declaration, an instalment or a fee into bar-code digits, the
 * school identity taken from the registry or provisional number, and the plan header read from the
 * program's current declaration. declaracion() builds a declaration over a fully filled
 * contributing unit, with the registry and provisional numbers chosen by each test. The tests
 * write program state (ddjjActual, codigoVersion), which the fixture's TearDown puts back before
 * the base teardown so later tests start from it empty.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "computation/declaracionjurada.h"
#include "computation/moneda.h"
#include "planmodel/BoletaPagoCuotaMoratoria.h"
#include "planmodel/CuotaMoratoria.h"
#include "registry/unidadAportante.h"
#include "shell/ProgramState.h"
#include "voucherdata/VoucherSources.h"

using namespace torven;

namespace {

// A zero kormadel together with a provisional number gives a school known only by its provisional
// number; an empty provisional with a kormadel gives the reverse.
std::shared_ptr<declaracionjurada> declaracion(qint32 kormadel, const QString& provisorio)
{
    auto u = std::make_shared<unidadAportante>();
    u->SetNombre("Escuela Técnica Nº 3");
    u->SetNroKormadel(kormadel);
    u->SetNroProvisorio(provisorio);
    u->SetNivelEnseñanza("TECNICO");
    // fechaInicial reads back as "1899-12-31" in the plan header below.
    u->SetFechaCaratulacion(unidadAportante::fechaInicial());
    u->SetDistrito("QUILMES");
    u->SetClasificacion("RURAL");
    auto d = u->GetDomicilio();
    d->setCalle("Mitre");
    d->setNumero(250);
    d->setMedio(false);
    d->setmail("");
    d->setarea1("011");
    d->setTelefono1("4253-1000");
    d->setFax1(true);
    auto dec = std::make_shared<declaracionjurada>();
    dec->SetUnidad(u);
    dec->SetNroTipoDeclaracion(0);
    dec->setmes(5);
    dec->setanio(2022);
    dec->setCargos(12);
    dec->SetSaldoAfavor(0);
    dec->SetFechaPago(QDate(2022, 6, 15));
    return dec;
}

}  // namespace

class VoucherSourcesTest : public test::DataTest {
protected:
    // state() is shared by every test in the run, so it is reset here rather than left to the next
    // test.
    void TearDown() override
    {
        state().ddjjActual.reset();
        state().codigoVersion = 0;
        test::DataTest::TearDown();
    }
};

TEST_F(VoucherSourcesTest, NumbersFromTheDeclarationLineAndInstalment)
{
    // The expected codes below are pinned with codigoVersion at 3; TearDown puts it back to 0.
    state().codigoVersion = 3;
    const auto dec = declaracion(1234, "");
    moneda mon;
    mon.SetImporte(9876.54);
    // The whole digit string is compared, so any change in a field's width, padding or order fails
    // here.
    EXPECT_EQ(CodigoBarraDDJJ(datosBarraDDJJ(*dec, mon, 1234.5, 1)),
              "440930012340052200120000012345001000000000150622000000987654");

    CuotaMoratoria c;
    c.setCodPlan(17);
    c.SetNuCuota(5);
    c.SetImporteCuota(2500);
    c.SetPagoInteres(12.34);
    c.SetPagoCuota(2500);
    c.SetCdMedioPago(1);
    c.setFechaPagoCuota(QDate(2022, 6, 15));
    // The instalment code is built from the declaration together with the CuotaMoratoria's plan,
    // number, amounts, means and payment date.
    EXPECT_EQ(CodigoBarraCuota(datosBarraCuota(*dec, c)), "044093001234170050000250000000001234000000011506220000251234");

    // A means of payment never set (-1) is refused, not written.
    CuotaMoratoria unset = c;
    unset.SetCdMedioPago(-1);
    EXPECT_THROW(CodigoBarraCuota(datosBarraCuota(*dec, unset)), VoucherError);

    // The fee code is built from the amount 1000, the value 1 and the payment date.
    EXPECT_EQ(CodigoBarraTasa(datosBarraTasa(*dec, 1000, 1, QDate(2022, 6, 15))),
              "44093001234000000000000000000000000010000011506220000100000");
}

TEST_F(VoucherSourcesTest, SchoolIdentityOfTheBarCodes)
{
    // "T0012" gives kind 2 and number 12: the leading letter picks the kind and the digits, read
    // without their leading zeros, give the number.
    const SchoolCode prov = schoolCodeFor(*declaracion(0, "T0012"));
    EXPECT_EQ(prov.kind, 2);
    EXPECT_EQ(prov.number, 12);
    // A large registry number is kept whole and refused by its field, not cut.
    EXPECT_EQ(schoolCodeFor(*declaracion(40000, "")).number, 40000);
    try {
        // A letter with no kind is refused with VoucherError, and the message quotes that letter.
        schoolCodeFor(*declaracion(0, "X0012"));
        FAIL() << "a letter without kind was accepted";
    } catch (const VoucherError& e) {
        EXPECT_TRUE(e.text().contains("\"X\"")) << e.text().toStdString();
    }
    // A non-digit inside the number part is refused as well.
    EXPECT_THROW(schoolCodeFor(*declaracion(0, "P00A2")), VoucherError);
    // With neither a registry number nor a provisional number there is no school code.
    EXPECT_THROW(schoolCodeFor(*declaracion(0, "")), VoucherError);
}

TEST_F(VoucherSourcesTest, PlanVoucherHeaderFromTheCurrentDeclaration)
{
    VoucherRow row;
    // Without a current declaration in the program state, the overload that reads the state throws
    // instead of writing an empty header.
    EXPECT_THROW(ArmarBoletaPlan(row), VoucherError);
    state().ddjjActual = declaracion(0, "P0012");
    ArmarBoletaPlan(row);
    EXPECT_EQ(row.columns().size(), 20u);
    EXPECT_EQ(row.value("ds_Nombre").toString(), "Escuela Técnica Nº 3");
    // As in the row test, an empty mail becomes a single blank in the plan header.
    EXPECT_EQ(row.value("Mail").toString(), " ");
    EXPECT_EQ(row.value("nu_Kormadel").toLongLong(), 0);
    EXPECT_EQ(row.value("nu_Prov_Vem").toString(), "P0012");
    // The date is held in the row as ISO text.
    EXPECT_EQ(row.value("dt_Caratulacion").toString(), "1899-12-31");
    // medio false gives a single blank.
    EXPECT_EQ(row.value("Sn_Medio").toString(), " ");
    EXPECT_EQ(row.value("nu_Numero_Tel1").toString(), "4253-1000");
    // The fax flag true is held as 1.
    EXPECT_EQ(row.value("sn_fax").toInt(), 1);
    EXPECT_EQ(row.value("ds_clasificacion").toString(), "RURAL");
    const qint64 key = row.insertInto("BoletaPlan");
    // The district is not checked through the row value; it is read back from the stored row to
    // show that it reaches the table.
    EXPECT_EQ(db().scalar("SELECT ds_Dist_Esc FROM BoletaPlan WHERE Id_Boleta_Plan = ?", {key})->toString(), "QUILMES");
}
