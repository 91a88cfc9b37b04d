#pragma once
// The voucher header and bar-code fields gathered from the program's own
// objects: the school (unidadAportante with its CDOMICILIO), the current
// declaration, its currency line and the moratorium instalment.  The voucher
// writers (payment detail, fines, administrative fee, plan instalments) call
// these; the rules themselves live in CodigoBarra.h and VoucherRow.h.

#include <QDate>

#include "voucherdata/CodigoBarra.h"
#include "voucherdata/VoucherRow.h"

namespace torven {

class unidadAportante;
class declaracionjurada;
class moneda;

// The school of a declaration as bar-code numbers identify it (through
// ObtenerCodigoYNumero).  Throws VoucherError when the school has no
// identifier kind: neither a KORMADEL number nor a provisional number whose
// letter is in table NumeroProvisorio followed by digits.
SchoolCode schoolCodeFor(const declaracionjurada& dec);

// The header values of a school, as its record holds them.
VoucherSchool voucherSchoolOf(const unidadAportante& u);

// The twenty header columns from a school.
void ArmarEncabezadoEscuela(VoucherRow& row, const unidadAportante& u, MailRule mail);

// The header of the plan-instalment voucher of the current declaration's
// school (ddjjActual); an empty e-mail becomes one blank.  Throws
// VoucherError when there is no current declaration.
void ArmarBoletaPlan(VoucherRow& tabla);

// The identity pair of the declaration's school on a bar code.
SchoolCode schoolCodeFor(const declaracionjurada& dec);

// Fields of the number of one currency line of a monthly declaration:
// `qtAp` is the voucher row's personal contribution, `medioPago` the code of
// the means chosen in the window.  The version is the program's.
DeclaracionBarData datosBarraDDJJ(const declaracionjurada& dec, const moneda& mon, double qtAp, int medioPago);

// Fields of the number of an administrative-fee voucher.
TasaBarData datosBarraTasa(const declaracionjurada& dec, double tasa, int medioPago, const QDate& fechaPago);

}  // namespace torven
