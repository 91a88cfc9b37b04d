/*
 * Answers single questions over the reference tables and the school records through the shared
 * db() connection, with every value bound as a parameter. The code look-ups read one column of the
 * first row through firstText, and the existence tests hand their query to exists.
 * ExisteRegistroPorCampos builds its SQL from table and column names that the DbFace confirms and
 * quotes, throwing DbError for an unknown name. ObtenerCodigoYNumero turns a school's registry or
 * provisional number into the kind-and-number pair, and throws rather than return a pair it could
 * not derive.
 */
#include "shell/Lookups.h"

#include <cmath>

#include "platform/ReadMemo.h"
#include "shell/CodigosMes.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

// When no row comes back the result is an empty QString, the same as a row whose column reads as
// empty text.
QString firstText(const QString& sql, const QVariant& key, const QString& column)
{
    const auto r = db().first(sql, {key});
    return r ? r->text(column) : QString();
}

// A table or column name as the file carries it, quoted for SQL; throws when
// the file has no such name.
QString checkedTable(const DbFace& base, const QString& tabla)
{
    // The name comes back as the file spells it and is wrapped in double quotes so SQL reads it as
    // one identifier; an empty answer means the file has no such table.
    if (const QString t = base.tableName(tabla); !t.isEmpty())
        return QLatin1Char('"') + t + QLatin1Char('"');
    throw DbError(QStringLiteral("No existe la tabla %1.").arg(tabla));
}

QString checkedColumn(const DbFace& base, const QString& tabla, const QString& campo)
{
    if (const QString c = base.columnName(tabla, campo); !c.isEmpty())
        return QLatin1Char('"') + c + QLatin1Char('"');
    throw DbError(QStringLiteral("No existe el campo %1 en la tabla %2.").arg(campo, tabla));
}

}  // namespace

QString DescripcionMoneda(int cd)
{
    return firstText(QStringLiteral("SELECT ds FROM moneda WHERE cd = ?"), cd, QStringLiteral("ds"));
}

QString CuentaMoneda(int cd)
{
    return firstText(QStringLiteral("SELECT ds_cuenta FROM moneda WHERE cd = ?"), cd, QStringLiteral("ds_cuenta"));
}

QString DescripcionMedioPago(int cdPago)
{
    // A grid of payments asks for the same few means row after row.
    static ReadMemo<int, QString> leidas;
    if (const QString* ds = leidas.find(cdPago))
        return *ds;
    const QString ds = firstText(QStringLiteral("SELECT ds_pago FROM MedioPago WHERE cd_pago = ?"), cdPago,
                                 QStringLiteral("ds_pago"));
    leidas.insert(cdPago, ds);
    return ds;
}

QString CodigoPostalLocalidad(qint32 coLocalidad)
{
    return firstText(QStringLiteral("SELECT Cod_Postal FROM Localidad WHERE CO_LOCALIDAD = ?"), coLocalidad,
                     QStringLiteral("Cod_Postal"));
}

QString TextoDeCampo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QString TextoDeCampo(const Row& r, const QString& columna) { return TextoDeCampo(r.value(columna)); }

bool ExisteVencimiento(int cdMes, int anio)
{
    return db().exists(QStringLiteral("SELECT 1 FROM VencObligNorm WHERE cd_mes = ? AND nu_anio = ?"), {cdMes, anio});
}

bool ExisteIndice(int dia, int cdMes, int anio)
{
    return db().exists(QStringLiteral("SELECT 1 FROM Indice WHERE cd_mes = ? AND nu_anio = ? AND nu_dia = ?"),
                       {cdMes, anio, dia});
}

bool ExisteIndiceDeTextos(const QString& dia, const QString& mes, const QString& anio)
{
    // Only the month decides validity here: a month text that LeerNumeroRegional cannot read
    // returns false before any query runs.
    const auto m = LeerNumeroRegional(mes);
    if (!m)
        return false;
    // Day and year take ValorNumericoInicial's value rounded to the nearest integer, so "15" and
    // "2024" become 15 and 2024 with no further check.
    const int d = static_cast<int>(std::nearbyint(ValorNumericoInicial(dia)));
    const int a = static_cast<int>(std::nearbyint(ValorNumericoInicial(anio)));
    // The rounded month goes through MesDeCodigo before the query, so a month code is compared as
    // its calendar month.
    return ExisteIndice(d, MesDeCodigo(static_cast<int>(std::nearbyint(*m))), a);
}

bool ExisteNroKormadel(int nroKormadel)
{
    return db().exists(QStringLiteral("SELECT 1 FROM UnidadAportante WHERE nu_Kormadel = ?"), {nroKormadel});
}

bool NroKormadelRepetido(int nroKormadel, qint32 nuUnidad)
{
    return db().exists(QStringLiteral("SELECT 1 FROM UnidadAportante WHERE nu_Kormadel = ? AND nu_unidad <> ?"),
                       {nroKormadel, nuUnidad});
}

bool ExisteNroProvisorio(const QString& nroProvisorio)
{
    return db().exists(QStringLiteral("SELECT 1 FROM UnidadAportante WHERE nu_Prov_Vem = ?"), {nroProvisorio});
}

bool NroProvVemRepetido(const QString& nroProvisorio, qint32 nuUnidad)
{
    return db().exists(QStringLiteral("SELECT 1 FROM UnidadAportante WHERE nu_Prov_Vem = ? AND nu_unidad <> ?"),
                       {nroProvisorio, nuUnidad});
}

bool EsNroKormadelEspecial(const QString& nroKormadel)
{
    static const QStringList exact = {QStringLiteral("5096"), QStringLiteral("5115"), QStringLiteral("5123"),
                                      QStringLiteral("5232"), QStringLiteral("5299")};
    // The exact list is compared as text, so "05096" or "5096 " does not match it.
    if (exact.contains(nroKormadel))
        return true;
    const double v = ValorNumericoInicial(nroKormadel);
    // The range test uses the number read from the text, both ends included: 4000 and 5010 count,
    // 5011 does not.
    return v >= 4000 && v <= 5010;
}

void ObtenerCodigoYNumero(qint32 nroKormadel, const QString& nroProvisorio, quint8& tipo, qint16& numero)
{
    // A nonzero registry number wins, and the provisional number is not read at all.
    if (nroKormadel != 0) {
        tipo = 0;
        numero = static_cast<qint16>(nroKormadel);
        return;
    }
    // The first character is the letter looked up in NumeroProvisorio, and the rest, trimmed, must
    // be digits only. For example, "A 123" gives the letter "A" and n = 123.
    const QString letra = nroProvisorio.left(1);
    const auto r = db().first(QStringLiteral("SELECT idCodigoProvis FROM NumeroProvisorio WHERE codigoProvis = ?"),
                              {letra});
    const QString digitos = nroProvisorio.mid(1).trimmed();
    bool ok = SoloDigitos(digitos);
    const int n = ok ? digitos.toInt(&ok) : 0;
    // Each failure (unknown letter, Null id, non-digit text, a value above 32767 that qint16
    // cannot hold) throws before tipo or numero is written, so the caller's variables keep their
    // old values.
    if (!r || r->isNull(QStringLiteral("idCodigoProvis")) || !ok || n > 32767)
        throw DbError(QStringLiteral("El número provisorio '%1' no es válido.").arg(nroProvisorio));
    tipo = static_cast<quint8>(r->integer(QStringLiteral("idCodigoProvis")));
    numero = static_cast<qint16>(n);
}

Rows AbrirConsulta(const QString& sql, const QVariantList& params) { return db().select(sql, params); }

qint64 EjecutarSQL(const QString& sql, const QVariantList& params) { return db().exec(sql, params); }

bool ExisteRegistro(const DbFace& base, const QString& tabla, const QString& campo, const QVariant& valor)
{
    return ExisteRegistroPorCampos(base, tabla, {campo}, {valor});
}

bool ExisteRegistroPorCampos(const DbFace& base, const QString& tabla, const QStringList& campos,
                             const QVariantList& valores)
{
    // The placeholders must pair one to one with the values, so an empty list or lists of unequal
    // length throw before any SQL is built.
    if (campos.isEmpty() || campos.size() != valores.size())
        throw DbError(QStringLiteral("Búsqueda en %1 sin campos que comparar.").arg(tabla));
    // The schema prefix is used as base.schema() gives it; only the table and column names go
    // through the checks and quoting.
    const QString prefix = base.schema() + QLatin1Char('.');
    QStringList conditions;
    for (const QString& c : campos)
        conditions << checkedColumn(base, tabla, c) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("SELECT 1 FROM ") + prefix + checkedTable(base, tabla) +
                        QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return base.db().exists(sql, valores);
}

void ActualizarEstadoDDJJ(qint64 idBoleta, const QString& estado)
{
    // The count of rows that exec returns is not looked at, so an idBoleta with no row is not
    // reported here.
    db().exec(QStringLiteral("UPDATE DDJJ SET ds_estado = ? WHERE id_boleta = ?"), {estado, idBoleta});
}

}  // namespace torven
