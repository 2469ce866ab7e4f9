#pragma once

#include <QDeadlineTimer>

namespace settings {

// How long the login dialog keeps OK disabled after a refused password: one second after the first failure,
// doubling with each further one up to half a minute, so guessing passwords by hand or by script is slow.
class LoginThrottle
{
public:
    static constexpr int kFirstDelayMs = 1000;
    static constexpr int kMaxDelayMs = 30000;

    // The program's own: Cancel and a new dialog neither reset the count nor cut the wait short.
    static LoginThrottle &shared();

    // Counts one failure and returns the delay it earns.
    int fail();
    // A successful login starts the count again.
    void succeed();
    int failures() const { return m_failures; }
    // What is left of the delay of the last failure; 0 when it has passed.
    int remainingMs() const;

private:
    int m_failures = 0;
    QDeadlineTimer m_until{QDeadlineTimer(0)};
};

} // namespace settings
