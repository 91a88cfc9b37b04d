/*
 * Turns voucher data into the fixed-width decimal bar-code numbers the bank reads, and those
 * numbers into bar-code font text. Each builder appends its fields in order through digits,
 * oneDigit, amount and ddmmyy. These check a value against its width and throw VoucherError
 * through refuse before any text is returned, so a caller gets either a complete number or none.
 * schoolCodeFor supplies the school field that every builder writes right after the version.
 */
#include "voucherdata/CodigoBarra.h"

#include <cmath>

#include "platform/Database.h"
#include "platform/DecimalText.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

const QString kRefused = QStringLiteral("ERROR: No se puede generar el código de barras del comprobante.\n");

// Every refusal carries the same first line, followed by the field's name and the value that did
// not fit.
[[noreturn]] void refuse(const QString& why) { throw VoucherError(kRefused + why); }

// The first value too wide for n digits: pow10(5) is 100000, so a 5-digit field accepts 0..99999.
qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// A whole number zero-padded to exactly `width` digits.
QString digits(qint64 v, int width, const QString& what)
{
    // Both bounds are checked before padding, since rightJustified never cuts a longer text and a
    // minus sign would take a digit's place.
    if (v < 0)
        refuse(QStringLiteral("%1 (%2) no puede ser negativo.").arg(what).arg(v));
    if (v >= pow10(width))
        refuse(QStringLiteral("%1 (%2) tiene más de %3 dígitos.").arg(what).arg(v).arg(width));
    return QString::number(v).rightJustified(width, '0');
}

// A single-digit code written as its decimal text.
QString oneDigit(qint64 v, const QString& what) { return digits(v, 1, what); }

// An amount of `intDigits` integer digits and two decimals, no separator.
QString amount(double x, int intDigits, const QString& what)
{
    if (!std::isfinite(x))
        refuse(QStringLiteral("%1 no es un número.").arg(what));
    // Cents come from the rounded value, so 1234.5 in a 9+2 field gives 123450 cents, text
    // 00000123450; a small negative that rounds to 0 cents passes the sign check.
    const double r = roundHalfAway(x, 2);
    const qint64 cents = std::llround(r * 100.0);
    if (cents < 0)
        refuse(QStringLiteral("%1 (%2) es negativo.").arg(what, FormatoImporte(x)));
    // The ceiling is 10^(intDigits+2) cents: for a 7+2 field anything from 10000000.00 up is
    // refused, and the message names 9999999.99 as the maximum.
    if (cents >= pow10(intDigits + 2))
        refuse(QStringLiteral("%1 (%2) supera el máximo de %3 que admite el código de barras.")
                   .arg(what, FormatoImporte(x), FormatoImporte(static_cast<double>(pow10(intDigits + 2) - 1) / 100.0)));
    return QString::number(cents).rightJustified(intDigits + 2, '0');
}

QString ddmmyy(const QDate& d, const QString& what)
{
    // Only the last two digits of the year are written: 5 March 2007 gives 050307.
    if (!d.isValid() || d.year() < 1)
        refuse(QStringLiteral("%1 no es válida.").arg(what));
    return d.toString(QStringLiteral("ddMM")) + QString::number(d.year() % 100).rightJustified(2, '0');
}

QString firstVersionChar(int codigoVersion)
{
    // Writes only the first decimal character, so codes 1, 12 and 128 all give 1; builders that
    // use oneDigit instead refuse any code above 9.
    if (codigoVersion < 0)
        refuse(QStringLiteral("El código de versión (%1) no puede ser negativo.").arg(codigoVersion));
    return QString::number(codigoVersion).left(1);
}

QString school(const SchoolCode& s)
{
    return oneDigit(s.kind, QStringLiteral("El tipo de identificador del establecimiento"))
        + digits(s.number, 5, QStringLiteral("El número del establecimiento"));
}

}  // namespace

// A nonzero KORMADEL number wins even when a provisional number is also set; a negative one is
// returned as it is and refused later by the school field.
SchoolCode schoolCodeFor(qint64 kormadel, const QString& provisorio)
{
    // A registry number is written whole (checked against its 5 digits when
    // the number is built), never cut to a smaller integer.
    if (kormadel != 0)
        return {0, kormadel};
    // Without a KORMADEL number the trimmed provisional number decides; an empty one leaves the
    // school with no identifier.
    const QString prov = provisorio.trimmed();
    if (prov.isEmpty())
        refuse(QStringLiteral("El establecimiento no tiene número KORMADEL ni número provisorio."));
    quint8 tipo = 0;
    qint16 numero = 0;
    // A DbError from the lookup becomes a VoucherError, so windows show it with the same refusal
    // text.
    try {
        ObtenerCodigoYNumero(0, prov, tipo, numero);
    } catch (const DbError&) {
        refuse(QStringLiteral("La letra \"%1\" del número provisorio %2 no figura en la tabla de números provisorios, "
                              "o no la siguen dígitos.")
                   .arg(prov.left(1), prov));
    }
    return {tipo, numero};
}

QString CodigoBarraDDJJ(const DeclaracionBarData& d)
{
    // Fields in order take 4+1+6+1+2+2+4+11+1+1+9+6+12 = 60 digits.
    QString s = QStringLiteral("4409");
    s += firstVersionChar(d.codigoVersion);
    s += school(d.school);
    s += oneDigit(d.tipoDj, QStringLiteral("El tipo de declaración jurada"));
    s += digits(d.cdMes, 2, QStringLiteral("El código de mes"));
    // A year of 2024 is written as 24; a negative year is passed whole, so the refusal names the
    // year as given.
    s += digits(d.anio < 0 ? d.anio : d.anio % 100, 2, QStringLiteral("El año"));
    s += digits(d.cargos, 4, QStringLiteral("La cantidad de cargos docentes"));
    s += amount(d.aportePersonal, 9, QStringLiteral("El aporte personal"));
    s += d.saldoAFavor > 0 ? QStringLiteral("1") : QStringLiteral("0");
    s += oneDigit(d.medioPago, QStringLiteral("El código del medio de pago"));
    s += amount(d.importeMulta, 7, QStringLiteral("El importe de la multa"));
    s += ddmmyy(d.fechaPago, QStringLiteral("La fecha de pago"));
    // The last field is the line's total with its fine: importe 1000 and multa 50 write 1050.00 as
    // 000000105000.
    s += amount(d.importe + d.importeMulta, 10, QStringLiteral("El importe del comprobante"));
    return s;
}

namespace {

// The instalment layout after its leading "0" and version field.
QString cuotaSinVersion(const CuotaBarData& d, const QString& credito)
{
    // Produces 54 digits; callers supply the 7-digit credit field and prefix six characters to
    // reach 60.
    QString s = school(d.school);
    s += digits(d.cdPlan, 2, QStringLiteral("El código de plan"));
    s += digits(d.nuCuota, 3, QStringLiteral("El número de cuota"));
    s += amount(d.importeCuota, 8, QStringLiteral("El valor de la cuota"));
    s += amount(d.pagoInteres, 7, QStringLiteral("El interés de la cuota"));
    s += credito;
    s += oneDigit(d.medioPago, QStringLiteral("El código del medio de pago"));
    s += ddmmyy(d.fechaPago, QStringLiteral("La fecha de pago"));
    s += amount(d.importePago, 8, QStringLiteral("El importe pagado de la cuota"));
    return s;
}

}  // namespace

QString CodigoBarraCuota(const CuotaBarData& d)
{
    return QStringLiteral("04409") + firstVersionChar(d.codigoVersion) +
           cuotaSinVersion(d, QStringLiteral("0000000"));
}

QString CodigoBarraCuotaPlan(const CuotaBarData& d)
{
    if (!std::isfinite(d.importeSaf))
        refuse(QStringLiteral("El saldo a favor no es un número."));
    // Only the whole part of a positive credit is written: 1234.99 becomes 0001234; zero or a
    // negative credit writes 0000000.
    const qint64 credito = d.importeSaf > 0 ? static_cast<qint64>(std::floor(d.importeSaf)) : 0;
    return QStringLiteral("04409") + oneDigit(d.codigoVersion, QStringLiteral("El código de versión")) +
           cuotaSinVersion(d, digits(credito, 7, QStringLiteral("El saldo a favor")));
}

QString CodigoBarraChequeDiferido(const ChequeBarData& d)
{
    QString s = QStringLiteral("4409");
    s += oneDigit(d.codigoVersion, QStringLiteral("El código de versión"));
    s += school(d.school);
    s += digits(d.cdPlan, 2, QStringLiteral("El código de plan"));
    s += digits(d.nuCuota, 3, QStringLiteral("El número de cuota"));
    s += amount(d.importe, 8, QStringLiteral("El importe de la cuota"));
    // Fifteen zeros and means code 2 fill the places between the amount and the limit date,
    // keeping the number at 60 digits.
    s += QStringLiteral("00000000") + QStringLiteral("0000000") + QStringLiteral("2");
    s += ddmmyy(d.fechaLimite, QStringLiteral("La fecha límite de pago del cheque"));
    // The same amount is written twice, as 8+2 above and 10+2 here; one that fits 10+2 but not 8+2
    // is already refused at the first field.
    s += amount(d.importe, 10, QStringLiteral("El importe de la cuota"));
    return s;
}

QString CodigoBarraTasa(const TasaBarData& d)
{
    QString s = QStringLiteral("4409");
    s += oneDigit(d.codigoVersion, QStringLiteral("El código de versión"));
    s += school(d.school);
    // Twenty-four zeros fill the places between the school and the fee.
    s += QStringLiteral("00") + QStringLiteral("000") + QString(10, '0') + QString(9, '0');
    // The fee in cents, 7 digits: the same as the fee's 5+2 amount field.
    s += amount(d.tasa, 5, QStringLiteral("El importe de la tasa"));
    s += oneDigit(d.medioPago, QStringLiteral("El código del medio de pago"));
    s += ddmmyy(d.fechaPago, QStringLiteral("La fecha de pago"));
    // With the 7-digit and 8+2 fee fields the number has 59 digits; BarraNoCod adds the leading
    // zero when it is stored.
    s += amount(d.tasa, 8, QStringLiteral("El importe de la tasa"));
    return s;
}

QString CodigoBarraMulta(const MultaBarData& d)
{
    QString s = QStringLiteral("4409");
    s += oneDigit(d.codigoVersion, QStringLiteral("El código de versión"));
    s += school(d.school);
    s += oneDigit(d.tipoDj, QStringLiteral("El tipo de declaración jurada"));
    s += digits(d.cdMes, 2, QStringLiteral("El código de mes"));
    s += digits(d.anio < 0 ? d.anio : d.anio % 100, 2, QStringLiteral("El año"));
    s += digits(d.cargos, 4, QStringLiteral("La cantidad de cargos docentes"));
    s += amount(d.aportePersonal, 9, QStringLiteral("El aporte personal"));
    // The place that holds the credit flag in CodigoBarraDDJJ is always 0 here.
    s += QStringLiteral("0");
    s += oneDigit(d.medioPago, QStringLiteral("El código del medio de pago"));
    // The fine owed in cents, 9 digits: the same as a 7+2 amount field.
    s += amount(d.multaAdeudada, 7, QStringLiteral("La multa adeudada"));
    s += ddmmyy(d.fechaPago, QStringLiteral("La fecha de pago"));
    s += amount(d.importe, 10, QStringLiteral("El importe pagado de la multa"));
    return s;
}

QString BarraNoCod(const QString& number)
{
    // Shorter texts are padded on the left with zeros; the text itself is not checked for digits.
    if (number.size() > 60)
        refuse(QStringLiteral("El número (%1 dígitos) supera los 60 dígitos del comprobante.").arg(number.size()));
    return number.rightJustified(60, '0');
}

QString CodificarI2de5(const QString& text)
{
    QString ds;
    for (const QChar c : text.trimmed())
        if (c >= '0' && c <= '9')
            ds += c;
    // An odd count gets a leading zero so every digit falls into a pair: 12345 becomes 012345,
    // pairs 01, 23 and 45.
    if (ds.size() % 2 != 0)
        ds.prepend('0');
    QString out = QStringLiteral("{");
    for (int i = 0; i < ds.size(); i += 2) {
        const int v = (ds[i].unicode() - '0') * 10 + (ds[i + 1].unicode() - '0');
        // Pairs 0..89 map to codes 33..122 and 90..99 to 161..170, so pairs 01, 23 and 45 give
        // codes 34, 56 and 78.
        out += QChar(v <= 89 ? v + 33 : v + 71);
    }
    out += QStringLiteral("} ");
    return out;
}

}  // namespace torven
