/*
 * Builds a voucher row as an ordered list of column-value pairs and writes it with one
 * parameterised INSERT; the header builder fills the school columns into such a row before the
 * writers add their own. Column names match without regard to case in every lookup, and insertInto
 * checks the table and each column against the voucher file before anything is written.
 */
#include "voucherdata/VoucherRow.h"

#include "platform/Database.h"

namespace torven {

void VoucherRow::set(const QString& column, const QVariant& value)
{
    // Linear search: setting nu_kormadel after nu_Kormadel replaces the value but keeps the first
    // spelling, which is the one insertInto writes.
    for (auto& c : cols_)
        if (c.first.compare(column, Qt::CaseInsensitive) == 0) {
            c.second = value;
            return;
        }
    cols_.emplace_back(column, value);
}

bool VoucherRow::has(const QString& column) const
{
    for (const auto& c : cols_)
        if (c.first.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariant VoucherRow::value(const QString& column) const
{
    for (const auto& c : cols_)
        if (c.first.compare(column, Qt::CaseInsensitive) == 0)
            return c.second;
    return {};
}

qint64 VoucherRow::insertInto(const QString& table) const
{
    // The table name that dbPublico gives back, empty when the voucher file has no such table, is
    // the one placed in the SQL.
    const DbFace pub = dbPublico();
    const QString tableName = pub.tableName(table);
    if (tableName.isEmpty())
        throw DbError(QStringLiteral("La tabla %1 no existe en el archivo de comprobantes.").arg(table));
    const QStringList known = pub.columns(tableName);
    QStringList names, marks;
    QVariantList values;
    // One unknown column aborts the insert before any SQL runs, so no partial row is written.
    for (const auto& [col, val] : cols_) {
        if (!known.contains(col, Qt::CaseInsensitive))
            throw DbError(QStringLiteral("La columna %1 no existe en la tabla %2.").arg(col, tableName));
        names << col;
        marks << QStringLiteral("?");
        values << val;
    }
    if (names.isEmpty())
        throw DbError(QStringLiteral("El comprobante no tiene datos para grabar."));
    // Values are bound to ? marks in the order they were set, so an apostrophe in a school name
    // needs no quoting.
    return db().insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(tableName, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       values);
}

void ArmarEncabezadoEscuela(VoucherRow& row, const VoucherSchool& s, MailRule mail)
{
    row.set(QStringLiteral("ds_Nombre"), s.nombre);
    // With BlankWhenEmpty a mail of only spaces is also written as one blank; AsStored writes it
    // untouched.
    row.set(QStringLiteral("Mail"),
            mail == MailRule::BlankWhenEmpty && s.mail.trimmed().isEmpty() ? QStringLiteral(" ") : s.mail);
    row.set(QStringLiteral("nu_Kormadel"), s.nroKormadel);
    row.set(QStringLiteral("nu_Prov_Vem"), s.nroProvisorio);
    row.set(QStringLiteral("ds_Niv_Ens"), s.nivelEnsenanza);
    row.set(QStringLiteral("nu_Expediente"), s.nroExpediente);
    row.set(QStringLiteral("dt_Caratulacion"), dbDate(s.fechaCaratulacion));
    row.set(QStringLiteral("ds_Dist_Esc"), s.distrito);
    row.set(QStringLiteral("ds_Calle"), s.calle);
    row.set(QStringLiteral("nu_Numero"), s.numero);
    row.set(QStringLiteral("ds_Entre1"), s.entre1);
    row.set(QStringLiteral("ds_Entre2"), s.entre2);
    row.set(QStringLiteral("ds_Localidad"), s.localidad);
    row.set(QStringLiteral("ds_Postal"), s.postal);
    row.set(QStringLiteral("ds_Partido"), s.partido);
    row.set(QStringLiteral("cd_Area1"), s.area1);
    row.set(QStringLiteral("nu_Numero_Tel1"), s.telefono1);
    row.set(QStringLiteral("sn_fax"), dbBool(s.fax1));
    row.set(QStringLiteral("Sn_Medio"), s.medio ? QStringLiteral(" 1/2") : QStringLiteral(" "));
    row.set(QStringLiteral("ds_clasificacion"), s.clasificacion);
}

void ArmarBoletaPlan(VoucherRow& tabla, const VoucherSchool& school)
{
    ArmarEncabezadoEscuela(tabla, school, MailRule::BlankWhenEmpty);
}

}  // namespace torven
