#include "client/settings/dialogs/LoginThrottle.h"

#include <algorithm>

namespace settings {

int LoginThrottle::fail()
{
    ++m_failures;
    const int doublings = std::min(m_failures - 1, 5);
    return std::min(kFirstDelayMs << doublings, kMaxDelayMs);
}

} // namespace settings
