#pragma once
// Numbers typed and shown as text.
//
// The program works with "," as the decimal separator and "." as the
// thousands separator (the regional rule it forces at start), whatever the
// machine's own settings say: these routines never ask the locale.
//
// Two readings of a text exist:
//  - the leading numeric value: the number written by the text's first
//    characters, "." as decimal point, blanks ignored, reading stops at the
//    first character that cannot continue the number ("12,5" gives 12,
//    "3a" gives 3, "" gives 0).  Day, month and year boxes are read so.
//  - a regional number: the whole trimmed text read with "," as decimal
//    separator and "." between groups of three digits ("1.234,5").

#include <QString>
#include <QVariant>
#include <optional>

namespace torven {

// Leading numeric value of a text ("." as decimal point); 0 when the text
// does not start with a number.
double ValorNumericoInicial(const QString& s);
// The leading numeric value with its fraction dropped ("12.5" gives 12).
int EnteroInicial(const QString& s);

// The text read as a regional number; nullopt when it is not one.  A leading
// "+" or "-" is allowed; "." must separate groups of exactly three digits.
std::optional<double> LeerNumeroRegional(const QString& s);

// Trimmed text with every "," replaced by "." (typed amounts towards the
// point-decimal form).
QString ComaAPunto(const QString& s);

// 0 when the trimmed text is empty or a lone ","; otherwise the regional
// number.  The callers pass texts that their key filters allowed; a text that
// is still not a number gives 0.
double TextoADouble(const QString& s);
double TextoADouble2(const QString& s);

// 0 when the trimmed text is empty; otherwise the regional number rounded
// down to a whole number (0 when it is not a number or does not fit).
qint32 TextoALong(const QString& s);

// True when the trimmed text is not empty and reads as a regional number.
bool EsNumero(const QString& s);

// nullopt when the text is not a regional number; otherwise true when the
// number has a non-zero fraction (0,5 and -1,25 included), false for a
// whole number (0 included).
std::optional<bool> TieneDecimales(const QString& s);

// False only when the text is a regional number whose value, rounded to the
// nearest whole number (halves to the even neighbour), is 0 or less; true
// otherwise, a text that is not a number included.
bool NoEsCeroNiNegativo(const QString& s);

// True when the text is not empty and each character is a digit 0-9.
bool SoloDigitos(const QString& s);

// True when the text holds at most `enteros` digits, optionally followed by
// one "," and at most `decimales` digits; either part may be empty, so the
// empty text and ",5" are valid.  A second "," or any other character makes
// it invalid.
bool EsDecimalValido(const QString& s, int enteros, int decimales);

// The leading numeric value of `valor` ("." as decimal point; callers turn
// "," into "." first) rounded half away from zero on the decimal value to
// `decimales` places and written with "," as decimal separator, no thousands
// separator and at least one integer digit ("0" form below 1 decimal, else
// "0.00..." form).  With `exponente` (and at least one decimal) it is written
// as mantissa and exponent ("1,23E+03").  One blank goes in front when the
// written value is above 0.  "1234.5", 2 -> " 1234,50"; "-3", 2 -> "-3,00".
QString FormatearNumero(const QString& valor, int decimales, bool exponente = false);

// --- amounts as every window shows them ----------------------------------------
// The one form of a shown amount or percentage: two decimals (halves away
// from zero on the decimal value), decimal comma, no grouping, at least one
// integer digit, a negative amount keeps its sign and a zero is "0,00", never
// "-0,00" nor a blank (5000.5 -> "5000,50", 0 -> "0,00").
QString FormatoImporte(double x);
// The two cells of an amount that stay empty when there is nothing to show;
// when they show, the amount is in that one form.  Both judge the amount to
// the cent as that form rounds it.
// Empty when the amount is 0 to the cent, so exactly when it would read
// "0,00"; an amount below zero shows with its sign (the fines of a
// declaration: -50 -> "-50,00", -0.004 -> "", -0.005 -> "-0,01").
QString FormatoImporteVacioSiCero(double x);
// Empty unless the amount is above 0 to the cent (what an instalment payment
// left owed: -50 -> "", 0.004 -> "", 0.005 -> "0,01").
QString FormatoImporteVacioSiNoPositivo(double x);
// The same amount after the peso sign of the grids that print one
// ("$ 5000,50").
QString FormatoPesos(double x);
// A percentage typed as text, as the range grids show it: a number in the
// form of FormatoImporte ("25" -> "25,00"), any other text as it stands
// ("CONTADO").
QString FormatoPorcentaje(const QString& porcentaje);
// As FormatoImporte but without the integer zero below 1 (",50"): the
// "####.00" form some vouchers print.
QString FormatoImporteSinCero(double x);
// Four decimals, "." between thousands (the interest coefficient).
QString FormatoCoeficiente(double x);
// A number as its plain text, in the fewest digits that give it back, with
// the decimal comma ("12,5", "1000", "0"): the form of a box whose value
// must stay whole or as the user's own figure (the fine boxes), never of a
// shown amount.
QString TextoDeNumero(double x);
// A number's value as text to fifteen significant digits with the decimal
// comma (a workbook cell read for its value), never a shown amount.
QString NumeroConComa(double v);

// The text followed by the number written with at least four digits:
// ("A", 12) -> "A0012".
QString AgregarNumero4(const QString& texto, int numero);

// The e-mail check of the school record: not blank, holds "@" and ".", and
// neither a blank nor any of # ! $ % & / ( ) { } [ ] \ ¿ = ? + * | ¬ ; , : ¨ ^ < > ¡
bool EsEmailValido(const QString& s);

// The larger of two values; a when they are equal.
inline double MayorDe(double a, double b) { return a >= b ? a : b; }

// True when low <= x <= high (numbers, dates or texts of one kind).  The
// QVariant form answers false when a value is missing (null) or the values
// cannot be compared.
bool EntreValores(const QVariant& x, const QVariant& low, const QVariant& high);
template <typename T>
bool EntreValores(const T& x, const T& low, const T& high)
{
    return !(x < low) && !(high < x);
}

}  // namespace torven
