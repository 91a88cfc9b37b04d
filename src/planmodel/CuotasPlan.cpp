#include "planmodel/CuotasPlan.h"

#include "planmodel/FechasPlan.h"

namespace torven {

QDate VencimientoCuota(qint16 n, const QDate& base)
{
    if (n < 2 || !base.isValid())
        return base;
    const QDate mes = base.addMonths(n - 1);
    const int dia = base.day() > 9 ? 20 : 9;
    return fechasplan::sinFinDeSemana(QDate(mes.year(), mes.month(), dia));
}

}  // namespace torven
