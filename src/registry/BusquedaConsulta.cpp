#include "registry/BusquedaConsulta.h"

#include <QRegularExpression>

namespace torven {

namespace {

const QString kSelect = QStringLiteral(
    "SELECT u.nu_unidad, u.Nu_Kormadel, u.Nu_Prov_Vem, u.Ds_Nombre, d.ds "
    "FROM UnidadAportante AS u INNER JOIN DistritoEscolar AS d ON d.cd = u.cd_Dist_Esc ");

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
    if (!ok || !digits.match(t).hasMatch() || n > 32767)
        return {};
    return db().select(kSelect + "WHERE u.Nu_Kormadel = ? ORDER BY u.Nu_Kormadel, u.nu_unidad", {n});
}

Rows BuscarPorProvisorio(const QString& texto)
{
    QString letra;
    int numero = 0;
    if (PartirProvisorio(texto, &letra, &numero)) {
        return db().select(kSelect +
                               "WHERE upper(substr(u.Nu_Prov_Vem, 1, 1)) = ? "
                               "AND length(u.Nu_Prov_Vem) > 1 "
                               "AND substr(u.Nu_Prov_Vem, 2) NOT GLOB '*[^0-9]*' "
                               "AND CAST(substr(u.Nu_Prov_Vem, 2) AS INTEGER) = ? "
                               "ORDER BY u.Nu_Prov_Vem, u.nu_unidad",
                           {letra, numero});
    }
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    const QString clave = t.left(1).toUpper() + t.mid(1);
    return db().select(kSelect + "WHERE upper(u.Nu_Prov_Vem) = upper(?) ORDER BY u.Nu_Prov_Vem, u.nu_unidad",
                       {clave});
}

Rows BuscarPorNombre(const QString& texto)
{
    // Names are stored in upper case; LIKE ignores the case of ASCII letters
    // and the upper-cased pattern takes care of the others (Ñ, accents).
    const QString pattern = escapeLike(texto.trimmed().toUpper()) + "%";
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
