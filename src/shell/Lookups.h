#pragma once
// One-question look-ups over the reference tables and the school records,
// and the few generic database helpers the windows share.  Every value goes
// to SQL as a bound parameter; database errors reach the caller as DbError.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "platform/Database.h"

namespace torven {


// --- names of codes ("" when the code has no row) ---------------------------
QString DescripcionMoneda(int cd);
QString CuentaMoneda(int cd);         // the account text printed on a voucher
QString DescripcionMedioPago(int cdPago);
QString CodigoPostalLocalidad(qint32 coLocalidad);

// A stored value as text; "" for Null.
QString TextoDeCampo(const QVariant& v);
QString TextoDeCampo(const Row& r, const QString& columna);

// --- existence tests ---------------------------------------------------------
bool ExisteVencimiento(int cdMes, int anio);
bool ExisteIndice(int dia, int cdMes, int anio);
// The index of the day, month and year typed in three boxes: the day and year
// by their leading numeric value, the month (possibly a month code) through
// its calendar month.  False when the texts are not numbers.
bool ExisteIndiceDeTextos(const QString& dia, const QString& mes, const QString& anio);

// Registry (KORMADEL) and provisional numbers of the schools.
bool ExisteNroKormadel(int nroKormadel);
// Another school (not unit nuUnidad) holds the number.
bool NroKormadelRepetido(int nroKormadel, qint32 nuUnidad);
bool ExisteNroProvisorio(const QString& nroProvisorio);
bool NroProvVemRepetido(const QString& nroProvisorio, qint32 nuUnidad);
// The transferred schools: 4000 to 5010, and exactly "5096", "5115", "5123",
// "5232" and "5299".
bool EsNroKormadelEspecial(const QString& nroKormadel);

// --- the school identity pair of the voucher bar codes -----------------------
// Kind 0 and the registry number when the school has one; otherwise the kind
// of its provisional number's letter (table NumeroProvisorio) and the digits
// after the letter.  Throws DbError when the letter is unknown or the digits
// are not a number, so that no voucher carries a wrong identity.
void ObtenerCodigoYNumero(qint32 nroKormadel, const QString& nroProvisorio, quint8& tipo, qint16& numero);

// --- generic helpers -----------------------------------------------------------
// The rows of a query of our own (values bound).
Rows AbrirConsulta(const QString& sql, const QVariantList& params = {});
// Runs a statement of our own (values bound); returns the rows affected.
qint64 EjecutarSQL(const QString& sql, const QVariantList& params = {});

// True when the table holds a row whose field equals the value.  Table and
// field must be names of that file (checked; never typed text).
bool ExisteRegistro(const DbFace& base, const QString& tabla, const QString& campo, const QVariant& valor);
// The same with several fields, all of which must match.
bool ExisteRegistroPorCampos(const DbFace& base, const QString& tabla, const QStringList& campos,
                             const QVariantList& valores);

// --- writing -----------------------------------------------------------------
// Sets the state ("I" entered, "A" confirmed) of the declaration row idBoleta.
void ActualizarEstadoDDJJ(qint64 idBoleta, const QString& estado);

}  // namespace torven
