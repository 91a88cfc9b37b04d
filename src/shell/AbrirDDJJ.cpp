/*
 * Fetches one school's DDJJ rows for a period, type and state with a single parameterized query
 * through db().
 */
#include "shell/AbrirDDJJ.h"

namespace torven {

Rows AbrirDDJJ(qint32 nuUnidad, qint16 nuAnio, quint8 cdMes, quint8 tpDj, const QString& dsEstado)
{
    // The bound values follow the placeholder order (unit, month, year, type, state), not the
    // parameter order; the narrow integers are passed as int.
    return db().select(QStringLiteral("SELECT * FROM DDJJ WHERE nu_unidad = ? AND cd_mes = ? AND nu_anio = ? "
                                      "AND tp_dj = ? AND ds_estado = ? ORDER BY dt_p, id_boleta"),
                       {nuUnidad, int(cdMes), int(nuAnio), int(tpDj), dsEstado});
}

}  // namespace torven
