#pragma once

#include <cstdint>

// The camera reports motion as single events; a motion event starts a motion state, further events during it
// are ignored, and the state ends at the first check more than 5 seconds after its start.
class VisionMotionState
{
public:
    static constexpr std::int64_t kHoldMs = 5000;

    // True when the event started a motion state (the window is told "motion").
    bool OnMotion(std::int64_t nowMs);
    // True when the state ended (the window is told "no motion").
    bool Check(std::int64_t nowMs);
    bool Active() const { return m_startMs != 0; }

private:
    std::int64_t m_startMs = 0;
};
