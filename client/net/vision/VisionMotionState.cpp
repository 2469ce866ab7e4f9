#include "client/net/vision/VisionMotionState.h"

bool VisionMotionState::OnMotion(std::int64_t nowMs)
{
    if (Active())
        return false;
    // A clock reading of 0 would look like "no state"; 1 ms later is as good.
    m_startMs = nowMs != 0 ? nowMs : 1;
    return true;
}

bool VisionMotionState::Check(std::int64_t nowMs)
{
    if (!Active() || nowMs - m_startMs <= kHoldMs)
        return false;
    m_startMs = 0;
    return true;
}
