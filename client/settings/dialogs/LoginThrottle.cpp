/*
 * Keeps one failure count and deadline for the whole process.
 */
#include "client/settings/dialogs/LoginThrottle.h"

#include <algorithm>

namespace settings {

LoginThrottle &LoginThrottle::shared()
{
    static LoginThrottle throttle;
    return throttle;
}

int LoginThrottle::fail()
{
    ++m_failures;
    // The delays run 1000, 2000, 4000, 8000, 16000, then 32000 cut to 30000; limiting the
    // doublings keeps the shift from overflowing.
    const int doublings = std::min(m_failures - 1, 5);
    const int delay = std::min(kFirstDelayMs << doublings, kMaxDelayMs);
    m_until.setRemainingTime(delay);
    return delay;
}

void LoginThrottle::succeed()
{
    *this = LoginThrottle();
}

int LoginThrottle::remainingMs() const
{
    return int(std::max<qint64>(m_until.remainingTime(), 0));
}

} // namespace settings
