/*
 * Reshapes a freshly created pair of files (schemas "main" and "pub") into the layout of an older
 * release, and renders both files as comparable text. retypeColumn rebuilds a table from its
 * edited CREATE text by renaming the old table, creating the new one, copying the rows and
 * dropping the old table, then re-running the index texts it saved first. withSchema qualifies
 * each re-run statement so it lands in the given schema. dropColumn removes the indices over a
 * column before the column itself, because SQLite's ALTER TABLE DROP COLUMN refuses an indexed
 * column. makeOlder runs every edit under one Transaction and commits only after the last step.
 */
#include "shell/OlderFiles.h"

#include <QRegularExpression>
#include <QStringList>

#include "platform/Database.h"

namespace torven::test {

namespace {

// Inserts "schema." right after the CREATE [UNIQUE] TABLE|INDEX keywords, so "CREATE INDEX ix ON
// t(c)" with schema pub becomes "CREATE INDEX pub.ix ON t(c)". Capture 1 ends after the trailing
// whitespace, so the prefix sits directly before the name. Text that does not start this way is
// returned unchanged.
QString withSchema(QString createText, const QString& schema)
{
    static const QRegularExpression head(QStringLiteral(R"(^\s*(CREATE\s+(UNIQUE\s+)?(TABLE|INDEX)\s+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(createText);
    if (m.hasMatch())
        createText.insert(m.capturedEnd(1), schema + QLatin1Char('.'));
    return createText;
}

// The "sql IS NOT NULL" filter skips the automatic indices SQLite makes for UNIQUE and PRIMARY KEY
// constraints, which have no text and come back with the table's own CREATE.
QStringList indexTexts(Database& db, const QString& schema, const QString& table)
{
    QStringList out;
    for (const Row& r : db.select(
             QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL").arg(schema),
             {table}))
        out << r.text("sql");
    return out;
}

}  // namespace

void retypeColumn(Database& db, const QString& schema, const QString& table, const QString& from, const QString& to)
{
    // The table name is bound as a parameter; the schema is spliced into the text because
    // identifiers cannot be bound.
    QString create = db.scalar(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type='table' AND name=?").arg(schema),
                               {table})
                         ->toString();
    // The match is case-sensitive and must be verbatim, so a wrong spelling of `from` throws
    // instead of silently rebuilding an unchanged table.
    if (!create.contains(from))
        throw DbError("retypeColumn: " + from + " not in " + create);
    // Every occurrence is replaced, not only the first.
    create.replace(from, to);
    // The index texts are read before the rename, because the indices follow the table to its
    // "_old" name and are dropped together with it.
    const QStringList indices = indexTexts(db, schema, table);
    db.exec(QStringLiteral("ALTER TABLE %1.\"%2\" RENAME TO \"%2_old\"").arg(schema, table));
    db.exec(withSchema(create, schema));
    // SELECT * copies by column position. This holds because the new CREATE differs only in
    // declared types, so the column order is unchanged.
    db.exec(QStringLiteral("INSERT INTO %1.\"%2\" SELECT * FROM %1.\"%2_old\"").arg(schema, table));
    db.exec(QStringLiteral("DROP TABLE %1.\"%2_old\"").arg(schema, table));
    // The old indices went with the dropped "_old" table, so their names are free again and they
    // are rebuilt on the new table.
    for (const QString& ix : indices)
        db.exec(withSchema(ix, schema));
}

void dropColumn(Database& db, const QString& schema, const QString& table, const QString& column)
{
    // Column names are compared without letter case, as SQLite treats identifiers. Any index that
    // covers the column, alone or with others, is dropped.
    for (const Row& ix : db.select("SELECT name FROM pragma_index_list(?, ?)", {table, schema}))
        for (const Row& c : db.select("SELECT name FROM pragma_index_info(?, ?)", {ix.text("name"), schema}))
            if (c.text("name").compare(column, Qt::CaseInsensitive) == 0)
                db.exec(QStringLiteral("DROP INDEX %1.\"%2\"").arg(schema, ix.text("name")));
    db.exec(QStringLiteral("ALTER TABLE %1.\"%2\" DROP COLUMN \"%3\"").arg(schema, table, column));
}

void makeOlder(Database& db)
{
    // Nothing is committed until tx.commit() at the very end.
    Transaction tx(db);
    db.exec("UPDATE TA_Tasa SET QT_TASA = 900 WHERE CD_TASA = 1");
    db.exec("INSERT INTO TA_Tasa (CD_TASA, QT_TASA) VALUES (3, 2000)");

    // CD_BARRA2 must be gone before the inserts below, which name only the older columns.
    dropColumn(db, "main", "TasaAdmin", "CD_BARRA2");
    db.exec("INSERT INTO TasaAdmin (nu_unidad, CD_BARRA) VALUES (1, '111')");
    db.exec("INSERT INTO TasaAdmin (nu_unidad, CD_BARRA) VALUES (2, '222')");

    db.exec("DROP TABLE MULTAS100");
    db.exec("DROP TABLE TA_PlanClase");
    dropColumn(db, "main", "Plan", "dt_adhesion");

    retypeColumn(db, "main", "UnidadAportante", "nu_Kormadel INTEGER", "nu_Kormadel SMALLINT");
    retypeColumn(db, "main", "UnidadAportante", "nu_Prov_Vem VARCHAR(5)", "nu_Prov_Vem VARCHAR(4)");
    db.exec("INSERT INTO UnidadAportante (nu_unidad, nu_Kormadel, nu_Prov_Vem, ds_Nombre) VALUES (1, 1234, 'A12', 'UNO')");
    db.exec("INSERT INTO UnidadAportante (nu_unidad, nu_Kormadel, nu_Prov_Vem, ds_Nombre) VALUES (2, NULL, '', 'DOS')");
    db.exec("INSERT INTO UnidadAportante (nu_unidad, nu_Kormadel, nu_Prov_Vem, ds_Nombre) VALUES (3, 77, NULL, 'TRES')");

    retypeColumn(db, "main", "MedioPago", "ds_pago VARCHAR(100)", "ds_pago VARCHAR(50)");
    db.exec("DELETE FROM MedioPago WHERE cd_pago = 2");

    dropColumn(db, "main", "TA_Plan", "cd_clase");
    db.exec("UPDATE TA_Plan SET ds_plan = 'VIEJO' WHERE cd_plan = 15");
    db.exec("DELETE FROM TA_Plan WHERE cd_plan = 16");

    for (const char* c : {"Nro_Cheque", "Ds_Banco", "Cd_medio_pago"})
        dropColumn(db, "pub", "Boleta", c);
    retypeColumn(db, "pub", "Boleta", "nu_Kormadel INTEGER", "nu_Kormadel SMALLINT");
    retypeColumn(db, "pub", "Boleta", "nu_Prov_Vem VARCHAR(5)", "nu_Prov_Vem VARCHAR(4)");
    db.exec("INSERT INTO Boleta (id, nu_Kormadel, nu_Prov_Vem) VALUES (10, 1234, 'A12')");
    db.exec("INSERT INTO Boleta (id, nu_Kormadel, nu_Prov_Vem) VALUES (11, NULL, ' ')");

    dropColumn(db, "pub", "BoletaPlan", "nu_Prov_Vem");
    db.exec("INSERT INTO BoletaPlan (Id_Boleta_Plan, nu_Kormadel, cd_plan, ds_plan) VALUES (5, 1234, 35, 'VIEJO')");

    // Only the spelling changes, to capitals. The declared type stays VARCHAR(5), leaving a column
    // that differs from the current one by case alone.
    retypeColumn(db, "pub", "BoletaTasa", "nu_Prov_Vem VARCHAR(5)", "NU_PROV_VEM VARCHAR(5)");
    retypeColumn(db, "pub", "BoletaTasa", "nu_Kormadel INTEGER", "nu_Kormadel SMALLINT");
    db.exec("INSERT INTO BoletaTasa (Id_Boleta_Plan, nu_Kormadel, NU_PROV_VEM) VALUES (7, 32000, 'P1')");

    // These table names come from constants and are spliced unquoted.
    db.exec(QStringLiteral("DROP TABLE main.%1").arg(Database::kTablaControl));
    db.exec(QStringLiteral("DROP TABLE pub.%1").arg(Database::kTablaControlPub));
    tx.commit();
}

// Writes one "schema|type|name|sql" line for each sqlite_master entry, followed, for tables, by
// one ';'-joined line per row, with NULL shown as "<null>". Ordering by type, name and rowid makes
// two snapshots equal only when schema and data match.
QString snapshot(Database& db)
{
    QStringList out;
    for (const QString& schema : {QStringLiteral("main"), QStringLiteral("pub")}) {
        for (const Row& t : db.select(
                 QStringLiteral("SELECT type, name, sql FROM %1.sqlite_master ORDER BY type, name").arg(schema))) {
            out << schema + "|" + t.text("type") + "|" + t.text("name") + "|" + t.text("sql");
            // Indices and other non-table entries contribute only their text line.
            if (t.text("type") != "table")
                continue;
            const QString name = t.text("name");
            // The commit tokens change with every commit: their count only.
            if (name == "Indice" || name == "VencObligNorm" || name == "sqlite_sequence" ||
                name == Database::kTablaControl || name == Database::kTablaControlPub) {
                out << QString::number(db.scalar(QStringLiteral("SELECT count(*) FROM %1.\"%2\"").arg(schema, name))
                                           ->toLongLong());
                continue;
            }
            for (const Row& r : db.select(QStringLiteral("SELECT * FROM %1.\"%2\" ORDER BY rowid").arg(schema, name))) {
                QStringList cells;
                for (int i = 0; i < r.count(); ++i)
                    cells << (r.value(i).isNull() ? QStringLiteral("<null>") : r.value(i).toString());
                out << cells.join(QLatin1Char(';'));
            }
        }
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace torven::test
