#pragma once
// Fills the day, month and year boxes of a date as a user types them.

#include <QString>

namespace torven::test {

inline void fecha(QString (&f)[3], const QString& d, const QString& m, const QString& a)
{
    f[0] = d;
    f[1] = m;
    f[2] = a;
}

}  // namespace torven::test
