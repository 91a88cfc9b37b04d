#include "planmodel/FechasPlan.h"

#include "platform/Database.h"

namespace torven::fechasplan {

QDate armarFecha(int year, int month, int day)
{
    const QDate d(year, month, day);
    return d.isValid() ? d : emptyDate();
}

int diasDelMes(int month, int year)
{
    if (month < 1 || month > 12)
        return 0;
    return QDate(year, month, 1).daysInMonth();
}

bool esFechaValida(const QDate& d)
{
    return d.isValid() && d.year() > 1900 && d.year() < 2100;
}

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
