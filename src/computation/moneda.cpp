/*
 * Gives a currency line's values by getter name. Valor looks the name up in a table of
 * member-function pointers to the amount getters and calls the match on this line. Texto answers
 * the three text getters itself and, for any other name, formats what Valor returns.
 */
#include "computation/moneda.h"

#include <QHash>

#include "computation/Redondeo.h"

namespace torven {

double moneda::GetDevengadoInteres() const
{
    // Only the reading is rounded, and the stored value stays as set, so Valor's table entry for
    // this getter also yields the rounded figure.
    return RedondearDosDecimales(DevengadoInteres);
}

std::optional<double> moneda::Valor(const QString& getter) const
{
    using Getter = double (moneda::*)() const;
    // Built once, on the first call, and shared by every line; adding an amount getter means
    // adding its name here, or Valor and Texto return nothing for it.
    static const QHash<QString, Getter> getters = {
        {QStringLiteral("GetImporte"), &moneda::GetImporte},
        {QStringLiteral("GetDevengadoInteres"), &moneda::GetDevengadoInteres},
        {QStringLiteral("GetImporteInteres"), &moneda::GetImporteInteres},
        {QStringLiteral("GetSaldoInteres"), &moneda::GetSaldoInteres},
        {QStringLiteral("GetDevengadoPersonal"), &moneda::GetDevengadoPersonal},
        {QStringLiteral("GetImportePersonal"), &moneda::GetImportePersonal},
        {QStringLiteral("GetSaldoPersonal"), &moneda::GetSaldoPersonal},
        {QStringLiteral("GetDevengadoPatronal"), &moneda::GetDevengadoPatronal},
        {QStringLiteral("GetImportePatronal"), &moneda::GetImportePatronal},
        {QStringLiteral("GetSaldoPatronal"), &moneda::GetSaldoPatronal},
        {QStringLiteral("GetDevengadoMulta"), &moneda::GetDevengadoMulta},
        {QStringLiteral("GetImporteMulta"), &moneda::GetImporteMulta},
        {QStringLiteral("GetSaldoMulta"), &moneda::GetSaldoMulta},
        {QStringLiteral("GetMulta"), &moneda::GetMulta},
    };
    const auto it = getters.constFind(getter);
    if (it == getters.constEnd())
        return std::nullopt;
    // Calls the found getter on this object, so the result is this line's value.
    return (this->*it.value())();
}

std::optional<QString> moneda::Texto(const QString& getter) const
{
    if (getter == QLatin1String("GetDsMoneda"))
        return DsMoneda;
    if (getter == QLatin1String("GetCuenta"))
        return Cuenta;
    // The quint8 code is written as a plain decimal number.
    if (getter == QLatin1String("GetCdMoneda"))
        return QString::number(CdMoneda);
    if (const auto v = Valor(getter))
        return QString::number(*v, 'g', 15);
    return std::nullopt;
}

}  // namespace torven
