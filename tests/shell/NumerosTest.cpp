/*
 * Tests the helpers that read and write numbers in the regional form, with a decimal comma and
 * thousands points, and that show amounts, percentages and dates. Most tests are tables of typed
 * text paired with the expected value or text. The readers range from the lenient
 * ValorNumericoInicial to the strict LeerNumeroRegional, which gives no value rather than a guess.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <cmath>

#include "shell/Fechas.h"
#include "shell/Numeros.h"

using namespace torven;

// ValorNumericoInicial reads the longest leading number and skips spaces, so " 1 2 " gives 12.
// "1.2.3" stops at the second point, giving 1.2. An exponent needs digits, so "2e" is 2. A comma
// ends the number, and text without a leading number gives 0.
TEST(Numeros, LeadingNumericValue)
{
    struct Case { const char* text; double want; };
    const Case cases[] = {
        {"12,5", 12}, {"3a", 3}, {"", 0}, {"abc", 0}, {" 1 2 ", 12}, {"-4.25x", -4.25},
        {".5", 0.5}, {"07", 7}, {"1e3", 1000}, {"2e", 2}, {"+9", 9}, {"1.2.3", 1.2},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ValorNumericoInicial(QString::fromUtf8(c.text)), c.want) << c.text;
}

// Points are accepted only as thousands separators in groups of three, with at most one decimal
// comma. Empty text or a lone comma gives nullopt rather than 0.
TEST(Numeros, RegionalNumbers)
{
    struct Case { const char* text; std::optional<double> want; };
    const Case cases[] = {
        {"1.234,5", 1234.5}, {"12,50", 12.5},   {" 12,5 ", 12.5},  {"-3", -3.0},      {"+7,25", 7.25},
        {",5", 0.5},         {"12,", 12.0},     {"1.234.567", 1234567.0},
        {"12.5", std::nullopt},   // a point is a thousands separator, not a decimal one
        {"1.23,4", std::nullopt}, {"1,2,3", std::nullopt}, {",", std::nullopt}, {"", std::nullopt},
        {"abc", std::nullopt},    {"1a", std::nullopt},    {"1 2", std::nullopt}, {".123", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = LeerNumeroRegional(QString::fromUtf8(c.text));
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.want) << c.text;
        }
    }
}

// TextoALong rounds down, so "-1,5" gives -2, and it gives 0 for "99999999999". TextoADouble gives
// 0 for blank text or a lone comma.
TEST(Numeros, TextToNumberConversions)
{
    EXPECT_EQ(ComaAPunto(" 12,50 "), "12.50");
    EXPECT_DOUBLE_EQ(TextoADouble(","), 0);
    EXPECT_DOUBLE_EQ(TextoADouble("  "), 0);
    EXPECT_DOUBLE_EQ(TextoADouble("1.234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(TextoADouble2("0,01"), 0.01);
    EXPECT_EQ(TextoALong("12,9"), 12);
    EXPECT_EQ(TextoALong(""), 0);
    EXPECT_EQ(TextoALong("-1,5"), -2);  // rounded down
    EXPECT_EQ(TextoALong("99999999999"), 0);
    EXPECT_TRUE(EsNumero(" 15 "));
    EXPECT_FALSE(EsNumero(""));
    EXPECT_FALSE(EsNumero("1x"));
}

// Text that is not a number gives nullopt, and "1,0" has no fraction.
TEST(Numeros, TieneDecimalesSeesEveryFraction)
{
    struct Case { const char* text; std::optional<bool> want; };
    const Case cases[] = {
        {"12,5", true}, {"12", false}, {"0", false},  {"0,5", true},   {"-0,25", true},
        {"-3", false},  {"1,0", false}, {"abc", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TieneDecimales(c.text), c.want) << c.text;
}

// Halves round to even before the comparison, so "0,5" counts as 0 and "1,5" as 2. Text that is
// not a number passes.
TEST(Numeros, NotZeroNorNegative)
{
    EXPECT_FALSE(NoEsCeroNiNegativo("0"));
    EXPECT_FALSE(NoEsCeroNiNegativo("-5"));
    EXPECT_FALSE(NoEsCeroNiNegativo("0,5"));  // rounds to even 0
    EXPECT_TRUE(NoEsCeroNiNegativo("1,5"));
    EXPECT_TRUE(NoEsCeroNiNegativo("15"));
    EXPECT_TRUE(NoEsCeroNiNegativo("abc"));
}

// SoloDigitos needs at least one character, all ASCII digits. EsDecimalValido(text, 10, 2) allows
// up to 10 integer digits and 2 decimals around one comma; empty text passes and points do not.
TEST(Numeros, DigitsAndDecimalShape)
{
    EXPECT_TRUE(SoloDigitos("0123"));
    EXPECT_FALSE(SoloDigitos(""));
    EXPECT_FALSE(SoloDigitos("12 "));
    EXPECT_FALSE(SoloDigitos(QString::fromUtf8("١٢")));  // other scripts' digits are not digits here

    struct Case { const char* text; bool want; };
    const Case cases[] = {
        {"12345678901", false}, {"1234,567", false}, {"1234,56", true}, {"1,2,3", false}, {"", true},
        {"1234567890", true},   {",5", true},        {"12,", true},     {"12a", false},   {"1.234", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EsDecimalValido(c.text, 10, 2), c.want) << c.text;
}

// The input uses a point as its decimal mark, so "12,5" is read as 12. The output uses a comma and
// puts a space where a minus would go, except on zero, including negatives that round to 0. Halves
// round away from zero as written, so "1.005" gives 1,01. Places below 0 act as 0, and exp gives
// scientific form with a two-digit exponent.
TEST(Numeros, FormatearNumero)
{
    struct Case { const char* text; int places; bool exp; const char* want; };
    const Case cases[] = {
        {"1234.5", 2, false, " 1234,50"}, {"-3", 2, false, "-3,00"},   {"0", 2, false, "0,00"},
        {"12,5", 2, false, " 12,00"},     {"1.005", 2, false, " 1,01"}, {"2.675", 2, false, " 2,68"},
        {"-1.005", 2, false, "-1,01"},    {"-0.001", 2, false, "0,00"}, {"0.001", 2, false, "0,00"},
        {"12.5", 0, false, " 13"},        {"7", -1, false, " 7"},       {"abc", 2, false, "0,00"},
        {"1500.5", 2, false, " 1500,50"}, {"9.995", 2, false, " 10,00"}, {"1234567.891", 2, false, " 1234567,89"},
        {"1234.5", 2, true, " 1,23E+03"}, {"0.05", 1, true, " 5,0E-02"}, {"0", 2, true, "0,00E+00"},
        {"9.999", 2, true, " 1,00E+01"},  {"12.5", 0, true, " 13"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatearNumero(c.text, c.places, c.exp), QString::fromUtf8(c.want)) << c.text << " @" << c.places;
}

// The one form in which every window shows an amount, a percentage and a
// date: the same value never reads "5000", "5000,5", "$5000" or blank.
TEST(Numeros, ShownFormsOfAmountsPercentagesAndDates)
{
    // The last two columns: the cells left empty when there is nothing, one
    // when the amount is 0 to the cent (a fine), one unless it is above 0 (a
    // balance still owed).
    struct Case {
        double x;
        const char *importe, *pesos, *vacioSiCero, *vacioSiNoPositivo;
    };
    // Amounts round to cents half away from zero first: -0.005 shows "-0,01", while -0.004 shows
    // "0,00" with no minus sign.
    const Case cases[] = {
        {0, "0,00", "$ 0,00", "", ""},
        {-0.001, "0,00", "$ 0,00", "", ""},
        {-0.004, "0,00", "$ 0,00", "", ""},
        {-0.005, "-0,01", "$ -0,01", "-0,01", ""},
        {0.004, "0,00", "$ 0,00", "", ""},
        {0.005, "0,01", "$ 0,01", "0,01", "0,01"},
        {5000, "5000,00", "$ 5000,00", "5000,00", "5000,00"},
        {5000.5, "5000,50", "$ 5000,50", "5000,50", "5000,50"},
        {22465, "22465,00", "$ 22465,00", "22465,00", "22465,00"},
        {100000, "100000,00", "$ 100000,00", "100000,00", "100000,00"},
        {1.005, "1,01", "$ 1,01", "1,01", "1,01"},
        {0.5, "0,50", "$ 0,50", "0,50", "0,50"},
        {-50, "-50,00", "$ -50,00", "-50,00", ""},
        {-1234.5, "-1234,50", "$ -1234,50", "-1234,50", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatoImporte(c.x), QString::fromUtf8(c.importe)) << c.x;
        EXPECT_EQ(FormatoPesos(c.x), QString::fromUtf8(c.pesos)) << c.x;
        EXPECT_EQ(FormatoImporteVacioSiCero(c.x), QString::fromUtf8(c.vacioSiCero)) << c.x;
        EXPECT_EQ(FormatoImporteVacioSiNoPositivo(c.x), QString::fromUtf8(c.vacioSiNoPositivo)) << c.x;
    }
    // Numeric text is trimmed and shown with two decimals; other text such as CONTADO passes
    // unchanged.
    struct Porcentaje { const char* typed; const char* shown; };
    for (const Porcentaje& p : {Porcentaje{"25", "25,00"}, Porcentaje{"30,00", "30,00"}, Porcentaje{"30,5", "30,50"},
                                Porcentaje{" 20 ", "20,00"}, Porcentaje{"CONTADO", "CONTADO"}, Porcentaje{"", ""}})
        EXPECT_EQ(FormatoPorcentaje(QString::fromUtf8(p.typed)), QString::fromUtf8(p.shown)) << p.typed;
    // Day and month are padded to two digits, and FechaCero shows as empty just like a null date.
    EXPECT_EQ(TextoFecha(QDate(2027, 2, 19)), "19/02/2027");
    EXPECT_EQ(TextoFecha(QDate(2027, 2, 1)), "01/02/2027");
    EXPECT_EQ(TextoFecha(FechaCero()), "");
    EXPECT_EQ(TextoFecha(QDate()), "");
}

// The number is padded to four digits after the prefix, and longer numbers are kept whole.
TEST(Numeros, AgregarNumero4)
{
    EXPECT_EQ(AgregarNumero4("A", 12), "A0012");
    EXPECT_EQ(AgregarNumero4("P", 12345), "P12345");
    EXPECT_EQ(AgregarNumero4("", 0), "0000");
}

// An address needs an @ and a point, which may come before the @, as in "a.b@c". Spaces, including
// a trailing one, and characters such as ; , / ¿ and ¨ are refused.
TEST(Numeros, EmailCheck)
{
    struct Case { const char* text; bool want; };
    const Case cases[] = {
        {"escuela@dominio.com", true}, {"a.b@c", true},  {"escuela@dominio", false}, {"escuela.dominio", false},
        {"es cuela@d.com", false},     {"a@b.com ", false}, {"a;b@c.com", false},    {"   ", false},
        {"", false},                   {"a,b@c.com", false}, {"a/b@c.com", false},   {"a\u00BFb@c.com", false},
        {"a\u00A8b@c.com", false},     {"a_b-c@d.com.ar", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EsEmailValido(QString::fromUtf8(c.text)), c.want) << c.text;
}

// Bounds are inclusive for numbers, dates and QVariants. A null QVariant is not between two
// values.
TEST(Numeros, BetweenValues)
{
    EXPECT_TRUE(EntreValores(5, 1, 10));
    EXPECT_TRUE(EntreValores(10, 1, 10));
    EXPECT_FALSE(EntreValores(11, 1, 10));
    EXPECT_TRUE(EntreValores(QDate(2005, 3, 1), QDate(2005, 1, 1), QDate(2005, 12, 31)));
    EXPECT_FALSE(EntreValores(QVariant(), QVariant(1), QVariant(3)));
    EXPECT_TRUE(EntreValores(QVariant(2), QVariant(1), QVariant(3)));
    EXPECT_DOUBLE_EQ(MayorDe(2, 3), 3);
    EXPECT_DOUBLE_EQ(MayorDe(3, 2), 3);
}
