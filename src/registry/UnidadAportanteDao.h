#pragma once
// Loading a whole school from the database and deleting a school with
// everything that belongs to it in both data files.

#include <memory>

#include "registry/unidadAportante.h"

namespace torven {

// Two ways of loading a school into a record; they differ in the file number,
// the filing date and the telephones:
// - Declaracion: the file number is always set (Null -> empty) and the filing
//   date only when the trimmed file number is not empty (else 31/12/1899); a
//   telephone is set only when its stored number is present and not 0.
// - Simple: file number (as stored) and filing date are set only when the
//   trimmed file number is not empty; a telephone is set whenever its stored
//   number is not Null, also when it is 0.
enum class ReglasCarga { Declaracion, Simple };

// Fills `u` and its address from the school row of unit number `nroUnidad`.
// Throws DbError when the school has no row (nothing is changed then).
void CargarEnUnidad(unidadAportante& u, qint32 nroUnidad, ReglasCarga reglas);

// A new school record filled by the declaration rules.  Throws DbError when
// the school has no row.
std::shared_ptr<unidadAportante> CargarUnidadAportante(qint32 nroUnidad);

// Deletes the school with its declarations, payments, moratorium, plans,
// fees, convenio ranges and vouchers, in one transaction over both files.
// Returns false (with everything undone) when a step fails; `porque`, when
// given, then holds what failed in the user's words (DbError::text).
bool EliminarUnidadAportante(qint32 nroUnidad, QString* porque = nullptr);

}  // namespace torven
