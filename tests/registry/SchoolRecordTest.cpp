/*
 * Tests the in-memory records: the defaults of a new unidadAportante, its address held through a
 * shared pointer, the code setters that throw ConversionError and keep the old value, and how
 * declaracionjurada owns its school. Each new declaration gets a school of its own, Clonar shares
 * the base's school with the clone, and SetUnidad swaps only the pointer of the declaration it is
 * called on.
 */
#include <gtest/gtest.h>

#include "computation/declaracionjurada.h"
#include "registry/unidadAportante.h"

using namespace torven;

TEST(SchoolRecordTest, NewSchoolIsEmpty)
{
    unidadAportante u;
    EXPECT_EQ(u.GetNroUnidad(), 0);
    EXPECT_EQ(u.GetNroKormadel(), 0);
    EXPECT_EQ(u.GetNroDistrito(), 0);
    EXPECT_EQ(u.GetNroRural(), 0);
    EXPECT_EQ(u.GetNroClasificacion(), 0);
    // The level number is text, "0" on an empty record.
    EXPECT_EQ(u.GetNroNivelEnseñanza(), "0");
    EXPECT_TRUE(u.GetNombre().isEmpty());
    EXPECT_TRUE(u.GetNroProvisorio().isEmpty());
    // 1899-12-31 is the date of an empty record.
    EXPECT_EQ(u.GetFechaCaratulacion(), QDate(1899, 12, 31));
    auto d = u.GetDomicilio();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->getCalle().isEmpty());
    EXPECT_EQ(d->getNumero(), 0);
    EXPECT_FALSE(d->getMedio());
    EXPECT_FALSE(d->getFax1());
    EXPECT_EQ(d->getnrolocalidad(), 0);
    EXPECT_EQ(d->getnropartido(), 0);
    EXPECT_TRUE(d->getmail().isEmpty());
}

TEST(SchoolRecordTest, AddressIsSharedNotCopied)
{
    unidadAportante u;
    // Every call hands out the same address object, so changes through one pointer show in the
    // school.
    EXPECT_EQ(u.GetDomicilio().get(), u.GetDomicilio().get());
    u.GetDomicilio()->setCalle("SAN MARTIN");
    EXPECT_EQ(u.GetDomicilio()->getCalle(), "SAN MARTIN");
    std::shared_ptr<CDOMICILIO> kept;
    {
        unidadAportante v;
        kept = v.GetDomicilio();
        kept->setmail("a@b.com");
    }
    EXPECT_EQ(kept->getmail(), "a@b.com");   // whoever keeps it keeps it alive
    kept->setFax2(true);                      // accepted, never read back
}

TEST(SchoolRecordTest, ConversionsOfCodes)
{
    unidadAportante u;
    u.SetNroNivelEnseñanza("3");
    EXPECT_EQ(u.GetNroNivelEnseñanza(), "3");
    // Setting the level's number leaves its name empty, and setting the name leaves the number as
    // it was.
    EXPECT_TRUE(u.GetNivelEnseñanza().isEmpty());
    u.SetNivelEnseñanza("PRIMARIA");
    EXPECT_EQ(u.GetNroNivelEnseñanza(), "3");
    // Text that is not a number, or a number too large, throws and keeps "3".
    EXPECT_THROW(u.SetNroNivelEnseñanza("abc"), ConversionError);
    EXPECT_THROW(u.SetNroNivelEnseñanza("40000"), ConversionError);
    EXPECT_EQ(u.GetNroNivelEnseñanza(), "3");

    // Classification takes an integer or numeric text; 256 and -1 are refused, so 12 stays.
    u.SetNroClasificacion(QVariant(7));
    EXPECT_EQ(u.GetNroClasificacion(), 7);
    u.SetNroClasificacion(QVariant("12"));
    EXPECT_EQ(u.GetNroClasificacion(), 12);
    EXPECT_THROW(u.SetNroClasificacion(QVariant(256)), ConversionError);
    EXPECT_THROW(u.SetNroClasificacion(QVariant(-1)), ConversionError);
    EXPECT_THROW(u.SetNroClasificacion(QVariant("x")), ConversionError);
    EXPECT_EQ(u.GetNroClasificacion(), 12);
}

TEST(SchoolRecordTest, UnitNumberHoldsThe32BitKey)
{
    unidadAportante u;
    u.SetNroUnidad(70000);
    EXPECT_EQ(u.GetNroUnidad(), 70000);
}

TEST(DeclarationSchoolTest, NewDeclarationOwnsItsOwnSchool)
{
    declaracionjurada a, b;
    ASSERT_TRUE(a.GetUnidad());
    EXPECT_NE(a.GetUnidad().get(), b.GetUnidad().get());
    EXPECT_EQ(a.GetUnidad().get(), a.GetUnidad().get());
    a.GetUnidad()->SetNombre("ESCUELA 1");
    EXPECT_EQ(a.GetUnidad()->GetNombre(), "ESCUELA 1");
    EXPECT_EQ(a.GetTipoDeclaracion(), "ORIGINAL");
}

TEST(DeclarationSchoolTest, ClonesShareOneSchool)
{
    auto base = std::make_shared<declaracionjurada>();
    auto clon = base->Clonar();
    EXPECT_EQ(clon->GetUnidad().get(), base->GetUnidad().get());
    clon->GetUnidad()->SetNroKormadel(1234);
    EXPECT_EQ(base->GetUnidad()->GetNroKormadel(), 1234);

    auto other = std::make_shared<unidadAportante>();
    base->SetUnidad(other);
    EXPECT_EQ(base->GetUnidad().get(), other.get());
    EXPECT_EQ(clon->GetUnidad()->GetNroKormadel(), 1234);   // the clone keeps the earlier school
}
