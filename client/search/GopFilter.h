#pragma once

#include <array>

// Keeps a channel's pictures to one GOP: a key frame starts a GOP, later frames of the same GOP pass, and a
// frame of another GOP whose key frame was never seen is dropped (its picture would decode broken).
class GopFilter
{
public:
    static constexpr int kChannels = 64;

    // True when the frame is to be decoded. frameIndex 0 is a key frame.
    bool Accept(int channel, int frameIndex, int gopId)
    {
        if (channel < 0 || channel >= kChannels)
            return false;
        int &stored = m_gopId[std::size_t(channel)];
        if (frameIndex == 0 || stored == gopId) {
            stored = gopId;
            return true;
        }
        stored = gopId;
        return false;
    }
    void Reset() { m_gopId.fill(0); }

private:
    std::array<int, kChannels> m_gopId {};
};
