/*
 * Builds one fixed-width address line from trimmed parts, choosing the wording by which of number,
 * half-number, floor and flat are present.
 */
#include "shell/Domicilio.h"

namespace torven {

QString FormatearDomicilio(const QString& calle, const QString& numero, bool medio, const QString& piso,
                           const QString& depto, int ancho)
{
    const QString s = calle.trimmed();
    const QString n = numero.trimmed();
    const QString p = piso.trimmed();
    const QString d = depto.trimmed();
    const QString nro = QStringLiteral(" n\u00B0 ");
    QString line;
    // With no street the result is all blanks of width ancho, whatever else is given.
    if (s.isEmpty()) {
        line.clear();
    } else if (n.isEmpty()) {
        // With no number, the floor and flat are dropped as well.
        line = s + QStringLiteral(" s/n");
    } else if (medio) {
        if (!p.isEmpty() && !d.isEmpty())
            line = s + nro + n + QStringLiteral(" 1/2 , piso ") + p + QStringLiteral(" depto. ") + d;
        else if (!p.isEmpty())
            line = s + nro + n + QStringLiteral(" 1/2 , piso ") + p;
        else if (!d.isEmpty())
            line = s + QStringLiteral("  n \u00B0  ") + n + QStringLiteral(" 1/2 depto. ") + d;
        else
            line = s + nro + n + QStringLiteral(" 1/2");
    } else {
        if (!p.isEmpty() && !d.isEmpty())
            line = s + nro + n + QStringLiteral(", piso ") + p + QStringLiteral(" depto. ") + d;
        else if (!p.isEmpty())
            line = s + nro + n + QStringLiteral(", piso ") + p;
        else if (!d.isEmpty())
            line = s + nro + n + QStringLiteral(" depto. ") + d;
        else
            line = s + nro + n;
    }
    // With truncation off, "Mitre n° 12" (11 characters) at ancho 20 gets 9 trailing blanks, and a
    // longer line is returned unshortened.
    return line.leftJustified(ancho, QLatin1Char(' '), false);
}

}  // namespace torven
