#pragma once
// The declaration rows (DDJJ) of one school, period, type and state.

#include <QString>

#include "platform/Database.h"

namespace torven {

// The DDJJ rows of unit `nuUnidad` for month code `cdMes` of year `nuAnio`,
// of type `tpDj` and state `dsEstado` ("I" entered, "A" confirmed), ordered
// by payment date and then by key.  Database errors reach the caller.
Rows AbrirDDJJ(qint32 nuUnidad, qint16 nuAnio, quint8 cdMes, quint8 tpDj, const QString& dsEstado);

}  // namespace torven
