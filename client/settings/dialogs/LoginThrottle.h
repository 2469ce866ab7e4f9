#pragma once

namespace settings {

// How long the login dialog keeps OK disabled after a refused password: one second after the first failure,
// doubling with each further one up to half a minute, so guessing passwords by hand or by script is slow.
class LoginThrottle
{
public:
    static constexpr int kFirstDelayMs = 1000;
    static constexpr int kMaxDelayMs = 30000;

    // Counts one failure and returns the delay it earns.
    int fail();
    int failures() const { return m_failures; }

private:
    int m_failures = 0;
};

} // namespace settings
