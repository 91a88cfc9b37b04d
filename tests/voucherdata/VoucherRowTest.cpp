/*
 * Checks how a VoucherRow is filled with a school's header columns and written to the BoletaPlan
 * and Boleta tables. The school() helper supplies one fixed school. ArmarBoletaPlan or
 * ArmarEncabezadoEscuela fill the row, set adds further columns, and insertInto writes the row,
 * after which the test reads it back through db(). The expectations pin how empty mail, the
 * half-number flag and the fax flag are stored, and that a failing insert leaves no row.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "voucherdata/VoucherRow.h"

using namespace torven;

namespace {

// Fixed school whose values reach the edge cases read back below: empty mail and file number, a
// zero registry number, the 1899-12-31 date, the half-number flag on and the fax off.
VoucherSchool school()
{
    VoucherSchool s;
    s.nombre = "Instituto San José";
    s.mail = "";
    s.nroKormadel = 0;
    s.nroProvisorio = "P0012";
    s.nivelEnsenanza = "PRIMARIO";
    s.nroExpediente = "";
    s.fechaCaratulacion = QDate(1899, 12, 31);
    s.distrito = "LA PLATA";
    s.calle = "Calle 7";
    s.numero = 1234;
    s.medio = true;
    s.entre1 = "45";
    s.entre2 = "46";
    s.localidad = "La Plata";
    s.postal = "1900";
    s.partido = "La Plata";
    s.fax1 = false;
    s.clasificacion = "URBANA";
    return s;
}

}  // namespace

class VoucherRowTest : public test::DataTest {};

TEST_F(VoucherRowTest, SchoolHeaderOfThePlanVoucher)
{
    VoucherRow row;
    ArmarBoletaPlan(row, school());
    // The plan header has exactly 20 columns, from ds_Nombre to ds_clasificacion; nu_cuota is
    // added after them and is stored as well.
    ASSERT_EQ(row.columns().size(), 20u);
    EXPECT_EQ(row.columns().front().first, "ds_Nombre");
    EXPECT_EQ(row.columns().back().first, "ds_clasificacion");
    row.set("nu_cuota", 3);
    // insertInto returns the generated key, which is the only way this test finds the row again.
    const qint64 key = row.insertInto("BoletaPlan");
    const Row r = *db().first("SELECT * FROM BoletaPlan WHERE Id_Boleta_Plan = ?", {key});
    EXPECT_EQ(r.text("ds_Nombre"), "Instituto San José");
    // In the plan voucher an empty mail is written as a single blank.
    EXPECT_EQ(r.text("Mail"), " ");
    EXPECT_EQ(r.integer("nu_Kormadel"), 0);
    EXPECT_EQ(r.text("nu_Prov_Vem"), "P0012");
    EXPECT_EQ(r.text("nu_Expediente"), "");
    EXPECT_EQ(r.date("dt_Caratulacion"), QDate(1899, 12, 31));
    // medio true is stored as " 1/2"; with medio false the declaration test below gets a single
    // blank.
    EXPECT_EQ(r.text("Sn_Medio"), " 1/2");
    EXPECT_EQ(r.text("cd_Area1"), "");
    EXPECT_EQ(r.text("nu_Numero_Tel1"), "");
    EXPECT_FALSE(r.yesNo("sn_fax"));
    EXPECT_EQ(r.integer("nu_cuota"), 3);
}

TEST_F(VoucherRowTest, DeclarationHeaderKeepsTheMailAndWholeNumberWithoutHalf)
{
    VoucherSchool s = school();
    s.nroKormadel = 4321;
    s.nroProvisorio = "";
    s.medio = false;
    s.area1 = "0221";
    s.telefono1 = "4256789";
    s.fax1 = true;
    VoucherRow row;
    // With MailRule::AsStored the empty mail stays "", unlike the blank written by the plan
    // voucher.
    ArmarEncabezadoEscuela(row, s, MailRule::AsStored);
    row.set("id", 77);
    row.insertInto("Boleta");
    const Row r = *db().first("SELECT * FROM Boleta WHERE id = 77");
    EXPECT_EQ(r.text("Mail"), "");
    EXPECT_EQ(r.integer("nu_Kormadel"), 4321);
    EXPECT_EQ(r.text("nu_Prov_Vem"), "");
    EXPECT_EQ(r.text("Sn_Medio"), " ");
    EXPECT_EQ(r.text("nu_Numero_Tel1"), "4256789");
    EXPECT_TRUE(r.yesNo("sn_fax"));
}

TEST_F(VoucherRowTest, UnknownColumnOrTableWritesNothing)
{
    VoucherRow row;
    ArmarBoletaPlan(row, school());
    row.set("no_such_column", 1);
    // An unknown column makes the insert throw DbError, and the zero count shows that no partial
    // row was left.
    EXPECT_THROW(row.insertInto("BoletaPlan"), DbError);
    EXPECT_EQ(count("BoletaPlan"), 0);
    VoucherRow other;
    other.set("id", 1);
    // A table name that is not a plain table name is refused with DbError, and Boleta still has no
    // rows.
    EXPECT_THROW(other.insertInto("Boletas; DROP TABLE Boleta"), DbError);
    EXPECT_EQ(count("Boleta"), 0);
}
