#pragma once
// The one source of "now" for the terminal; tests fix it.

#include <QDateTime>
#include <functional>

namespace kit {

class Clock
{
public:
    static QDateTime now();
    // Replaces the source of "now"; an empty function restores the system clock.
    static void setSource(std::function<QDateTime()> source);
    // Convenience for tests: a fixed moment.
    static void fix(const QDateTime &moment);
};

} // namespace kit
