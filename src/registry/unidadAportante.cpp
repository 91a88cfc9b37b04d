/*
 * Gives the record its own address and the initial filing date. It converts two codes with range
 * checks that throw ConversionError and leave the field unchanged.
 */
#include "registry/unidadAportante.h"

#include <cmath>

namespace torven {

unidadAportante::unidadAportante()
    : domicilio_(std::make_shared<CDOMICILIO>()), fechaCaratulacion_(fechaInicial())
{
}

void unidadAportante::SetNroNivelEnseñanza(const QString& ni)
{
    bool ok = false;
    const int v = ni.trimmed().toInt(&ok);
    // The text is trimmed first, so " 12 " stores 12, while "70000" is rejected.
    if (!ok || v < -32768 || v > 32767)
        throw ConversionError(QStringLiteral("El código de nivel de enseñanza \"%1\" no es válido.").arg(ni));
    nroNivelEnsenanza_ = qint16(v);
}

void unidadAportante::SetNroClasificacion(const QVariant& Nro)
{
    bool ok = false;
    const double v = Nro.toString().trimmed().toDouble(&ok);
    if (!ok || std::isnan(v))
        throw ConversionError(QStringLiteral("La clasificación \"%1\" no es un número.").arg(Nro.toString()));
    // Halves go to the even number: 2.5 stores 2, 255.6 rounds to 256 and is rejected, and -0.4
    // rounds to -0 and stores 0.
    const double r = std::nearbyint(v);   // a whole-number conversion rounds
    if (r < 0 || r > 255)
        throw ConversionError(QStringLiteral("La clasificación %1 está fuera de rango.").arg(Nro.toString()));
    nroClasificacion_ = quint8(r);
}

}  // namespace torven
