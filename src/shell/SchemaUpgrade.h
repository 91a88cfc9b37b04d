#pragma once
// Brings both data files to the schema and fixed rows the program expects,
// whatever older release last wrote them.  Runs at every start: each step is
// guarded by a probe of the schema or rewrites the same values, so a second
// run changes nothing.

#include <QString>

#include "platform/Database.h"

namespace torven {

// True when the file of `face` has a table of that name.  SQLite names do
// not depend on letter case, so neither does the probe.
bool ExisteTabla(const DbFace& face, const QString& table);

// True when `table` has a column of that name (letter case ignored, as
// SQLite does).  Throws DbError when the table does not exist.
bool ExisteCampo(const DbFace& face, const QString& table, const QString& column);

// The whole upgrade over the main file and the voucher file, in one
// transaction over both files (a savepoint when the caller holds one, as
// start-up does to take the version record into the same transaction), so a
// failure leaves none of it applied.  Throws DbError naming what failed.
void ActualizarEsquema(const DbFace& principal, const DbFace& publico);

// Replaces `column` of `table` by a column of declared type `newType` holding
// the same values (the new column stands last).  Rows whose value is Null, or
// with emptyToNull an empty or blank text, get Null.  Indices over the column
// are dropped and made again.  Exposed for tests.
void ensancharColumna(const DbFace& face, const QString& table, const QString& column, const QString& newType,
                      bool emptyToNull);

// Declared size of a text column ("VARCHAR(4)" -> 4, "CHAR(60)" -> 60, a
// sizeless "VARCHAR" -> 255); 0 when the type is not a sized text type.
int textSize(const QString& declaredType);

}  // namespace torven
