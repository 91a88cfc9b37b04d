#include "shell/SchemaUpgrade.h"

#include <QRegularExpression>

namespace torven {

namespace {

QString q(const QString& ident)
{
    QString s = ident;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// "main"."Table"
QString qualified(const DbFace& face, const QString& table) { return face.schema() + QLatin1Char('.') + q(table); }

// The column's name as the table carries it; empty when missing.
bool isSmallInt(const QString& declaredType)
{
    return declaredType.trimmed().compare(QLatin1String("SMALLINT"), Qt::CaseInsensitive) == 0;
}

// The column must be there for the widening steps to make sense: a file
// without it is not one of ours.
QString requireColumnType(const DbFace& face, const QString& table, const QString& column)
{
    if (face.columns(table).isEmpty())
        throw DbError(QStringLiteral("No existe la tabla %1").arg(table));
    if (face.columnName(table, column).isEmpty())
        throw DbError(QStringLiteral("No existe la columna %1 de la tabla %2").arg(column, table));
    return face.columnType(table, column);
}

// Widens a text column to `size` characters when it is narrower.
void widenText(const DbFace& face, const QString& table, const QString& column, int size, bool emptyToNull)
{
    const int current = textSize(requireColumnType(face, table, column));
    if (current > 0 && current < size)
        ensancharColumna(face, table, column, QStringLiteral("VARCHAR(%1)").arg(size), emptyToNull);
}

// Turns a 16-bit registry-number column into a 32-bit one.
void widenRegistryNumber(const DbFace& face, const QString& table)
{
    const QString column = QStringLiteral("nu_Kormadel");
    if (isSmallInt(requireColumnType(face, table, column)))
        ensancharColumna(face, table, column, QStringLiteral("INTEGER"), false);
}

void addColumnIfMissing(const DbFace& face, const QString& table, const QString& column, const QString& type)
{
    if (!ExisteCampo(face, table, column))
        face.db().exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(qualified(face, table), q(column), type));
}

// Writes one fixed row of a two-column code/description table: the
// description when the code is there, else a new row.
void forceRow(const DbFace& face, const QString& table, const QString& codeCol, const QString& descCol, int code,
              const QString& desc, const QString& extraCol = {}, const QVariant& extraValue = {})
{
    Database& db = face.db();
    const QString t = qualified(face, table);
    if (db.exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(t, q(codeCol)), {code})) {
        // A row that already reads so is left unwritten: a start that finds
        // nothing to change writes nothing.
        if (!db.exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 IS ?").arg(t, q(codeCol), q(descCol)),
                       {code, desc}))
            db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(t, q(descCol), q(codeCol)), {desc, code});
    } else if (!extraCol.isEmpty() && ExisteCampo(face, table, extraCol)) {
        db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)").arg(t, q(codeCol), q(descCol), q(extraCol)),
                {code, desc, extraValue});
    } else {
        db.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(t, q(codeCol), q(descCol)), {code, desc});
    }
}

struct FineRow {
    int min, max;
    const char* kind;
    double amount;
};

}  // namespace

int textSize(const QString& declaredType)
{
    static const QRegularExpression sized(QStringLiteral(R"(^\s*(N?VARCHAR|N?CHAR|TEXT|CHARACTER)\s*\(\s*(\d+)\s*\)\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bare(QStringLiteral(R"(^\s*(N?VARCHAR|N?CHAR|CHARACTER)\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = sized.match(declaredType);
    if (m.hasMatch())
        return m.captured(2).toInt();
    if (bare.match(declaredType).hasMatch())
        return 255;
    return 0;
}

bool ExisteTabla(const DbFace& face, const QString& table)
{
    return face.tables().contains(table, Qt::CaseInsensitive);
}

bool ExisteCampo(const DbFace& face, const QString& table, const QString& column)
{
    const QStringList cols = face.columns(table);
    if (cols.isEmpty())
        throw DbError(QStringLiteral("No existe la tabla %1").arg(table));
    return cols.contains(column, Qt::CaseInsensitive);
}

void ensancharColumna(const DbFace& face, const QString& table, const QString& column, const QString& newType,
                      bool emptyToNull)
{
    Database& db = face.db();
    const QString schema = face.schema();
    const QString col = face.columnName(table, column);
    if (col.isEmpty())
        throw DbError(QStringLiteral("No existe la columna %1 de la tabla %2").arg(column, table));
    const QString temp = col + QStringLiteral("Temp");
    const QString t = qualified(face, table);

    Transaction tx(db);
    // Indices over the column would stop the drop: keep their text and make them again.
    QStringList indexSql;
    for (const Row& ix : db.select(QStringLiteral("SELECT name FROM pragma_index_list(?, ?)"), {table, schema})) {
        const QString name = ix.text(QStringLiteral("name"));
        bool covers = false;
        for (const Row& ic : db.select(QStringLiteral("SELECT name FROM pragma_index_info(?, ?)"), {name, schema}))
            covers = covers || ic.text(QStringLiteral("name")).compare(col, Qt::CaseInsensitive) == 0;
        if (!covers)
            continue;
        const auto sql = db.scalar(
            QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'index' AND name = ?").arg(schema), {name});
        if (!sql || sql->isNull())
            throw DbError(QStringLiteral("No se puede ensanchar %1.%2: índice propio de la tabla").arg(table, col));
        // The stored text names the index without its file; put the file back.
        static const QRegularExpression head(QStringLiteral(R"(^\s*(CREATE\s+(UNIQUE\s+)?INDEX\s+(IF\s+NOT\s+EXISTS\s+)?))"),
                                             QRegularExpression::CaseInsensitiveOption);
        QString text = sql->toString();
        const auto m = head.match(text);
        if (!m.hasMatch())
            throw DbError(QStringLiteral("Índice no reconocido: %1").arg(text));
        text.insert(m.capturedEnd(1), schema + QLatin1Char('.'));
        indexSql << text;
        db.exec(QStringLiteral("DROP INDEX %1.%2").arg(schema, q(name)));
    }

    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(t, q(temp), newType));
    QString copy = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %3 IS NOT NULL").arg(t, q(temp), q(col));
    if (emptyToNull)
        copy += QStringLiteral(" AND trim(%1) <> ''").arg(q(col));
    db.exec(copy);
    db.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t, q(col)));
    db.exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(t, q(temp), q(col)));
    for (const QString& sql : indexSql)
        db.exec(sql);
    tx.commit();
}

void ActualizarEsquema(const DbFace& principal, const DbFace& publico)
{
    Database& db = principal.db();
    Transaction todo(db);

    // Fee amounts: rows 1 and 2 are updated, never created; no other fee
    // exists.  Written only when a row differs, so an upgraded file is
    // left unwritten.
    const QString tasas = qualified(principal, "TA_Tasa");
    if (db.exists(QStringLiteral("SELECT 1 FROM %1 WHERE (CD_TASA = 1 AND QT_TASA IS NOT 1000) OR "
                                 "(CD_TASA = 2 AND QT_TASA IS NOT 1500) OR CD_TASA > 2")
                      .arg(tasas))) {
        db.exec(QStringLiteral("UPDATE %1 SET QT_TASA = 1000 WHERE CD_TASA = 1").arg(tasas));
        db.exec(QStringLiteral("UPDATE %1 SET QT_TASA = 1500 WHERE CD_TASA = 2").arg(tasas));
        db.exec(QStringLiteral("DELETE FROM %1 WHERE CD_TASA > 2").arg(tasas));
    }

    // Second bar-code column of the fees, holding a copy of the first.
    if (!ExisteCampo(principal, QStringLiteral("TasaAdmin"), QStringLiteral("CD_BARRA2"))) {
        Transaction tx(db);
        const QString t = qualified(principal, "TasaAdmin");
        db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN CD_BARRA2 CHAR(60)").arg(t));
        db.exec(QStringLiteral("UPDATE %1 SET CD_BARRA2 = CD_BARRA").arg(t));
        tx.commit();
    }

    // The fine by number of teaching posts; an existing table is never touched.
    if (!ExisteTabla(principal, QStringLiteral("MULTAS100"))) {
        static const FineRow rows[] = {{1, 5, "M", 500},   {6, 10, "M", 1000},  {11, 15, "M", 1500},
                                       {16, 30, "M", 2000}, {31, 999, "M", 2500}, {1, 10, "S", 2500},
                                       {11, 30, "S", 5000}, {31, 999, "S", 7500}};
        Transaction tx(db);
        const QString t = qualified(principal, "MULTAS100");
        db.exec(QStringLiteral("CREATE TABLE %1 (qt_cargos_min INTEGER, qt_cargos_max INTEGER, tp_multa VARCHAR(1), "
                               "qt DOUBLE)")
                    .arg(t));
        for (const FineRow& r : rows)
            db.exec(QStringLiteral("INSERT INTO %1 (qt_cargos_min, qt_cargos_max, tp_multa, qt) VALUES (?, ?, ?, ?)").arg(t),
                    {r.min, r.max, QString::fromLatin1(r.kind), r.amount});
        tx.commit();
    }

    // Everything that follows is applied whole or not at all.
    Transaction tx(db);

    // The tables of the commit tokens (platform/Database.h).
    db.crearTablasDeControl();

    widenText(principal, QStringLiteral("UnidadAportante"), QStringLiteral("nu_Prov_Vem"), 5, true);
    widenRegistryNumber(principal, QStringLiteral("UnidadAportante"));
    widenText(principal, QStringLiteral("MedioPago"), QStringLiteral("ds_pago"), 100, false);

    forceRow(principal, QStringLiteral("MedioPago"), QStringLiteral("cd_pago"), QStringLiteral("ds_pago"), 2,
             QStringLiteral("CHEQUE DE PAGO DIFERIDO LEY 24.452"));

    const QStringList vouchers = {QStringLiteral("Boleta"), QStringLiteral("BoletaPlan"), QStringLiteral("BoletaTasa")};
    for (const QString& t : vouchers) {
        addColumnIfMissing(publico, t, QStringLiteral("Nro_Cheque"), QStringLiteral("VARCHAR(50)"));
        addColumnIfMissing(publico, t, QStringLiteral("Ds_Banco"), QStringLiteral("VARCHAR(50)"));
        addColumnIfMissing(publico, t, QStringLiteral("Cd_medio_pago"), QStringLiteral("INTEGER"));
    }
    for (const QString& t : vouchers) {
        if (ExisteCampo(publico, t, QStringLiteral("nu_Prov_Vem")))
            widenText(publico, t, QStringLiteral("nu_Prov_Vem"), 5, true);
        else
            db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN Nu_Prov_Vem VARCHAR(5)").arg(qualified(publico, t)));
    }
    for (const QString& t : vouchers)
        widenRegistryNumber(publico, t);

    // Plans 15 and 16 keep their names; a missing row is made with the class
    // that plan codes 15 and 16 belong to.
    forceRow(principal, QStringLiteral("TA_Plan"), QStringLiteral("cd_plan"), QStringLiteral("ds_plan"), 15,
             QStringLiteral("Resolucion 9/09"), QStringLiteral("cd_clase"), 2);
    forceRow(principal, QStringLiteral("TA_Plan"), QStringLiteral("cd_plan"), QStringLiteral("ds_plan"), 16,
             QStringLiteral("Resolucion 11/09"), QStringLiteral("cd_clase"), 2);

    tx.commit();
    todo.commit();
}

}  // namespace torven
