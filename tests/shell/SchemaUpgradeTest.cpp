/*
 * Tests ActualizarEsquema on the main and voucher ("pub") files that the DataTest fixture opens,
 * along with the probes ExisteTabla and ExisteCampo and the length parser textSize. Older files
 * come from test::makeOlder. test::snapshot then proves four things: a second run changes nothing,
 * current files lose only the hand edits the upgrade overrides, and a failure provoked through
 * failAfter leaves no step in place. upgrade wraps the call, and type reads a column's declared
 * type through DbFace.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "shell/OlderFiles.h"
#include "shell/SchemaUpgrade.h"

using namespace torven;
using torven::test::DataTest;

namespace {

class SchemaUpgradeTest : public DataTest {
protected:
    void upgrade() { ActualizarEsquema(dbPrincipal(), dbPublico()); }
    QString type(const DbFace& f, const QString& t, const QString& c) { return f.columnType(t, c); }
    QString lastColumn(const DbFace& f, const QString& t) { return f.columns(t).last(); }
};

TEST_F(SchemaUpgradeTest, ProbesIgnoreLetterCaseAndRejectAMissingTable)
{
    EXPECT_TRUE(ExisteTabla(dbPrincipal(), "MULTAS100"));
    EXPECT_TRUE(ExisteTabla(dbPrincipal(), "multas100"));
    // Boleta lives only in the voucher file, so each probe looks at a single file.
    EXPECT_FALSE(ExisteTabla(dbPrincipal(), "Boleta"));   // the voucher file's table
    EXPECT_TRUE(ExisteTabla(dbPublico(), "Boleta"));
    EXPECT_TRUE(ExisteCampo(dbPrincipal(), "tasaadmin", "CD_BARRA2"));
    EXPECT_TRUE(ExisteCampo(dbPrincipal(), "TasaAdmin", "cd_barra2"));
    EXPECT_FALSE(ExisteCampo(dbPrincipal(), "TasaAdmin", "CD_BARRA3"));
    // A missing table throws instead of answering false.
    EXPECT_THROW(ExisteCampo(dbPrincipal(), "NoHay", "x"), DbError);
}

TEST_F(SchemaUpgradeTest, TextSizeOfDeclaredTypes)
{
    // The length comes from the parentheses. A bare VARCHAR counts as 255, while TEXT without a
    // length and non-text types give 0.
    EXPECT_EQ(textSize("VARCHAR(4)"), 4);
    EXPECT_EQ(textSize("CHAR(60)"), 60);
    EXPECT_EQ(textSize("varchar"), 255);
    EXPECT_EQ(textSize("TEXT(50)"), 50);
    EXPECT_EQ(textSize("TEXT"), 0);   // long text is another kind
    EXPECT_EQ(textSize("SMALLINT"), 0);
}

TEST_F(SchemaUpgradeTest, OlderFilesAreBroughtUpAndASecondRunChangesNothing)
{
    test::makeOlder(db());
    upgrade();

    // Fees forced; the bar-code copy.
    EXPECT_EQ(db().scalar("SELECT group_concat(CD_TASA || '=' || QT_TASA) FROM TA_Tasa")->toString(), "1=1000.0,2=1500.0");
    EXPECT_EQ(db().scalar("SELECT group_concat(CD_BARRA2) FROM TasaAdmin ORDER BY rowid")->toString(), "111,222");

    // Fines table with exactly the eight rows, in order.
    EXPECT_EQ(db().scalar("SELECT group_concat(qt_cargos_min || '-' || qt_cargos_max || tp_multa || qt, ' ') "
                          "FROM (SELECT * FROM MULTAS100 ORDER BY rowid)")
                  ->toString(),
              "1-5M500.0 6-10M1000.0 11-15M1500.0 16-30M2000.0 31-999M2500.0 1-10S2500.0 11-30S5000.0 31-999S7500.0");
    EXPECT_EQ(type(dbPrincipal(), "MULTAS100", "qt_cargos_min"), "INTEGER");

    // Schools: widened columns, last in the table, values kept, empty -> Null.
    EXPECT_EQ(type(dbPrincipal(), "UnidadAportante", "nu_Prov_Vem"), "VARCHAR(5)");
    EXPECT_EQ(type(dbPrincipal(), "UnidadAportante", "nu_Kormadel"), "INTEGER");
    // mid(size - 2) takes the last two column names. The widened columns must sit at the end in
    // this order.
    EXPECT_EQ(dbPrincipal().columns("UnidadAportante").mid(dbPrincipal().columns("UnidadAportante").size() - 2),
              QStringList({"nu_Prov_Vem", "nu_Kormadel"}));
    const Rows schools = db().select("SELECT nu_Prov_Vem, nu_Kormadel FROM UnidadAportante ORDER BY nu_unidad");
    ASSERT_EQ(schools.size(), 3u);
    EXPECT_EQ(schools[0].text("nu_Prov_Vem"), "A12");
    EXPECT_EQ(schools[0].integer("nu_Kormadel"), 1234);
    // School 2's empty text became NULL, and its NULL number stayed NULL.
    EXPECT_TRUE(schools[1].isNull("nu_Prov_Vem"));
    EXPECT_TRUE(schools[1].isNull("nu_Kormadel"));
    EXPECT_TRUE(schools[2].isNull("nu_Prov_Vem"));
    EXPECT_EQ(schools[2].integer("nu_Kormadel"), 77);
    // The indices over the widened columns are there again.
    EXPECT_TRUE(db().exists("SELECT 1 FROM main.sqlite_master WHERE name = 'ix_ua_prov'"));
    EXPECT_TRUE(db().exists("SELECT 1 FROM main.sqlite_master WHERE name = 'ix_ua_kormadel'"));

    // Means of payment.
    EXPECT_EQ(type(dbPrincipal(), "MedioPago", "ds_pago"), "VARCHAR(100)");
    // Row 2 is back with its full text, which fits once ds_pago is again VARCHAR(100).
    EXPECT_EQ(db().scalar("SELECT ds_pago FROM MedioPago WHERE cd_pago = 2")->toString(),
              "CHEQUE DE PAGO DIFERIDO LEY 24.452");
    EXPECT_EQ(db().scalar("SELECT ds_pago FROM MedioPago WHERE cd_pago = 3")->toString(), "CHEQUE");

    // Vouchers.
    for (const char* t : {"Boleta", "BoletaPlan", "BoletaTasa"}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(dbPublico().hasColumnExact(t, "Nro_Cheque"));
        EXPECT_TRUE(dbPublico().hasColumnExact(t, "Ds_Banco"));
        EXPECT_TRUE(dbPublico().hasColumnExact(t, "Cd_medio_pago"));
        EXPECT_EQ(type(dbPublico(), t, "nu_Kormadel"), "INTEGER");
        EXPECT_EQ(type(dbPublico(), t, "nu_Prov_Vem"), "VARCHAR(5)");
    }
    EXPECT_TRUE(dbPublico().hasColumnExact("BoletaPlan", "Nu_Prov_Vem"));   // added under that spelling
    EXPECT_TRUE(dbPublico().hasColumnExact("BoletaTasa", "NU_PROV_VEM"));   // left alone
    EXPECT_EQ(db().scalar("SELECT NU_PROV_VEM || '/' || nu_Kormadel FROM BoletaTasa")->toString(), "P1/32000");
    EXPECT_EQ(db().scalar("SELECT nu_Prov_Vem || '/' || nu_Kormadel FROM Boleta WHERE id = 10")->toString(), "A12/1234");
    // The single blank ' ' stored by makeOlder became NULL.
    EXPECT_TRUE(db().first("SELECT nu_Prov_Vem FROM Boleta WHERE id = 11")->isNull("nu_Prov_Vem"));

    // Plans 15 and 16 on a catalogue without the class column.
    EXPECT_EQ(db().scalar("SELECT ds_plan FROM TA_Plan WHERE cd_plan = 15")->toString(), "Resolucion 9/09");
    EXPECT_EQ(db().scalar("SELECT ds_plan FROM TA_Plan WHERE cd_plan = 16")->toString(), "Resolucion 11/09");

    // The tables of the commit tokens, as new files have them.
    EXPECT_EQ(dbPrincipal().columns(Database::kTablaControl), QStringList({"id", "ficha"}));
    EXPECT_EQ(dbPublico().columns(Database::kTablaControlPub), QStringList({"id", "ficha"}));

    // The second run must reproduce this text exactly.
    const QString after = test::snapshot(db());
    upgrade();
    EXPECT_EQ(test::snapshot(db()), after);
}

TEST_F(SchemaUpgradeTest, CurrentFilesGetOnlyTheForcedRows)
{
    // Taken before the hand edits. Equality after the upgrade shows that fee 2, the extra fee 7,
    // payment 2 and plans 15 and 16 are all reset, and nothing else changes.
    const QString before = test::snapshot(db());
    db().exec("UPDATE TA_Tasa SET QT_TASA = 1 WHERE CD_TASA = 2");
    db().exec("INSERT INTO TA_Tasa (CD_TASA, QT_TASA) VALUES (7, 1)");
    db().exec("UPDATE MedioPago SET ds_pago = 'OTRO' WHERE cd_pago = 2");
    db().exec("UPDATE TA_Plan SET ds_plan = 'OTRO' WHERE cd_plan IN (15, 16)");
    upgrade();
    EXPECT_EQ(test::snapshot(db()), before);
}

TEST_F(SchemaUpgradeTest, MissingFeeRowStaysMissingAndPlanRowGetsItsClass)
{
    db().exec("DELETE FROM TA_Tasa WHERE CD_TASA = 1");
    db().exec("DELETE FROM TA_Plan WHERE cd_plan = 16");
    upgrade();
    // Only fee 2 remains: the deleted fee 1 is not reinserted.
    EXPECT_EQ(count("TA_Tasa"), 1);
    const auto plan = db().first("SELECT ds_plan, cd_clase FROM TA_Plan WHERE cd_plan = 16");
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->text("ds_plan"), "Resolucion 11/09");
    // The reinserted plan 16 also gets cd_clase 2.
    EXPECT_EQ(plan->integer("cd_clase"), 2);
}

TEST_F(SchemaUpgradeTest, AnExistingFinesTableIsNeverTouched)
{
    db().exec("DROP TABLE MULTAS100");
    // The differently cased name counts as the existing fines table, since probes ignore case, so
    // its single row is neither replaced nor added to.
    db().exec("CREATE TABLE Multas100 (qt_cargos_min INTEGER, qt_cargos_max INTEGER, tp_multa VARCHAR(1), qt DOUBLE)");
    db().exec("INSERT INTO Multas100 VALUES (1, 2, 'M', 3)");
    upgrade();
    EXPECT_EQ(count("Multas100"), 1);
}

TEST_F(SchemaUpgradeTest, AFailureLateInTheUpgradeLeavesNoneOfItsSteps)
{
    test::makeOlder(db());
    // Let the first steps and the widening of the school columns run, then
    // fail among the voucher steps (a full run takes about 65 statements).
    const QString before = test::snapshot(db());
    // The count of 50 is tied to the number and order of statements the upgrade runs. Adding or
    // moving steps shifts where the failure falls.
    db().failAfter(50);
    try {
        upgrade();
        ADD_FAILURE() << "expected the provoked failure";
    } catch (const DbError& e) {
        // The failure fell among the voucher tables, after the school columns.
        EXPECT_TRUE(e.detalle().contains("Boleta", Qt::CaseInsensitive)) << e.detalle().toStdString();
    }
    // Nothing took effect: neither the first steps (fee amounts, bar-code
    // column, fines table) nor the later ones.
    EXPECT_EQ(test::snapshot(db()), before);
    EXPECT_FALSE(dbPrincipal().hasColumnExact("TasaAdmin", "CD_BARRA2"));
    EXPECT_EQ(dbPrincipal().columnType("UnidadAportante", "nu_Prov_Vem"), "VARCHAR(4)");
    // No transaction is left open after the throw.
    EXPECT_EQ(db().transactionDepth(), 0);

    // The next start does all of it.
    upgrade();
    EXPECT_TRUE(dbPrincipal().hasColumnExact("TasaAdmin", "CD_BARRA2"));
    EXPECT_TRUE(ExisteTabla(dbPrincipal(), "MULTAS100"));
    EXPECT_EQ(dbPrincipal().columnType("UnidadAportante", "nu_Prov_Vem"), "VARCHAR(5)");
    EXPECT_TRUE(dbPublico().hasColumnExact("Boleta", "Nro_Cheque"));
}

TEST_F(SchemaUpgradeTest, AMissingColumnThatCannotBeWidenedIsReportedByName)
{
    // With nu_Kormadel gone, widening has no column to work on, and the error text must name both
    // the column and the table.
    test::dropColumn(db(), "main", "UnidadAportante", "nu_Kormadel");
    try {
        upgrade();
        FAIL() << "expected a failure";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains("nu_Kormadel")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("UnidadAportante"));
    }
}

}  // namespace
