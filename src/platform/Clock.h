#pragma once
// The one clock of the program: every rule asks it for "today".  Tests set it.

#include <QDate>
#include <QDateTime>

namespace torven {

class Clock {
public:
    static QDate today();
    static QDateTime now();
    // Fixes "today" (and now() at noon of it) until reset().
    static void set(const QDate& d);
    static void set(const QDateTime& dt);
    static void reset();
};

}  // namespace torven
