/*
 * Checks the date and month-code helpers against fixed cases. The pure tests cover typed day,
 * month and year texts, building and parsing dates, month lengths and period ranges. The database
 * tests use test::DataTest and cover month names, due dates, the month a ResolverPeriodoSAC code
 * needs, and the order of open declarations. Each database case writes or deletes rows through
 * db() just before it calls the function under test, so its result depends on those changes.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "shell/AbrirDDJJ.h"
#include "shell/CodigosMes.h"
#include "shell/Fechas.h"

using namespace torven;

// EsFechaValida and EsFechaInvalida are not opposites: 5/3/1900 is neither valid nor invalid,
// while 1899 and 2100 are invalid. Spaces around the parts are accepted, as in " 7" and "3 ". Leap
// years follow the century rule, so 29/2 passes in 2000 and 2004 but not in 1900 or 2005.
TEST(Fechas, TypedDateChecks)
{
    struct Case { const char* d; const char* m; const char* y; bool valida; bool invalida; };
    const Case cases[] = {
        {"5", "3", "1900", false, false},  {"29", "2", "2004", true, false},  {"1", "13", "2005", false, true},
        {"5", "3", "2100", false, true},   {"31", "4", "2005", false, true},  {"29", "2", "2005", false, true},
        {"05", "03", "2005", true, false}, {"0", "3", "2005", false, true},   {"", "3", "2005", false, true},
        {"5", "3", "1899", false, true},   {"5a", "3", "2005", false, true},  {"29", "2", "2000", true, false},
        {"29", "2", "1900", false, true},  {"31", "12", "2099", true, false}, {" 7", "3 ", "2005", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EsFechaValida(c.d, c.m, c.y), c.valida) << c.d << "/" << c.m << "/" << c.y;
        EXPECT_EQ(EsFechaInvalida(c.d, c.m, c.y), c.invalida) << c.d << "/" << c.m << "/" << c.y;
    }
}

// ArmarFecha returns FechaCero (30/12/1899), not a null QDate, for an impossible day, month or
// year. EsFechaValidaValor refuses both that value and a null QDate. TextoAFecha reads the year 99
// as 1999 and gives an invalid QDate for 31/04.
TEST(Fechas, DateValues)
{
    EXPECT_EQ(ArmarFecha(2005, 2, 30), FechaCero());
    EXPECT_EQ(ArmarFecha(2005, 3, 7), QDate(2005, 3, 7));
    EXPECT_EQ(ArmarFecha(2005, 13, 1), FechaCero());
    EXPECT_EQ(ArmarFecha(0, 1, 1), FechaCero());
    EXPECT_EQ(FechaCero(), QDate(1899, 12, 30));
    EXPECT_FALSE(EsFechaValidaValor(FechaCero()));
    EXPECT_FALSE(EsFechaValidaValor(QDate()));
    EXPECT_TRUE(EsFechaValidaValor(QDate(1901, 1, 1)));
    EXPECT_FALSE(EsFechaValidaValor(QDate(2100, 1, 1)));
    EXPECT_EQ(TextoAFecha("05/03/2005"), QDate(2005, 3, 5));
    EXPECT_EQ(TextoAFecha("15/12/99"), QDate(1999, 12, 15));
    EXPECT_FALSE(TextoAFecha("31/04/2005").isValid());
}

// DiasDelMes gives 0 for months outside 1..12 instead of failing.
TEST(Fechas, MonthLengths)
{
    struct Case { int m; int y; int want; };
    const Case cases[] = {{5, 2005, 31}, {2, 1900, 28}, {2, 2000, 29}, {2, 2004, 29}, {2, 2005, 28},
                          {4, 2005, 30}, {13, 2005, 0}, {0, 2005, 0}, {12, 2005, 31}};
    for (const Case& c : cases)
        EXPECT_EQ(DiasDelMes(c.m, c.y), c.want) << c.m << "/" << c.y;
}

// Ranges are inclusive at both ends and compare year first, then month. A month of 13 is accepted
// in 1994 but refused in 1992, the range's first year.
TEST(Fechas, PeriodInRange)
{
    struct Case { int m1, y1, m2, y2, m, y; bool want; };
    const Case cases[] = {
        {10, 1996, 12, 1996, 11, 1996, true}, {1, 1992, 9, 1996, 10, 1996, false}, {1, 1992, 9, 1996, 12, 1993, true},
        {1, 2000, 3, 2005, 4, 2005, false},   {1, 2000, 3, 2005, 3, 2005, true},   {1, 2000, 3, 2005, 1, 2000, true},
        {5, 2000, 3, 2005, 4, 2000, false},   {1, 1992, 9, 1996, 13, 1992, false}, {1, 1992, 9, 1996, 13, 1994, true},
        {1, 1992, 9, 1996, 1, 1991, false},   {1, 1992, 9, 1996, 1, 1997, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeriodoEnRango(c.m1, c.y1, c.m2, c.y2, c.m, c.y), c.want)
            << c.m1 << "/" << c.y1 << "-" << c.m2 << "/" << c.y2 << " " << c.m << "/" << c.y;
}

// MesDeCodigo maps codes 13..22 to calendar months, for example 13 to 6 and 14 to 12, and returns
// codes past 22 unchanged. NormalizarCodigoMes folds 13, 14, 18 and 19 onto 6 or 12 but keeps
// 15..17 and 20..22 as they are, and gives 0 past 22.
TEST(CodigosMes, CalendarMonthAndNormalisedCode)
{
    const int calendar[23] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 6, 12, 5, 9, 3, 6, 12, 7, 1, 3};
    const int normal[23] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 6, 12, 15, 16, 17, 6, 12, 20, 21, 22};
    for (int c = 0; c <= 22; ++c) {
        EXPECT_EQ(MesDeCodigo(c), calendar[c]) << c;
        EXPECT_EQ(NormalizarCodigoMes(c), normal[c]) << c;
    }
    EXPECT_EQ(MesDeCodigo(23), 23);
    EXPECT_EQ(NormalizarCodigoMes(23), 0);
}

class CodigosMesDb : public test::DataTest {};

// Codes 15 and 20 are each tied to particular years: 15 clashes with 2001 but not with 1992 or
// 2002, and 20 clashes with 2002 but not with 2001. An ordinary month such as 5 gives no message.
// The message embeds the name DescripcionMes returns.
TEST_F(CodigosMesDb, NamesAndIncongruentPeriods)
{
    EXPECT_EQ(DescripcionMes(3), "MARZO");
    EXPECT_EQ(DescripcionMes(99), "");
    const QString n15 = DescripcionMes(15);
    ASSERT_FALSE(n15.isEmpty());
    EXPECT_EQ(MensajeMesAnioIncongruente(2001, 15),
              QString::fromUtf8("ERROR: El mes '") + n15 + QString::fromUtf8("' con el año '2001' no son congruentes."));
    EXPECT_EQ(MensajeMesAnioIncongruente(2002, 15), "");
    EXPECT_EQ(MensajeMesAnioIncongruente(1992, 15), "");
    EXPECT_TRUE(MensajeMesAnioIncongruente(2002, 20).contains("'2002'"));
    EXPECT_EQ(MensajeMesAnioIncongruente(2001, 20), "");
    EXPECT_EQ(MensajeMesAnioIncongruente(2010, 5), "");
}

// FechaVencimiento falls back to the normalised code. With the 18/2005 row deleted it returns
// June's date, because 18 normalises to 6. When neither row exists, or dt_v is NULL, it throws
// DbError instead of returning a null date.
TEST_F(CodigosMesDb, DueDateFallsBackOnTheNormalisedCode)
{
    const QDate june = FechaVencimiento(6, 2005);
    ASSERT_TRUE(june.isValid());
    EXPECT_NE(FechaVencimiento(18, 2005), QDate());
    db().exec("DELETE FROM VencObligNorm WHERE cd_mes = 18 AND nu_anio = 2005");
    EXPECT_EQ(FechaVencimiento(18, 2005), june);
    db().exec("DELETE FROM VencObligNorm WHERE cd_mes = 6 AND nu_anio = 2005");
    EXPECT_THROW(FechaVencimiento(18, 2005), DbError);
    db().exec("UPDATE VencObligNorm SET dt_v = NULL WHERE cd_mes = 7 AND nu_anio = 2005");
    EXPECT_THROW(FechaVencimiento(7, 2005), DbError);
}

// Code 13 needs a month-6 declaration and code 14 a month-12 one, each with the same unit, type
// and year and in state A. Rows in state I, or that differ in any of those keys, leave mes at -1.
// An ordinary month keeps its code, with mes -1.
TEST_F(CodigosMesDb, SacPeriodNeedsTheConfirmedMonthOfSameTypeAndYear)
{
    auto addDdjj = [&](int unit, int mes, int anio, int tipo, const char* estado, const char* pago) {
        return db().insert("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, dt_p) VALUES (?,?,?,?,?,?)",
                           {unit, mes, anio, tipo, estado, pago});
    };
    EXPECT_EQ(ResolverPeriodoSAC(1, 5, 2005, 0).codigo, 5);
    EXPECT_EQ(ResolverPeriodoSAC(1, 5, 2005, 0).mes, -1);

    addDdjj(1, 6, 2005, 0, "I", "2005-07-10");  // entered only
    EXPECT_EQ(ResolverPeriodoSAC(1, 13, 2005, 0).mes, -1);
    addDdjj(1, 6, 2005, 1, "A", "2005-07-10");  // other type
    addDdjj(2, 6, 2005, 0, "A", "2005-07-10");  // other school
    addDdjj(1, 6, 2004, 0, "A", "2004-07-10");  // other year
    EXPECT_EQ(ResolverPeriodoSAC(1, 13, 2005, 0).mes, -1);
    addDdjj(1, 6, 2005, 0, "A", "2005-07-10");
    const PeriodoSAC p = ResolverPeriodoSAC(1, 13, 2005, 0);
    EXPECT_EQ(p.codigo, 13);
    EXPECT_EQ(p.mes, 6);
    EXPECT_EQ(ResolverPeriodoSAC(1, 14, 2005, 0).mes, -1);
    addDdjj(1, 12, 2005, 0, "A", "2006-01-10");
    EXPECT_EQ(ResolverPeriodoSAC(1, 14, 2005, 0).mes, 12);
}

TEST_F(CodigosMesDb, OpenDeclarationsOrderedByPaymentDateThenKey)
{
    auto add = [&](const char* pago, const char* estado) {
        return db().insert("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, dt_p) VALUES (7,3,2006,0,?,?)",
                           {estado, pago});
    };
    const qint64 a = add("2006-04-20", "A");
    const qint64 b = add("2006-04-10", "A");
    const qint64 c = add("2006-04-20", "A");
    add("2006-04-01", "I");
    const Rows rows = AbrirDDJJ(7, 2006, 3, 0, "A");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].integer("id_boleta"), b);
    EXPECT_EQ(rows[1].integer("id_boleta"), a);
    EXPECT_EQ(rows[2].integer("id_boleta"), c);
}
