#pragma once
// Bar-code numbers of the vouchers and their bar-code font text.
//
// Every voucher carries a bar code that the bank reads when the school pays.
// The number is a row of fixed-width decimal fields without separators:
//   - "4409" and the program's version code;
//   - the school: identifier kind (0 = KORMADEL number, else the kind of the
//     provisional number's letter) and school number in 5 digits;
//   - amounts as I integer digits + 2 decimals, rounded half away from zero
//     (1234.5 in a 9+2 field is 00000123450);
//   - dates as ddmmyy; codes and counts zero-padded to their width.
//
// Every field is checked against its width before the number is built: a
// negative amount, an amount, count or code too wide for its place, an
// invalid date or a school without identifier kind throws VoucherError with
// the message to show, and no number is returned (a value that overflowed
// would shift every later field and the bank would read another number).
// An amount counts as negative only when it is below zero at the cent.
//
// The builders take their fields as plain values, so the windows that issue
// vouchers gather them and the rules stay testable without a screen.

#include <QDate>
#include <QString>

#include "voucherdata/VoucherError.h"

namespace torven {

// The school as every bar-code number identifies it.
struct SchoolCode {
    int kind = 0;         // identifier kind, one digit
    qint64 number = 0;    // school number, up to 5 digits
};

// Kind and number of a school from its KORMADEL and provisional numbers:
// kind 0 and the KORMADEL number when that is not 0; otherwise the kind that
// table NumeroProvisorio gives the provisional number's first letter, and the
// digits after the letter (ObtenerCodigoYNumero).  Throws VoucherError when
// the letter has no row, no digits follow it, or the school has neither number.
SchoolCode schoolCodeFor(qint64 kormadel, const QString& provisorio);

// Number of one currency line of a monthly declaration's payment (60 digits).
struct DeclaracionBarData {
    int codigoVersion = 0;      // only its first decimal character is written
    SchoolCode school;
    int tipoDj = 0;             // 0 original, 1-9 rectifying
    int cdMes = 0;              // month code 1-22
    int anio = 0;               // year of the obligation (last two digits written)
    int cargos = 0;             // non-subsidised posts, 4 digits
    double aportePersonal = 0;  // the voucher row's qt_Ap, 9+2
    double saldoAFavor = 0;     // credit balance: flag "1" when above 0
    int medioPago = 0;          // means-of-payment code, 1 digit
    double importeMulta = 0;    // fine paid by this line, 7+2
    QDate fechaPago;
    double importe = 0;         // amount of the line without its fine; written with the fine, 10+2
};
QString CodigoBarraDDJJ(const DeclaracionBarData& d);

// Number of a moratorium instalment paid with a monthly declaration (60 digits,
// beginning with "0"; the credit field is always zeros).
struct CuotaBarData {
    int codigoVersion = 0;      // only its first decimal character is written
    SchoolCode school;          // KORMADEL number, or the digits after the provisional letter
    int cdPlan = 0;             // 2 digits
    int nuCuota = 0;            // 3 digits
    double importeCuota = 0;    // value of the instalment, 8+2
    double pagoInteres = 0;     // interest paid now, 7+2
    int medioPago = 0;          // 1 digit
    QDate fechaPago;
    double importePago = 0;     // interest plus capital paid now, 8+2
    double importeSaf = 0;      // credit balance applied (only the plan road writes it)
};
QString CodigoBarraCuota(const CuotaBarData& d);

// The same layout for an instalment paid from the plan's own payment window:
// the whole version code is written (so it must be one digit) and the credit
// field holds the integer part of the credit balance in 7 digits.
QString CodigoBarraCuotaPlan(const CuotaBarData& d);

// Number of a plan instalment paid with a post-dated cheque (60 digits):
// "4409", version (whole, one digit), school, plan (2), instalment (3), the
// amount as 8+2, fifteen zeros, means "2", the cheque's limit date ddmmyy and
// the amount again as 10+2.
struct ChequeBarData {
    int codigoVersion = 0;
    SchoolCode school;
    int cdPlan = 0;
    int nuCuota = 0;
    double importe = 0;         // the instalment, paid whole
    QDate fechaLimite;          // limit date of payment to the bank
};
QString CodigoBarraChequeDiferido(const ChequeBarData& d);

// Number of an administrative-fee voucher (59 digits; stored with a leading
// "0" in BarraNoCod).  The whole version code is written, so it must be one digit.
struct TasaBarData {
    int codigoVersion = 0;
    SchoolCode school;
    double tasa = 0;            // fee: in cents (7 digits) and as 8+2
    int medioPago = 0;
    QDate fechaPago;
};
QString CodigoBarraTasa(const TasaBarData& d);

// Number of a fines-only declaration's voucher (60 digits).  The whole
// version code is written, so it must be one digit.
struct MultaBarData {
    int codigoVersion = 0;
    SchoolCode school;
    int tipoDj = 0;             // 0 original, 1-9 rectifying
    int cdMes = 0;              // 15-17, 20-22
    int anio = 0;               // last two digits written
    int cargos = 0;             // non-subsidised posts, 4 digits
    double aportePersonal = 0;  // the voucher row's qt_Ap, 9+2
    int medioPago = 0;          // 1 digit
    double multaAdeudada = 0;   // the row's qt_dm, in cents in 9 digits
    QDate fechaPago;            // the row's Dt_P
    double importe = 0;         // the row's qt_m_ap (paid now), 10+2
};
QString CodigoBarraMulta(const MultaBarData& d);

// The number as the voucher rows store it in BarraNoCod: left-padded with
// zeros to 60 digits.  Throws VoucherError for a number longer than 60.
QString BarraNoCod(const QString& number);

// The bar-code font text of a number: "{", one character per pair of digits
// (pair v -> code v+33 for 0-89, v+71 for 90-99, i.e. U+00A1..U+00AA), "}"
// and a blank.  Blanks around and any non-digit are dropped; an odd count
// of digits gets a leading "0".  Accepts any text.
QString CodificarI2de5(const QString& text);

}  // namespace torven
