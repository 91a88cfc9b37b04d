// The kept rows of an obligation answer each look-up as its own SQL over
// the table would: same rows, same order, same Null handling.

#include <functional>

#include "ComputoFixture.h"
#include "computation/FilasObligacion.h"
#include "computation/Multa.h"
#include "computation/MultasMensuales.h"

namespace torven::test {
namespace {

// The fixture adds eight March 2021 rows and one April row for school 7 to the table the
// ComputoTest setup provides.
class FilasObligacionTest : public ComputoTest {
protected:
    void SetUp() override
    {
        ComputoTest::SetUp();
        // Several types (and a Null one), states (and a Null one), equal
        // payment dates, a Null and an empty payment date, Null amounts.
        const char* const filas[] = {
            "(7, 3, 2021, 0, 'A', 1, '2021-04-20', '2021-04-15', 100, NULL, NULL, 0)",
            "(7, 3, 2021, 1, 'A', 2, '2021-04-05', NULL, NULL, 10, 5, 30)",
            "(7, 3, 2021, 0, 'I', 1, '2021-04-20', '2021-05-01', 50, 0, 0, NULL)",
            "(7, 3, 2021, NULL, 'A', 1, '2021-03-30', '2021-03-29', 7, 0, 0, 0)",
            "(7, 3, 2021, 2, NULL, 1, NULL, '2021-04-02', 3, 0, 0, 0)",
            "(7, 3, 2021, 0, 'A', 1, '', '', 1, 0, 0, 0)",
            "(7, 3, 2021, 0, 'A', 3, '2021-04-20', '2021-04-30', 20, 2, 1, 12.5)",
            "(7, 3, 2021, 1, 'I', 1, '2021-05-02', NULL, 40, 0, 0, 8)",
            // Another obligation of the school.
            "(7, 4, 2021, 0, 'A', 1, '2021-03-01', '2021-03-01', 99, 0, 0, 99)",
        };
        // Each text is appended to one INSERT column list, so its twelve values must follow that
        // order: unit, month, year, type, state, currency, payment date, filing date, total,
        // credit, fine, fine total.
        for (const char* f : filas)
            db().exec(QStringLiteral("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, cd_moneda, dt_p, "
                                     "dt_p_doc, qt_total, qt_saf, qt_multa, qt_total_multa) VALUES ") +
                      QString::fromLatin1(f));
    }

    // claves keeps list order, so comparing it with clavesSql checks both which rows are kept and
    // their order.
    static QList<qint64> claves(const FilasDeObligacion& filas,
                                const std::function<bool(const FilaObligacion&)>& cumple = nullptr)
    {
        QList<qint64> out;
        for (const FilaObligacion& f : filas)
            if (!cumple || cumple(f))
                out << f.idBoleta;
        return out;
    }

    // The condition is joined with "and" only when non-empty, and an empty orden sends no ORDER BY
    // at all.
    QList<qint64> clavesSql(const QString& condicion, const QString& orden = "order by dt_p, id_boleta",
                            const QVariantList& valores = {})
    {
        QList<qint64> out;
        for (const Row& r : db().select("select id_boleta from DDJJ where nu_unidad=7 and cd_mes=3 and nu_anio=2021" +
                                            (condicion.isEmpty() ? QString() : " and " + condicion) + " " + orden,
                                        valores))
            out << r.integer("id_boleta");
        return out;
    }
};

TEST_F(FilasObligacionTest, ConditionsAndOrdersMatchTheirSql)
{
    // Only the eight March rows are kept. Under "order by dt_p, id_boleta" the Null date comes
    // first, then the empty text, then the dated rows.
    const auto filas = FilasObligacion(kUnidad, 3, 2021);
    ASSERT_EQ(filas->size(), 8u);
    EXPECT_EQ(claves(*filas), clavesSql(""));

    struct Caso {
        QString sql;
        std::function<bool(const FilaObligacion&)> cumple;
    };
    const QDate d20(2021, 4, 20), d19(2021, 4, 19);
    // A comparison with Null is not true in SQL, so "tp_dj <> 0" drops the Null-type row, and
    // tipoDistinto(0) has to drop it as well.
    const std::vector<Caso> casos = {
        {"tp_dj = 0", [](const FilaObligacion& f) { return f.tipoIgual(0); }},
        {"tp_dj <> 0", [](const FilaObligacion& f) { return f.tipoDistinto(0); }},
        {"tp_dj < 2", [](const FilaObligacion& f) { return f.tipoMenor(2); }},
        {"ds_estado = 'A'", [](const FilaObligacion& f) { return f.estadoIgual("A"); }},
        {"ds_estado = 'I' and tp_dj = 1", [](const FilaObligacion& f) { return f.estadoIgual("I") && f.tipoIgual(1); }},
        {"dt_p is not null", [](const FilaObligacion& f) { return f.conFechaPago(); }},
        {"dt_p <= '2021-04-20'", [d20](const FilaObligacion& f) { return f.pagadaHasta(d20); }},
        {"dt_p <= '2021-04-19'", [d19](const FilaObligacion& f) { return f.pagadaHasta(d19); }},
        {"qt_total_multa <> 0", [](const FilaObligacion& f) { return f.qtTotalMulta != 0; }},
        {"qt_total_multa > 0", [](const FilaObligacion& f) { return f.qtTotalMulta > 0; }},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(claves(*filas, c.cumple), clavesSql(c.sql)) << c.sql.toStdString();
    // With no limit, pagadaHasta accepts every row, those without a date included.
    EXPECT_EQ(claves(*filas, [](const FilaObligacion& f) { return f.pagadaHasta(std::nullopt); }), clavesSql(""));

    // The orders of the statements that asked by key, or for no order.
    EXPECT_EQ(claves(FilasPorClave(*filas)), clavesSql("", "order by id_boleta"));
    EXPECT_EQ(claves(FilasPorTipo(*filas)), clavesSql("", ""));
    EXPECT_EQ(claves(FilasPorTipo(*filas), [](const FilaObligacion& f) { return f.tipoDistinto(0); }),
              clavesSql("tp_dj <> 0", ""));

    // Values: Null amounts read as 0, Null and empty dates as no date.
    for (const FilaObligacion& f : *filas) {
        // Each kept row is compared with its stored row by key. tpDj and dsEstado stay optional,
        // so a Null type or state is not read as 0 or as text.
        const Row r = *db().first("select * from DDJJ where id_boleta=?", {f.idBoleta});
        EXPECT_EQ(f.qtTotal, r.number("qt_total"));
        EXPECT_EQ(f.qtSaf, r.number("qt_saf"));
        EXPECT_EQ(f.qtMulta, r.number("qt_multa"));
        EXPECT_EQ(f.qtTotalMulta, r.number("qt_total_multa"));
        EXPECT_EQ(f.cdMoneda, r.integer("cd_moneda"));
        EXPECT_EQ(f.fechaPago, r.date("dt_p"));
        EXPECT_EQ(f.tpDj.has_value(), !r.isNull("tp_dj"));
        EXPECT_EQ(f.dsEstado.has_value(), !r.isNull("ds_estado"));
    }
}

// The payment date 1/6 and filing date 1/4 lie on either side of the stored dates, so the min and
// max comparisons below change the result.
TEST_F(FilasObligacionTest, LookUpsAnswerAsTheirStatementsDid)
{
    const auto d = dj();
    d->SetFechaPago(QDate(2021, 6, 1));
    d->setFechaPresentacion(QDate(2021, 4, 1));
    // The statements the look-ups sent before they read the kept rows.
    const auto minimo = [&] {
        // min over text counts the empty dt_p as least. parseDbDate turns it into an invalid date,
        // which is why round 0 finds no minimum.
        return parseDbDate(db().first("select min(dt_p) as v from ddjj where nu_unidad=7 and cd_mes=3 and nu_anio=2021 "
                                      "and ds_estado='A' and tp_dj=0")
                               ->value("v"));
    };
    // Round 1: the confirmed originals have filing dates 15/4 and 30/4, so 30/4 beats the record's
    // 1/4.
    const auto maximo = [&] {
        return parseDbDate(db().first("select max(dt_p_doc) as v from ddjj where nu_unidad=7 and cd_mes=3 "
                                      "and nu_anio=2021 and ds_estado='A' and tp_dj=0")
                               ->value("v"));
    };
    // This looks at any type and state. The empty text is not Null and sorts first, so round 0
    // yields an invalid date and round 1 yields 30/3 from the Null-type row.
    const auto primera = [&] {
        const auto f = db().first("select dt_p from DDJJ where cd_mes=3 and nu_anio=2021 and nu_unidad=7 "
                                  "and dt_p is not null order by dt_p, id_boleta");
        return f ? f->date("dt_p") : QDate();
    };
    // Round 0 adds 1 (empty date) + 10 (5/4, Null total read as 0) + 7 (30/3) = 18, and round 1
    // adds 17. Both fall short of 160.
    const auto enTermino = [&] {
        double s = 0;
        for (const Row& f : db().select("select qt_total, qt_saf from DDJJ where cd_mes=3 and nu_anio=2021 "
                                        "and nu_unidad=7 and dt_p is not null and dt_p <= '2021-04-10'"))
            s += f.number("qt_total") + f.number("qt_saf");
        return s;
    };
    // The state is not filtered, and the lowest-key original with a positive fine total holds 12.5
    // in both rounds.
    const auto declarada = [&] {
        const auto f = db().first("select qt_total_multa from DDJJ where cd_mes=3 and nu_anio=2021 and nu_unidad=7 "
                                  "and qt_total_multa > 0 and tp_dj=0 order by id_boleta");
        return f ? f->number("qt_total_multa") : 0.0;
    };

    // The default is expected whenever the SQL answer is an invalid date, as in round 0.
    const QDate porDefecto(2000, 1, 1);
    // First with a confirmed row of empty payment and filing dates (the
    // earliest of its kind: the empty text sorts before every date), then
    // without it.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        const QDate min = minimo(), max = maximo(), pri = primera();
        // In round 1 the earlier of 20/4 and 1/6 is 20/4.
        EXPECT_EQ(FechaPagoEfectiva(*d), !min.isValid() ? d->GetFechaPago() : std::min(min, d->GetFechaPago()));
        EXPECT_EQ(FechaPresentacionEfectiva(*d),
                  !max.isValid() ? d->getFechaPresentacion() : std::max(max, d->getFechaPresentacion()));
        EXPECT_EQ(PrimeraFechaPago(3, 2021, kUnidad, porDefecto), pri.isValid() ? pri : porDefecto);
        EXPECT_EQ(MultaDeclarada(*d), declarada());
        // Paid by the due date: 280 of the personal contribution 160 is
        // covered only when enough rows are on time.
        EXPECT_EQ(PagadoEnTermino(*d), enTermino() - 160 >= 0);
        if (vuelta == 0) {
            EXPECT_FALSE(min.isValid());
            EXPECT_FALSE(pri.isValid());
            db().exec("DELETE FROM DDJJ WHERE dt_p = ''");
        } else {
            EXPECT_EQ(min, QDate(2021, 4, 20));
            EXPECT_EQ(max, QDate(2021, 4, 30));
            EXPECT_EQ(pri, QDate(2021, 3, 30));
        }
    }
}

// The same holder comes back while the data does not change. A write yields a new list, and a list
// already handed out stays as it was.
TEST_F(FilasObligacionTest, KeptUntilTheDataFilesChange)
{
    const auto antes = FilasObligacion(kUnidad, 3, 2021);
    // Equality here compares the holders themselves, not their contents.
    EXPECT_EQ(FilasObligacion(kUnidad, 3, 2021), antes);  // the same list, not read again
    EXPECT_EQ(FilasObligacion(kUnidad, 4, 2021)->size(), 1u);
    // A month without rows gives an empty list.
    EXPECT_TRUE(FilasObligacion(kUnidad, 5, 2021)->empty());

    fila({.tp = 0, .dt_p = QDate(2021, 4, 1), .qt_total = 5});
    const auto despues = FilasObligacion(kUnidad, 3, 2021);
    EXPECT_NE(despues, antes);
    EXPECT_EQ(despues->size(), 9u);
    EXPECT_EQ(antes->size(), 8u);  // a holder keeps what it read

    // A write rolled back changes nothing, yet the rows are read anew.
    {
        Transaction tx(db());
        db().exec("DELETE FROM DDJJ WHERE nu_unidad = 7");
        // Inside the open transaction the delete is already visible, so the list read here is
        // empty.
        EXPECT_TRUE(FilasObligacion(kUnidad, 3, 2021)->empty());
    }
    EXPECT_EQ(FilasObligacion(kUnidad, 3, 2021)->size(), 9u);
}

// Each pair of values must order as SQLite's < and > order it: integers and reals by value, so 5
// equals 5.0; numbers before text; and text by bytes, so 'ABC' is below 'abc' and '1997-06-10' is
// below '1997-06-9'.
TEST_F(FilasObligacionTest, ComparesStoredValuesAsSqlite)
{
    const QVariantList valores = {5,   qint64(-3), 2.5,       5.0,        QString(""), QString("1997-06-10"),
                                  QString("1997-06-9"), QString("abc"), QString("ABC"), QString::fromUtf8("\xc3\x84"),
                                  QString::fromUtf8("\xef\xbc\xa1"), QString::fromUtf8("\xf0\x9f\x98\x80")};
    for (const QVariant& a : valores)
        for (const QVariant& b : valores) {
            // The CASE answers exactly -1, 0 or 1, and CompararValorSql must return those values,
            // not just the same sign.
            const qint64 sql = db()
                                   .first("SELECT CASE WHEN ? < ? THEN -1 WHEN ? > ? THEN 1 ELSE 0 END AS c",
                                          {a, b, a, b})
                                   ->integer("c");
            EXPECT_EQ(CompararValorSql(a, b), sql) << a.toString().toStdString() << " / " << b.toString().toStdString();
        }
    // Null is checked apart from the CASE because any SQL comparison with NULL yields NULL, so the
    // CASE would answer 0. Here Null sorts below a number and equals another Null.
    EXPECT_LT(CompararValorSql(QVariant(), 0), 0);
    EXPECT_EQ(CompararValorSql(QVariant(), QVariant()), 0);
}

}  // namespace
}  // namespace torven::test
