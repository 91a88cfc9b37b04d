/*
 * Tests the lookup helpers against test::DataTest's database: code names and accounts, due dates
 * and indices, units' Kormadel and provisional registry numbers, the type and number pair built
 * from them, generic record-exists queries, and a declaration's state update. addSchool inserts a
 * UnidadAportante row and returns its key, which the repeated-number checks pass in as the unit to
 * compare against.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "computation/declaracionjurada.h"
#include "shell/Lookups.h"

using namespace torven;

class Lookups : public test::DataTest {
protected:
    qint64 addSchool(int kormadel, const QString& prov)
    {
        return db().insert("INSERT INTO UnidadAportante (nu_Kormadel, nu_Prov_Vem, ds_Nombre) VALUES (?,?,?)",
                           {kormadel, prov, "ESCUELA"});
    }
};

// Unknown codes give an empty string, not an error. A default declaracionjurada reads as ORIGINAL.
TEST_F(Lookups, CodeNames)
{
    EXPECT_EQ(DescripcionMoneda(1), "PESOS");
    EXPECT_EQ(DescripcionMoneda(9), "");
    EXPECT_EQ(CuentaMoneda(2), "138/6-P2");
    EXPECT_EQ(CuentaMoneda(9), "");
    EXPECT_EQ(DescripcionMedioPago(3), "CHEQUE");
    EXPECT_EQ(DescripcionMedioPago(0), "");
    EXPECT_EQ(CodigoPostalLocalidad(2), "1100");
    EXPECT_EQ(TextoDeCampo(QVariant()), "");
    EXPECT_EQ(TextoDeCampo(QVariant(12)), "12");
    declaracionjurada d;
    EXPECT_EQ(TipoDeclaracion(d), "ORIGINAL");
}

// ExisteIndiceDeTextos reads a month code through its calendar month, so "13" looks up 5/6/2005.
// Deleting that row makes the check false, and non-numeric month text gives false.
TEST_F(Lookups, DueDatesAndIndices)
{
    EXPECT_TRUE(ExisteVencimiento(13, 2005));
    EXPECT_FALSE(ExisteVencimiento(13, 1985));
    EXPECT_TRUE(ExisteIndice(1, 4, 1991));
    EXPECT_FALSE(ExisteIndice(31, 3, 1991));  // before the first index
    EXPECT_FALSE(ExisteIndice(31, 4, 2005));  // April has no 31st
    // Typed boxes: the month box may hold a month code; it counts as its calendar month.
    EXPECT_TRUE(ExisteIndiceDeTextos("05", "13", "2005"));
    db().exec("DELETE FROM Indice WHERE nu_dia = 5 AND cd_mes = 6 AND nu_anio = 2005");
    EXPECT_FALSE(ExisteIndiceDeTextos("05", "13", "2005"));
    EXPECT_FALSE(ExisteIndiceDeTextos("05", "x", "2005"));
}

// NroKormadelRepetido(n, id) is true when a unit other than id has n. One row alone is not
// repeated, but with two rows each sees the other. NroProvVemRepetido compares the whole text,
// letter included.
TEST_F(Lookups, RegistryNumbers)
{
    const qint64 a = addSchool(1234, "P0123");
    EXPECT_TRUE(ExisteNroKormadel(1234));
    EXPECT_FALSE(ExisteNroKormadel(4321));
    EXPECT_FALSE(NroKormadelRepetido(1234, a));
    const qint64 b = addSchool(1234, "T0123");
    EXPECT_TRUE(NroKormadelRepetido(1234, a));
    EXPECT_TRUE(NroKormadelRepetido(1234, b));

    EXPECT_TRUE(ExisteNroProvisorio("P0123"));
    EXPECT_FALSE(ExisteNroProvisorio("X0123"));
    EXPECT_FALSE(NroProvVemRepetido("P0123", a));
    EXPECT_FALSE(NroProvVemRepetido("X0123", a));  // the same digits with another letter do not count
    EXPECT_TRUE(NroProvVemRepetido("T0123", a));
    // A quote in the typed text is data, not SQL.
    EXPECT_FALSE(NroProvVemRepetido("P' OR '1'='1", a));
}

// Membership is not one range: 5010 and 5096 pass while 5011 and 5097 fail. "05096" fails, so a
// leading zero is not stripped.
TEST(LookupsPure, SpecialRegistryNumbers)
{
    struct Case { const char* text; bool want; };
    const Case cases[] = {{"4000", true},  {"4500", true},  {"5010", true},  {"5096", true},  {"5299", true},
                          {"5115", true},  {"3999", false}, {"5011", false}, {"5097", false}, {"05096", false},
                          {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(EsNroKormadelEspecial(c.text), c.want) << c.text;
}

// A nonzero Kormadel number wins, giving type 0 and that number. Otherwise the provisional
// number's letter sets the type (P gives 1, T gives 2) and its digits give the number. An unknown
// letter, a non-digit or empty text throws DbError.
TEST_F(Lookups, SchoolIdentityPairOfTheBarCodes)
{
    quint8 tipo = 9;
    qint16 numero = -1;
    ObtenerCodigoYNumero(1234, "T0456", tipo, numero);
    EXPECT_EQ(tipo, 0);
    EXPECT_EQ(numero, 1234);
    ObtenerCodigoYNumero(0, "T0123", tipo, numero);
    EXPECT_EQ(tipo, 2);
    EXPECT_EQ(numero, 123);

    declaracionjurada d;
    d.GetUnidad()->SetNroProvisorio("P0042");
    ObtenerCodigoYNumero(d, tipo, numero);
    EXPECT_EQ(tipo, 1);
    EXPECT_EQ(numero, 42);

    EXPECT_THROW(ObtenerCodigoYNumero(0, "Z0001", tipo, numero), DbError);  // unknown letter
    EXPECT_THROW(ObtenerCodigoYNumero(0, "P00A1", tipo, numero), DbError);
    EXPECT_THROW(ObtenerCodigoYNumero(0, "", tipo, numero), DbError);
}

// Table and column names the file's schema lacks, including ones carrying SQL, throw DbError;
// values are passed as data.
TEST_F(Lookups, RecordExistsByFields)
{
    EXPECT_TRUE(ExisteRegistro(dbPrincipal(), QString::fromUtf8("NivelEnseñanza"), "cd_ens", 3));
    EXPECT_FALSE(ExisteRegistro(dbPrincipal(), QString::fromUtf8("NivelEnseñanza"), "cd_ens", 9));
    EXPECT_TRUE(ExisteRegistro(dbPrincipal(), "mes", "ds", QString("MARZO")));
    EXPECT_TRUE(ExisteRegistroPorCampos(dbPrincipal(), "Indice", {"nu_dia", "cd_mes", "nu_anio"}, {1, 4, 1991}));
    EXPECT_FALSE(ExisteRegistroPorCampos(dbPrincipal(), "Indice", {"nu_dia", "cd_mes", "nu_anio"}, {1, 3, 1991}));
    EXPECT_TRUE(ExisteRegistroPorCampos(dbPrincipal(), "VencObligNorm", {"cd_mes"}, {22}));
    EXPECT_TRUE(ExisteRegistro(dbPublico(), "Version", "ver_cod", db().scalar("SELECT ver_cod FROM Version")->toInt()));
    // Names that the file does not have are refused, not pasted into SQL.
    EXPECT_THROW(ExisteRegistro(dbPrincipal(), "mes; DROP TABLE mes", "cd", 1), DbError);
    EXPECT_THROW(ExisteRegistro(dbPrincipal(), "mes", "cd = 1 OR 1", 1), DbError);
    EXPECT_THROW(ExisteRegistro(dbPublico(), "mes", "cd", 1), DbError);  // not in the voucher file
}

// b is identical to a, which shows the update selects by id_boleta alone.
TEST_F(Lookups, DeclarationStateChangesOnlyThatRow)
{
    const qint64 a = db().insert("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado) VALUES (1,3,2005,0,'I')");
    const qint64 b = db().insert("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado) VALUES (1,3,2005,0,'I')");
    ActualizarEstadoDDJJ(a, "A");
    EXPECT_EQ(db().scalar("SELECT ds_estado FROM DDJJ WHERE id_boleta = ?", {a})->toString(), "A");
    EXPECT_EQ(db().scalar("SELECT ds_estado FROM DDJJ WHERE id_boleta = ?", {b})->toString(), "I");
    ActualizarEstadoDDJJ(a, "I");
    EXPECT_EQ(db().scalar("SELECT ds_estado FROM DDJJ WHERE id_boleta = ?", {a})->toString(), "I");
}
