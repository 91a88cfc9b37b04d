#include "shell/DataFiles.h"

#include <QFile>
#include <QTextStream>

#include "platform/Database.h"

// The delivered schema and rows are compiled in; a static library needs its
// resources registered by hand.
static void initDataResources() { Q_INIT_RESOURCE(data); }

namespace torven {

QList<QVariant> parseCsvLine(const QString& line)
{
    QList<QVariant> out;
    QString field;
    bool quoted = false;     // inside quotes
    bool wasQuoted = false;  // the current field began with a quote
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            out << ((field.isEmpty() && !wasQuoted) ? QVariant() : QVariant(field));
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    out << ((field.isEmpty() && !wasQuoted) ? QVariant() : QVariant(field));
    return out;
}

namespace {

QString readResource(const QString& path)
{
    static const bool once = (initDataResources(), true);
    (void)once;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Falta el recurso %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

QString quoteIdent(const QString& name)
{
    QString s = name;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

void loadRows(Database& db, const QString& file, const QString& table, const QString& schema)
{
    const QString text = readResource(QStringLiteral(":/data/rows/") + file);
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return;
    const QList<QVariant> header = parseCsvLine(lines.takeFirst().trimmed());
    QStringList cols, marks;
    for (const QVariant& h : header) {
        cols << quoteIdent(h.toString());
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)")
                            .arg(schema, quoteIdent(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (const QString& line : lines) {
        const QList<QVariant> values = parseCsvLine(line.trimmed());
        if (values.size() != header.size())
            throw DbError(QStringLiteral("Fila mal formada en %1: %2").arg(file, line));
        db.exec(sql, values);
    }
}

}  // namespace

void createDataFiles(Database& db, bool mainIsNew, bool publicIsNew)
{
    Transaction tx(db);
    if (mainIsNew)
        db.execScript(readResource(QStringLiteral(":/data/schema/kelmora.sql")));
    if (publicIsNew)
        db.execScript(readResource(QStringLiteral(":/data/schema/publico.sql")));
    const QStringList manifest = readResource(QStringLiteral(":/data/rows/manifest.txt")).split(QLatin1Char('\n'));
    for (const QString& raw : manifest) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(';'));
        if (parts.size() != 3)
            throw DbError(QStringLiteral("Manifiesto mal formado: %1").arg(line));
        const bool isMain = parts[2] == QLatin1String("main");
        if ((isMain && mainIsNew) || (!isMain && publicIsNew))
            loadRows(db, parts[0], parts[1], parts[2]);
    }
    tx.commit();
}

void openDataFiles(const QString& dataDir)
{
    Database::instance().open(dataDir, &createDataFiles);
}

}  // namespace torven
