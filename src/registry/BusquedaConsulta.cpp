/*
 * Builds and runs the school search queries. Each query puts a WHERE clause after the shared
 * SELECT, which reads the five grid columns of a unit joined with its district, and binds every
 * typed value as a parameter. A provisional number is split into letter and digits, so stored
 * spellings are compared by letter and numeric value. Names are matched as an escaped prefix with
 * LIKE. The rows are then sorted.
 */
#include "registry/BusquedaConsulta.h"

#include <QRegularExpression>

namespace torven {

namespace {

const QString kSelect = QStringLiteral(
    "SELECT u.nu_unidad, u.Nu_Kormadel, u.Nu_Prov_Vem, u.Ds_Nombre, d.ds "
    "FROM UnidadAportante AS u INNER JOIN DistritoEscolar AS d ON d.cd = u.cd_Dist_Esc ");

// Puts a backslash before each backslash, percent and underscore, so the LIKE in BuscarPorNombre
// (ESCAPE '\') reads them as plain characters; "50%_A" becomes "50\%\_A".
QString escapeLike(const QString& s)
{
    QString out;
    for (const QChar c : s) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

}  // namespace

bool PartirProvisorio(const QString& texto, QString* letra, int* numero)
{
    // The trimmed text must be exactly one ASCII letter and 1 to 4 digits; "p0012" gives letter
    // "P" and number 12, while "P12345" and "PX1" give false and leave the outputs untouched.
    static const QRegularExpression re(QStringLiteral("^([A-Za-z])([0-9]{1,4})$"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch())
        return false;
    if (letra)
        *letra = m.captured(1).toUpper();
    if (numero)
        *numero = m.captured(2).toInt();
    return true;
}

Rows BuscarPorKormadel(const QString& texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    // toInt alone would accept "+5" or "-3", which the digit pattern rejects; five digits allow
    // 99999, so the 32767 test sets the real bound.
    if (!ok || !digits.match(t).hasMatch() || n > 32767)
        return {};
    return db().select(kSelect + "WHERE u.Nu_Kormadel = ? ORDER BY u.Nu_Kormadel, u.nu_unidad", {n});
}

QString CondicionProvisorio(const QString& columna, const QString& texto, QVariantList& valores)
{
    QString letra;
    int numero = 0;
    if (PartirProvisorio(texto, &letra, &numero)) {
        valores << letra << numero;
        // First character upper-cased equals the letter, at least one more character, none of them
        // outside 0-9, and their integer value equals the number; "P12" and "p0012" both match
        // letter P, number 12. The column name is pasted into the text; only the values are bound.
        return QStringLiteral("upper(substr(%1, 1, 1)) = ? AND length(%1) > 1 "
                              "AND substr(%1, 2) NOT GLOB '*[^0-9]*' "
                              "AND CAST(substr(%1, 2) AS INTEGER) = ?")
            .arg(columna);
    }
    // Anything that is not a letter and digits is bound whole and compared after upper-casing both
    // sides.
    valores << texto;
    return QStringLiteral("upper(%1) = upper(?)").arg(columna);
}

Rows BuscarPorProvisorio(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    QVariantList valores;
    const QString condicion = CondicionProvisorio(QStringLiteral("u.Nu_Prov_Vem"), t, valores);
    return db().select(kSelect + "WHERE " + condicion + " ORDER BY u.Nu_Prov_Vem, u.nu_unidad", valores);
}

Rows BuscarPorNombre(const QString& texto)
{
    // Names are stored in upper case; LIKE ignores the case of ASCII letters
    // and the upper-cased pattern takes care of the others (Ñ, accents).
    const QString pattern = escapeLike(texto.trimmed().toUpper()) + "%";
    // An empty text leaves the pattern "%", which matches every name.
    return db().select(kSelect +
                           "WHERE u.Ds_Nombre LIKE ? ESCAPE '\\' "
                           "ORDER BY u.Ds_Nombre COLLATE NOCASE, u.nu_unidad",
                       {pattern});
}

Rows BuscarPorDistrito(qint32 cdDistrito)
{
    return db().select(kSelect + "WHERE u.cd_Dist_Esc = ? ORDER BY d.ds, u.Ds_Nombre COLLATE NOCASE, u.nu_unidad",
                       {cdDistrito});
}

}  // namespace torven
