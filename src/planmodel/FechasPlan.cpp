/*
 * Moves Saturday back one day and Sunday back two, so both land on the Friday before.
 */
#include "planmodel/FechasPlan.h"

namespace torven::fechasplan {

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
