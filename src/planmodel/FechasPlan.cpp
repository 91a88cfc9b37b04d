#include "planmodel/FechasPlan.h"

namespace torven::fechasplan {

int mesesEntre(const QDate& from, const QDate& to)
{
    return 12 * (to.year() - from.year()) + (to.month() - from.month());
}

QDate sinFinDeSemana(const QDate& d)
{
    switch (d.dayOfWeek()) {
    case Qt::Saturday:
        return d.addDays(-1);
    case Qt::Sunday:
        return d.addDays(-2);
    default:
        return d;
    }
}

}  // namespace torven::fechasplan
