/*
 * Remembers for each channel the last frame that decoded. shouldDecode changes nothing, so after a
 * failed decode, with no decoded() call, the following predicted frames are refused until position
 * 0 comes.
 */
#include "plumosetup/DecodeContinuity.h"

bool DecodeContinuity::shouldDecode(int channel, quint8 position, quint8 keyCounter) const
{
    if (channel < 0 || channel >= kChannels)
        return false;
    const auto c = std::size_t(channel);
    // After position 4 of group 7, position 5 of group 7 passes; position 6, or position 5 of
    // group 8, does not.
    if (m_started[c] && position == m_position[c] + 1)
        return keyCounter == m_keyCounter[c];
    return position == 0;
}

void DecodeContinuity::decoded(int channel, quint8 position, quint8 keyCounter)
{
    if (channel < 0 || channel >= kChannels)
        return;
    const auto c = std::size_t(channel);
    m_position[c] = position;
    m_keyCounter[c] = keyCounter;
    m_started[c] = true;
}
