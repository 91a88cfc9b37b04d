/*
 * Tests the school data functions against the database: CargarUnidadAportante and CargarEnUnidad
 * fill an unidadAportante with its codes turned into names, under declaration or plain rules, and
 * EliminarUnidadAportante removes the school with its rows in six dependent tables and its
 * vouchers in the three voucher tables. Vouchers are matched to a school by nu_Kormadel or
 * nu_Prov_Vem, exactly and never through null or empty values. The fixture helpers add one row to
 * each dependent table and count rows, and db().failAfter makes statements fail so the deletion
 * can be checked to leave everything as it was.
 */
#include "SchoolFixture.h"
#include "TestSupport.h"
#include "registry/UnidadAportanteDao.h"

using namespace torven;
using namespace torven::test;

class SchoolDaoTest : public DataTest {
protected:
    // Each insertarBoletas call adds one row per table, so three to this total.
    qint64 vouchers() { return count("Boleta") + count("BoletaPlan") + count("BoletaTasa"); }
    void dependents(qint32 nu)
    {
        for (const char* t : {"DDJJ", "Pago", "Moratoria", "Plan", "TasaAdmin", "Convenio"})
            db().exec(QStringLiteral("INSERT INTO %1 (nu_unidad) VALUES (?)").arg(t), {nu});
    }
    qint64 dependentCount(qint32 nu)
    {
        qint64 n = 0;
        // Six dependent tables plus the school row itself, so a school with dependents counts 7.
        for (const char* t : {"DDJJ", "Pago", "Moratoria", "Plan", "TasaAdmin", "Convenio", "UnidadAportante"})
            n += db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE nu_unidad = ?").arg(t), {nu})->toLongLong();
        return n;
    }
};

TEST_F(SchoolDaoTest, LoadsEveryFieldWithTheNamesOfItsCodes)
{
    const qint32 nu = insertarEscuela({{"DS_CLASIFICACION", "RURAL"},
                                       {"NU_RURAL", "2"},
                                       {"NU_RESOLUCION", "00012/05"},
                                       {"sn_Medio", 1},
                                       {"sn_fax1", 1},
                                       {"cd_Area2", "0221"},
                                       {"nu_Numero_Tel2", "4223344"}});
    const auto u = CargarUnidadAportante(nu);
    EXPECT_EQ(u->GetNroUnidad(), nu);
    EXPECT_EQ(u->GetNombre(), "ESCUELA SAN MARTIN");
    EXPECT_EQ(u->GetNroKormadel(), 1234);
    EXPECT_EQ(u->GetNroProvisorio(), "");
    EXPECT_EQ(u->GetNroExpediente(), "000012-0000345/06");
    EXPECT_EQ(u->GetFechaCaratulacion(), QDate(2010, 3, 5));
    EXPECT_EQ(u->GetClasificacion(), "RURAL");
    EXPECT_EQ(u->GetNroRural(), 2);
    EXPECT_EQ(u->GetNroResolucion(), "00012/05");
    EXPECT_EQ(u->GetNroDistrito(), 1);
    // Codes come back with their names: district 1 gives "DISTRITO 1" and region "I", level 2
    // "PRIMARIO", partido 2 and localidad 1 their own.
    EXPECT_EQ(u->GetDistrito(), "DISTRITO 1");
    EXPECT_EQ(u->GetRegion(), "I");
    EXPECT_EQ(u->GetNivelEnseñanza(), "PRIMARIO");
    EXPECT_EQ(u->GetNroNivelEnseñanza(), "2");
    const auto d = u->GetDomicilio();
    EXPECT_EQ(d->getCalle(), "SAN MARTIN");
    EXPECT_EQ(d->getNumero(), 100);
    EXPECT_TRUE(d->getMedio());
    EXPECT_EQ(d->getEntre1(), "A");
    EXPECT_EQ(d->getEntre2(), "B");
    EXPECT_EQ(d->getnropartido(), 2);
    EXPECT_EQ(d->getpartido(), "PARTIDO 2");
    EXPECT_EQ(d->getnrolocalidad(), 1);
    EXPECT_EQ(d->getlocalidad(), "LOCALIDAD 1");
    EXPECT_EQ(d->getpostal(), "1000");
    EXPECT_EQ(d->getmail(), "escuela@mail.com");
    EXPECT_EQ(d->getarea1(), "011");
    EXPECT_EQ(d->getTelefono1(), "44445555");
    EXPECT_EQ(d->getarea2(), "0221");
    EXPECT_EQ(d->getTelefono2(), "4223344");
    EXPECT_TRUE(d->getFax1());
}

TEST_F(SchoolDaoTest, DeclarationAndPlainRulesDiffer)
{
    // Lower-case "rural", blank file number, telephone "000" with an area code.
    const qint32 nu = insertarEscuela({{"DS_CLASIFICACION", "rural"},
                                       {"NU_RURAL", "3"},
                                       {"NU_RESOLUCION", "1/1"},
                                       {"nu_Expediente", "   "},
                                       {"nu_Numero_Tel1", "000"},
                                       {"nu_Kormadel", QVariant()},
                                       {"nu_Prov_Vem", "P12"},
                                       {"ds_Mail", QVariant()}});
    // The same row loaded once under each rules value.
    unidadAportante decl, plain;
    CargarEnUnidad(decl, nu, ReglasCarga::Declaracion);
    CargarEnUnidad(plain, nu, ReglasCarga::Simple);
    for (const unidadAportante* u : {&decl, &plain}) {
        // NU_RURAL 3 and NU_RESOLUCION are not loaded for the lower-case "rural" classification,
        // unlike the upper-case "RURAL" of the previous test.
        EXPECT_EQ(u->GetNroRural(), 0);
        EXPECT_EQ(u->GetNroResolucion(), "");
        EXPECT_EQ(u->GetNroKormadel(), 0);
        EXPECT_EQ(u->GetNroProvisorio(), "P12");
        // The filing date reads as 1899-12-31, the date of a new record, although the row holds
        // the fixture's date.
        EXPECT_EQ(u->GetFechaCaratulacion(), QDate(1899, 12, 31));
        EXPECT_EQ(u->GetDomicilio()->getmail(), "");
    }
    // The rules differ only here: declaration keeps the file number "   " and drops telephone
    // "000" with its area, plain trims the number to empty and keeps "011" and "000".
    EXPECT_EQ(decl.GetNroExpediente(), "   ");
    EXPECT_EQ(plain.GetNroExpediente(), "");
    EXPECT_EQ(decl.GetDomicilio()->getarea1(), "");
    EXPECT_EQ(decl.GetDomicilio()->getTelefono1(), "");
    EXPECT_EQ(plain.GetDomicilio()->getarea1(), "011");
    EXPECT_EQ(plain.GetDomicilio()->getTelefono1(), "000");
}

TEST_F(SchoolDaoTest, LoadsUnitNumbersAbove16Bits)
{
    // Raising the autoincrement sequence makes the new key exceed 70000, outside 16 bits, so the
    // load must keep the full value.
    db().exec("INSERT INTO sqlite_sequence (name, seq) VALUES ('UnidadAportante', 70000)");
    const qint32 nu = insertarEscuela();
    ASSERT_GT(nu, 70000);
    EXPECT_EQ(CargarUnidadAportante(nu)->GetNroUnidad(), nu);
}

TEST_F(SchoolDaoTest, MissingSchoolIsAnError)
{
    // An unknown unit number throws DbError instead of returning an empty school.
    EXPECT_THROW(CargarUnidadAportante(999), DbError);
}

TEST_F(SchoolDaoTest, DeletionRemovesTheSchoolsRowsInBothFilesOnly)
{
    const qint32 a = insertarEscuela();
    // Kormadel 999 keeps b's vouchers apart from a's 1234.
    const qint32 b = insertarEscuela({{"nu_Kormadel", 999}});
    dependents(a);
    dependents(b);
    insertarBoletas(1234, QVariant());
    insertarBoletas(999, QVariant());
    insertarBoletas(QVariant(), "P12");
    ASSERT_TRUE(EliminarUnidadAportante(a));
    EXPECT_EQ(dependentCount(a), 0);
    EXPECT_EQ(dependentCount(b), 7);
    // Nine vouchers before: the 1234 row in each table goes, the 999 and P12 rows stay, leaving 6.
    EXPECT_EQ(vouchers(), 6);
    EXPECT_FALSE(db().exists("SELECT 1 FROM Boleta WHERE nu_Kormadel = 1234"));
}

TEST_F(SchoolDaoTest, DeletionByProvisionalNumberIsExact)
{
    const qint32 a = insertarEscuela({{"nu_Kormadel", QVariant()}, {"nu_Prov_Vem", "P12"}});
    insertarBoletas(QVariant(), "P12");
    // P123 and Kormadel 0 must survive, so matching is exact and not by prefix: 9 minus the three
    // P12 rows gives 6.
    insertarBoletas(QVariant(), "P123");
    insertarBoletas(0, QVariant());
    ASSERT_TRUE(EliminarUnidadAportante(a));
    EXPECT_EQ(vouchers(), 6);
    EXPECT_FALSE(db().exists("SELECT 1 FROM BoletaTasa WHERE nu_Prov_Vem = 'P12'"));
}

TEST_F(SchoolDaoTest, SchoolWithNeitherNumberDeletesNoOtherVouchers)
{
    // With both numbers null nothing but the school goes: vouchers with null, empty or other
    // numbers all stay.
    const qint32 a = insertarEscuela({{"nu_Kormadel", QVariant()}, {"nu_Prov_Vem", QVariant()}});
    insertarBoletas(QVariant(), QVariant());
    insertarBoletas(QVariant(), "");
    insertarBoletas(0, "P1");
    ASSERT_TRUE(EliminarUnidadAportante(a));
    EXPECT_EQ(count("UnidadAportante"), 0);
    EXPECT_EQ(vouchers(), 9);
}

TEST_F(SchoolDaoTest, FailedDeletionLeavesBothFilesUnchanged)
{
    // Each statement of the deletion in turn fails: nothing may change.
    for (int n = 1; n <= 10; ++n) {
        const qint32 a = insertarEscuela();
        dependents(a);
        insertarBoletas(1234, QVariant());
        const qint64 before = vouchers();
        db().failAfter(n);
        const bool ok = EliminarUnidadAportante(a);
        // Failing is turned off before the checks, which query the database themselves.
        db().failAfter(-1);
        EXPECT_FALSE(ok) << "statement " << n;
        EXPECT_EQ(dependentCount(a), 7) << "statement " << n;
        EXPECT_EQ(vouchers(), before) << "statement " << n;
        // Removes this round's school with failing off so its rows don't pile up for the next
        // round.
        EliminarUnidadAportante(a);
    }
}
