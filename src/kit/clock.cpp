/*
 * Keeps one replaceable function as the source of the current time, falling back to the system
 * clock while that function is empty.
 */
#include "kit/clock.h"

namespace kit {

static std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> s;
    return s;
}

QDateTime Clock::now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

void Clock::setSource(std::function<QDateTime()> s)
{
    source() = std::move(s);
}

void Clock::fix(const QDateTime &moment)
{
    source() = [moment] { return moment; };
}

} // namespace kit
