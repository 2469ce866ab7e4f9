#include "plumosetup/LiveContinuity.h"

void LiveContinuity::clear()
{
    m_position.fill(0);
    m_keyCounter.fill(0);
    m_lastNumber.fill(0);
}

std::optional<LiveContinuity::Taken> LiveContinuity::accept(int channel, quint8 frameSequence, quint8 currentSequence,
                                                            bool key, quint8 frameNumber)
{
    if (channel < 0 || channel >= kChannels)
        return std::nullopt;
    // Frames of an earlier request belong to a stream that has been replaced.
    if (frameSequence != currentSequence)
        clear();
    const auto c = std::size_t(channel);
    if (key) {
        m_keyCounter[c] = quint8((m_keyCounter[c] + 1) % 255);
        m_position[c] = 0;
    } else {
        m_position[c] = quint8((m_position[c] + 1) % 255);
    }
    // Frame numbers count 0..255 and wrap; the 8-bit sum wraps with them.
    if (frameNumber != quint8(m_lastNumber[c] + 1) && !key) {
        m_position[c] = 0;
        return std::nullopt;
    }
    m_lastNumber[c] = frameNumber;
    return Taken {m_keyCounter[c], m_position[c]};
}
