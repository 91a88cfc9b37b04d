#pragma once
// Month codes (cd_mes 1-22): the period of a sworn statement, of a due date
// and of an interest index.
//
//   1-12  the calendar months
//   13 14 SAC of June / of December
//   15-17 four-monthly fine periods (from 2002): calendar months 5, 9, 3
//   18 19 June / December together with its SAC
//   20 21 six-monthly fine periods (1993-2001): calendar months 7, 1
//   22    subsidised-folder fine: calendar month 3

#include <QDate>
#include <QString>

namespace torven {

// The calendar month of a code; any other value gives itself.
int MesDeCodigo(int codigo);

// The code whose due date applies: 13 and 18 give 6, 14 and 19 give 12,
// 1-12, 15-17 and 20-22 give themselves, anything else 0.
int NormalizarCodigoMes(int codigo);

// True for the codes that carry a SAC: 13, 14, 18 and 19.
bool EsCodigoSAC(int codigo);

// The name of a code (table mes); "" when it has none.
QString DescripcionMes(int codigo);
// The month code of a description of table mes ("MAYO" -> 5); 0 when none has it.
int CodigoDeMes(const QString& descripcion);

// The fines-only month codes: 15, 16, 17 (four-monthly) and 20, 21
// (six-monthly); 22 (subsidised folder) is not one of them.
bool EsCodigoMulta(int codigo);

// Whether a four- or six-monthly fine belongs to the year: 15-17 from 2002,
// 20-21 from 1993 to 2002.  A refused year of those codes shows "Ingrese
// correctamente el año de la multa" (20-21 up to 1992: no message); any
// other code answers false without a message.
bool ValidarAnioMulta(int codigo, int anio);

// Whether a subsidised-folder fine (code 22) belongs to the year: from 1996.
// Code 22 of an earlier year shows "Ingrese correctamente el año de la
// carpeta subvencionada"; any other code answers false without a message.
bool ValidarAnioCarpetaSubvencionada(int codigo, int anio);

// The error text when a fine period code does not belong to the year (15-17
// only from 2002, 20-21 only 1993-2001); "" when they agree.
QString MensajeMesAnioIncongruente(int anio, int codigo);

struct PeriodoSAC {
    qint16 codigo = 0;  // the code asked about
    qint16 mes = -1;    // 6 or 12 when the school has that confirmed June/December, else -1
};

// For a SAC code (13, 14): whether the school has the confirmed declaration
// of June or December of that year and type that the SAC belongs to.  Other
// codes answer (code, -1) without reading the database.
PeriodoSAC ResolverPeriodoSAC(qint32 nuUnidad, int codigo, int anio, int tpDj);

// The due date of the obligation of that code and year (VencObligNorm); a
// code without a row of its own takes the row of its normalised code (a SAC
// code takes June or December).  Throws DbError when neither row exists or
// the row has no date: the windows check ExisteVencimiento first.
QDate FechaVencimiento(int codigo, int anio);

}  // namespace torven
