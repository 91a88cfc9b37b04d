#pragma once
// The queries of the school search.  Every typed value is bound, never
// pasted into the SQL text.  Each query returns the five columns of the
// result grid: nu_unidad, Nu_Kormadel, Nu_Prov_Vem, Ds_Nombre, ds (district).

#include <QString>
#include <QVariantList>

#include "platform/Database.h"

namespace torven {

enum class TipoBusqueda { Nombre = 0, Kormadel = 1, Provisorio = 2, Distrito = 3 };

// Schools with that registry number (a whole number up to 32767), by number.
// A text that is not such a number finds nothing.
Rows BuscarPorKormadel(const QString& texto);

// Schools with that provisional number: the letter (either case) and the
// numeric value of the digits, whatever their count ("p12" finds P12 and
// P0012).  A text whose rest is not digits is compared as typed, letter upper-cased.
Rows BuscarPorProvisorio(const QString& texto);

// Schools whose name begins with the trimmed text, without regard to case;
// "%" and "_" are plain characters.  An empty text gives every school.
Rows BuscarPorNombre(const QString& texto);

// Schools of the district, by district name.
Rows BuscarPorDistrito(qint32 cdDistrito);

// Splits a provisional number into its letter (upper case) and the value of
// its digits; false when the text is not a letter followed by 1 to 4 digits.
bool PartirProvisorio(const QString& texto, QString* letra, int* numero);

// The SQL condition on the text column `columna` that holds for the stored
// provisional numbers equal to `texto`: the same letter (either case) and the
// same numeric value of the digits; a text that is not a letter and digits
// must equal the stored one whole, without regard to case.  Appends the
// values to bind to `valores`.
QString CondicionProvisorio(const QString& columna, const QString& texto, QVariantList& valores);

}  // namespace torven
