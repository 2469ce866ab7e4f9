#pragma once

#include <QtGlobal>

#include <array>
#include <atomic>

namespace app {

// Keeps pictures free of artefacts after a lost frame. Each decode target (a tile, or an E-map popup slot)
// remembers the last frame it decoded within its group of pictures; a frame that does not follow it, or that
// belongs to another group, is dropped, and so is every frame after it up to the next key frame (index 0).
// A target starts waiting for a key frame too, so a decoder never starts in the middle of a group.
// Called from the clients' threads; each word is atomic, and a race between two cameras on one target only
// drops a frame more or lets one through, never breaks the next key frame.
class FrameOrderGate
{
public:
    static constexpr int kTargets = 192;
    static constexpr int kDevices = 1024;

    FrameOrderGate() { Reset(); }

    // True when the frame may be decoded on the target.
    bool Admit(int target, quint16 device, int frameIndex, int gopId);
    // What the decoder made of an admitted frame: a failed decode waits for the next key frame.
    void Decoded(int target, int frameIndex, bool ok);
    // Every target waits for a key frame again (the shown page changed).
    void Reset();
    // Recorders whose frame numbering is not kept per group (Brenik) are not checked.
    void SetChecked(quint16 device, bool checked);

private:
    static constexpr int kWaitForKey = -1;
    std::array<std::atomic<int>, kTargets> m_lastIndex{};
    std::array<std::atomic<int>, kTargets> m_lastGop{};
    std::array<std::atomic<bool>, kDevices> m_unchecked{};
};

} // namespace app
