/*
 * Admit compares a frame with what Decoded last stored for its target, so an admitted frame has to
 * be reported before the next is offered: after index 4 decodes, only 5 of the same group or a key
 * frame passes. Frames of unchecked devices skip the comparison.
 */
#include "client/app/FrameOrderGate.h"

namespace app {

bool FrameOrderGate::Admit(int target, quint16 device, int frameIndex, int gopId)
{
    if (target < 0 || target >= kTargets)
        return false;
    if (device < kDevices && m_unchecked[device].load(std::memory_order_relaxed))
        return true;
    std::atomic<int> &last = m_lastIndex[size_t(target)];
    std::atomic<int> &gop = m_lastGop[size_t(target)];
    // The last index stays untouched here; Decoded sets it to 0, or back to waiting if the key
    // frame fails.
    if (frameIndex == 0) {
        gop.store(gopId, std::memory_order_relaxed);
        return true;
    }
    // The exchange stores the new group even when the frame is refused; its later frames then
    // match, but still meet kWaitForKey.
    if (gop.exchange(gopId, std::memory_order_relaxed) != gopId) {
        last.store(kWaitForKey, std::memory_order_relaxed);
        return false;
    }
    const int previous = last.load(std::memory_order_relaxed);
    if (previous == kWaitForKey || frameIndex != previous + 1) {
        last.store(kWaitForKey, std::memory_order_relaxed);
        return false;
    }
    return true;
}

void FrameOrderGate::Decoded(int target, int frameIndex, bool ok)
{
    if (target >= 0 && target < kTargets)
        m_lastIndex[size_t(target)].store(ok ? frameIndex : kWaitForKey, std::memory_order_relaxed);
}

void FrameOrderGate::Reset()
{
    for (auto &a : m_lastIndex)
        a.store(kWaitForKey, std::memory_order_relaxed);
}

void FrameOrderGate::SetChecked(quint16 device, bool checked)
{
    if (device < kDevices)
        m_unchecked[device].store(!checked, std::memory_order_relaxed);
}

} // namespace app
