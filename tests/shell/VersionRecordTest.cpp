/*
 * Tests how the program reads version.txt, compares dotted versions, decides when a data migration
 * runs, and migrates the plan catalogue. Each test writes version.txt into a temporary program
 * folder and calls ActualizarVersion. That call reads the file, compares it with the Version row
 * and may migrate, and the test then checks the row, the shared program state and plan names in
 * TA_Plan. The catalogue tests call MigrarVersion directly on a catalogue altered beforehand.
 * SetUp and TearDown bracket each test by pointing the program folder at the temporary directory
 * and then unsetting it.
 */
#include "Discos.h"
#include "TestSupport.h"
#include "platform/Paths.h"
#include "shell/OlderFiles.h"
#include "shell/ProgramState.h"
#include "shell/SchemaUpgrade.h"
#include "shell/VersionRecord.h"

using namespace torven;

namespace {

// Every test gets its own program folder; the helpers below write the version file and read or set
// the single Version record through db().
class VersionRecordTest : public test::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Stops before setProgramFolder if the temporary directory could not be created.
        ASSERT_TRUE(prog.isValid());
        setProgramFolder(prog.path());
        // The migration pause is 0 during the tests; TearDown sets it back to 2.
        setPausaMigracion(0);
    }
    void TearDown() override
    {
        // Unsets the folder so no later test reads a version.txt from a directory that is removed
        // with this fixture.
        setProgramFolder(QString());
        setPausaMigracion(2);
        // A clean state, with the school template's steps the program installed.
        const auto plantilla = state().plantilla;
        // A fresh ProgramState drops codigoVersion and anything else a refresh stored, so the next
        // test starts from defaults.
        state() = ProgramState();
        state().plantilla = plantilla;
        DataTest::TearDown();
    }
    void writeVersion(const QByteArray& text)
    {
        // ActualizarVersion reads this file from the program folder, so this is where every test
        // puts the version it wants seen.
        QFile f(QDir(prog.path()).filePath("version.txt"));
        // Truncate matters when one test writes several times, as the loop of bad files does: a
        // shorter text must not keep the tail of the previous one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    void setRecord(const QString& text, const QVariant& date)
    {
        // No WHERE clause, so every row of Version is set; the tests treat it as one record.
        db().exec("UPDATE Version SET ver_codext = ?, ver_fechaUltAct = ?", {text, date});
    }
    // Dereferences the first row unchecked, so it expects Version to hold at least one row.
    Row record() { return *db().first("SELECT * FROM Version"); }
    QString planName(int plan) { return db().scalar("SELECT ds_plan FROM TA_Plan WHERE cd_plan = ?", {plan})->toString(); }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir prog;
};

TEST_F(VersionRecordTest, ReadingTheVersionFile)
{
    const QString path = QDir(prog.path()).filePath("version.txt");
    // A leading UTF-8 byte-order mark and CRLF line ends are both accepted; "1/2/2027" reads day
    // first, giving 1 February.
    writeVersion("\xEF\xBB\xBF" "255\r\n2.0.1\r\n1/2/2027\r\n");
    const VersionFile v = leerVersionTxt(path);
    EXPECT_EQ(v.codigo, 255);
    EXPECT_EQ(v.texto, "2.0.1");
    EXPECT_EQ(v.fecha, QDate(2027, 2, 1));   // day/month/year whatever the desktop's locale

    // In order: a code over 255, a negative code, a non-numeric code, a version part with a
    // letter, 31 February, a missing date line, and an empty version line.
    for (const char* bad : {"256\n1.0\n01/01/2027\n", "-1\n1.0\n01/01/2027\n", "x\n1.0\n01/01/2027\n",
                            "1\n1.a\n01/01/2027\n", "1\n1.0\n31/02/2027\n", "1\n1.0\n", "1\n\n01/01/2027\n"}) {
        writeVersion(bad);
        EXPECT_THROW(leerVersionTxt(path), VersionError) << bad;
    }
    // A file that does not exist throws the same error as a malformed one.
    EXPECT_THROW(leerVersionTxt(path + ".no"), VersionError);
}

TEST_F(VersionRecordTest, VersionsCompareByWholeNumberParts)
{
    // Parts compare as integers, so 10 beats 9 where text order would put "1.10.0" first.
    EXPECT_GT(compararVersiones("1.10.0", "1.9.0"), 0);
    EXPECT_GT(compararVersiones("2.0.1", "2.0.0"), 0);
    EXPECT_LT(compararVersiones("1.9.9", "2.0.0"), 0);
    // A missing part counts as zero: "1.0" equals "1.0.0" and "1.1" is below "1.1.1".
    EXPECT_EQ(compararVersiones("1.0", "1.0.0"), 0);
    EXPECT_LT(compararVersiones("1.1", "1.1.1"), 0);
    EXPECT_THROW(compararVersiones("1..0", "1"), VersionError);
}

TEST_F(VersionRecordTest, WhenTheMigrationApplies)
{
    const QDate d(2027, 1, 1);
    // Arguments are the file's version and date, then the recorded version and date; a migration
    // needs a version not older and a date strictly later.
    EXPECT_TRUE(migracionAplica("2.0.1", d.addDays(1), "2.0.0", d));
    EXPECT_TRUE(migracionAplica("2.0.0", d.addDays(1), "2.0.0", d));    // same version, later date
    EXPECT_FALSE(migracionAplica("2.0.1", d, "2.0.0", d));              // same date
    EXPECT_FALSE(migracionAplica("1.9.9", d.addYears(5), "2.0.0", d));  // older version, whatever the date
    EXPECT_FALSE(migracionAplica("2.0.1", d.addDays(1), "2.0.0", QDate()));  // no recorded date
    EXPECT_TRUE(migracionAplica("1.10.0", d.addDays(1), "1.9.0", d));
    EXPECT_TRUE(migracionAplica("1.0.0", d.addDays(1), "", d));           // unreadable record: oldest
}

TEST_F(VersionRecordTest, RefreshMigratesAndRecordsTheFile)
{
    // Record 2.0.0 of 1 January 2027 against a file 2.0.1 of 2 January: newer version, later date,
    // so it migrates.
    setRecord("2.0.0", "2027-01-01");
    // Spoils plan 35's name so the migration's renaming of it can be seen.
    db().exec("UPDATE TA_Plan SET ds_plan = 'X' WHERE cd_plan = 35");
    writeVersion("9\n2.0.1\n02/01/2027\n");
    EXPECT_EQ(ActualizarVersion(), ResultadoVersion::Migrada);
    EXPECT_EQ(planName(35), QString::fromUtf8("Resolución N° 17/2017-3"));
    EXPECT_EQ(state().codigoVersion, 9);
    EXPECT_EQ(record().integer("ver_cod"), 9);
    EXPECT_EQ(record().text("ver_codext"), "2.0.1");
    EXPECT_EQ(record().date("ver_fechaUltAct"), QDate(2027, 1, 2));

    // The same file again: nothing to migrate, nothing changes.
    db().exec("UPDATE TA_Plan SET ds_plan = 'X' WHERE cd_plan = 35");
    // The record now equals the file, with the same date, so nothing runs and the spoiled name
    // stays.
    EXPECT_EQ(ActualizarVersion(), ResultadoVersion::SinMigracion);
    EXPECT_EQ(planName(35), "X");
}

TEST_F(VersionRecordTest, OlderOrEqualFileDoesNotMigrateButIsRecorded)
{
    // An older version with a later date, then the same version with the same date; neither
    // migrates, yet ver_cod takes the file's code 3 in both.
    for (const char* file : {"3\n1.9.9\n01/01/2030\n", "3\n2.0.0\n01/01/2027\n"}) {
        setRecord("2.0.0", "2027-01-01");
        db().exec("UPDATE TA_Plan SET ds_plan = 'X' WHERE cd_plan = 35");
        writeVersion(file);
        EXPECT_EQ(ActualizarVersion(), ResultadoVersion::SinMigracion) << file;
        EXPECT_EQ(planName(35), "X");
        EXPECT_EQ(record().integer("ver_cod"), 3);
    }
}

TEST_F(VersionRecordTest, AnEmptyRecordedDateDoesNotMigrateAndReceivesTheFileDate)
{
    // A null string as the date leaves the record dated empty, which blocks migration even for a
    // newer file.
    setRecord("1.0.0", QVariant(QMetaType(QMetaType::QString)));
    db().exec("UPDATE TA_Plan SET ds_plan = 'X' WHERE cd_plan = 35");
    writeVersion("1\n2.0.0\n05/03/2027\n");
    EXPECT_EQ(ActualizarVersion(), ResultadoVersion::SinMigracion);
    EXPECT_EQ(planName(35), "X");
    EXPECT_EQ(record().date("ver_fechaUltAct"), QDate(2027, 3, 5));
}

TEST_F(VersionRecordTest, AFailedMigrationIsReportedAndTheRecordKept)
{
    setRecord("1.0.0", "2027-01-01");
    // Dropping the class table gives the migration work to redo, and its absence afterwards shows
    // the rollback.
    db().exec("DROP TABLE TA_PlanClase");
    writeVersion("2\n1.1.0\n02/01/2027\n");
    db().failAfter(8);   // in the middle of the migration
    EXPECT_EQ(ActualizarVersion(), ResultadoVersion::MigracionFallida);
    // Exactly one message, starting "ERROR: " and naming the target version 1.1.0.
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_TRUE(MessageService::lastText().startsWith("ERROR: "));
    EXPECT_TRUE(MessageService::lastText().contains("1.1.0"));
    EXPECT_EQ(record().text("ver_codext"), "1.0.0");
    EXPECT_EQ(record().date("ver_fechaUltAct"), QDate(2027, 1, 1));
    EXPECT_FALSE(ExisteTabla(dbPrincipal(), "TA_PlanClase"));   // rolled back whole
    EXPECT_EQ(db().transactionDepth(), 0);

    // The next refresh migrates.
    MessageService::clear();
    // The record still holds 1.0.0 of 1 January, so the same file applies again and this time the
    // four class rows are created.
    EXPECT_EQ(ActualizarVersion(), ResultadoVersion::Migrada);
    EXPECT_EQ(count("TA_PlanClase"), 4);
    EXPECT_EQ(record().text("ver_codext"), "1.1.0");
}

// The start's upgrade whose transaction cannot even begin (another program
// is writing a data file) is told as the upgrade's step, never as a step
// without a name.
TEST_F(VersionRecordTest, AnUpgradeThatCannotBeginIsToldAsTheUpgradesStep)
{
    writeVersion("1\n1.0.0\n01/12/2026\n");
    // Holds a write transaction opened with IMMEDIATE on the main data file, so the upgrade's own
    // transaction cannot start.
    test::OtroPrograma otro(db().mainPath(), "IMMEDIATE");
    // Waits until the other program holds its lock before the upgrade is tried.
    ASSERT_TRUE(otro.listo());
    QString paso;
    try {
        // Receives the text of the step in progress, which must be set even though the failure
        // comes before any work.
        ActualizarArchivosAbiertos(&paso);
        ADD_FAILURE() << "upgraded while another program was writing";
    } catch (const DbError& e) {
        // The error is marked as the file being in use rather than as a failed statement.
        EXPECT_TRUE(e.enUso());
    }
    EXPECT_EQ(paso, "Falló la actualización del esquema de las bases de datos.");
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(VersionRecordTest, MigrationShapesThePlanCatalogue)
{
    // An older catalogue: no class table, no class column, no adhesion date,
    // some plans missing, some with other names.
    db().exec("DROP TABLE TA_PlanClase");
    test::dropColumn(db(), "main", "TA_Plan", "cd_clase");
    test::dropColumn(db(), "main", "Plan", "dt_adhesion");
    db().exec("DELETE FROM TA_Plan WHERE cd_plan IN (24, 36, 37)");
    db().exec("UPDATE TA_Plan SET ds_plan = 'Otro nombre' WHERE cd_plan IN (25, 35)");
    db().exec("INSERT INTO TA_Plan (cd_plan, ds_plan) VALUES (9, 'Plan 9')");
    // Voucher 501 is referenced by a payment of plan 35 and 502 by none; only 501 takes the new
    // name.
    db().exec("INSERT INTO Pago (cd_plan, id_boleta) VALUES (35, 501)");
    db().exec("INSERT INTO Pago (cd_plan, id_boleta) VALUES (35, NULL)");
    db().exec("INSERT INTO BoletaPlan (Id_Boleta_Plan, cd_plan, ds_plan) VALUES (501, 35, 'viejo')");
    db().exec("INSERT INTO BoletaPlan (Id_Boleta_Plan, cd_plan, ds_plan) VALUES (502, 35, 'viejo')");

    // Returns true once the migration has run to the end.
    ASSERT_TRUE(MigrarVersion("1.0.1", QDate(2027, 1, 1)));

    EXPECT_EQ(db().scalar("SELECT group_concat(cd_clase || ':' || ds_clase, '|') FROM "
                          "(SELECT * FROM TA_PlanClase ORDER BY cd_clase)")
                  ->toString(),
              "1:COMPROMISO DE PAGO|2:RESOLUCION CUOTA FIJA|3:RESOLUCION CUOTA VARIABLE|"
              "4:RESOLUCION CUOTA FIJA CON ANTICIPO");
    EXPECT_TRUE(ExisteCampo(dbPrincipal(), "Plan", "dt_adhesion"));
    EXPECT_EQ(dbPrincipal().columnType("TA_Plan", "cd_clase"), "INTEGER");

    const auto clase = [&](int plan) {
        return db().scalar("SELECT cd_clase FROM TA_Plan WHERE cd_plan = ?", {plan})->toInt();
    };
    // The assertions below give codes 1, 4, 6, 7, 15, 16 and 22 class 2, codes 5, 23, 24 and 32
    // class 1, and codes 17 and 21 class 3.
    for (int p : {1, 4, 6, 7, 15, 16, 22})
        EXPECT_EQ(clase(p), 2) << p;
    for (int p : {5, 23, 24, 32})
        EXPECT_EQ(clase(p), 1) << p;
    for (int p : {17, 21})
        EXPECT_EQ(clase(p), 3) << p;
    EXPECT_EQ(clase(9), 0);   // codes without a class keep the column's default
    for (int p : {36, 37})
        EXPECT_EQ(clase(p), 4) << p;   // inserted with their class
    EXPECT_EQ(clase(33), 0);           // an existing row is renamed only

    // Plan 24 was deleted above and is inserted again with its name.
    EXPECT_EQ(planName(24), "Compromiso de Pago 3");
    EXPECT_EQ(planName(25), "Otro nombre");   // an existing commitment keeps its name
    // Unlike commitment 25, resolution 35 is renamed although it already had another name.
    EXPECT_EQ(planName(35), QString::fromUtf8("Resolución N° 17/2017-3"));
    EXPECT_EQ(planName(37), QString::fromUtf8("Resolución N° 17/2017-5"));
    EXPECT_EQ(db().scalar("SELECT ds_plan FROM BoletaPlan WHERE Id_Boleta_Plan = 501")->toString(),
              QString::fromUtf8("Resolución N° 17/2017-3"));
    EXPECT_EQ(db().scalar("SELECT ds_plan FROM BoletaPlan WHERE Id_Boleta_Plan = 502")->toString(), "viejo");
}

TEST_F(VersionRecordTest, MigrationCompletesAPartialClassTable)
{
    // Leaves classes 1 and 2 with a wrong name: the migration renames them and inserts 3 and 4.
    db().exec("DELETE FROM TA_PlanClase WHERE cd_clase > 2");
    db().exec("UPDATE TA_PlanClase SET ds_clase = 'otro'");
    ASSERT_TRUE(MigrarVersion("1.0.1", QDate(2027, 1, 1)));
    EXPECT_EQ(count("TA_PlanClase"), 4);
    EXPECT_EQ(db().scalar("SELECT ds_clase FROM TA_PlanClase WHERE cd_clase = 1")->toString(), "COMPROMISO DE PAGO");
    EXPECT_EQ(db().scalar("SELECT ds_clase FROM TA_PlanClase WHERE cd_clase = 4")->toString(),
              "RESOLUCION CUOTA FIJA CON ANTICIPO");
}

TEST_F(VersionRecordTest, MigratingDeliveredDataChangesNothing)
{
    // The snapshot compares all data, so running the migration on an already migrated catalogue
    // must leave every row as it was.
    const QString before = test::snapshot(db());
    ASSERT_TRUE(MigrarVersion("1.0.1", QDate(2027, 1, 1)));
    EXPECT_EQ(test::snapshot(db()), before);
}

}  // namespace
