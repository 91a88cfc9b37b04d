/*
 * Answers today() and now() from the system clock unless set() has fixed a moment in one shared
 * static; reset() empties it so the system clock answers again.
 */
#include "platform/Clock.h"

#include <optional>

namespace torven {

namespace {
std::optional<QDateTime>& fixed()
{
    // Empty until the first set(); being a function-local static, it is built on first use.
    static std::optional<QDateTime> f;
    return f;
}
}  // namespace

QDate Clock::today() { return fixed() ? fixed()->date() : QDate::currentDate(); }
QDateTime Clock::now() { return fixed() ? *fixed() : QDateTime::currentDateTime(); }
void Clock::set(const QDate& d) { fixed() = QDateTime(d, QTime(12, 0)); }
void Clock::set(const QDateTime& dt) { fixed() = dt; }
void Clock::reset() { fixed().reset(); }

}  // namespace torven
