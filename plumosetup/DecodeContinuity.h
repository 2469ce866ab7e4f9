#pragma once

#include <QtGlobal>

#include <array>

// Which live frames the picture path decodes: a channel whose last decode failed waits for a key
// frame, since predicted frames without their reference only paint garbage. Channels 16 and above
// never reach a slot.
class DecodeContinuity
{
public:
    static constexpr int kChannels = 16;

    // `position` 0 is a key frame; `keyCounter` numbers the group of pictures.
    bool shouldDecode(int channel, quint8 position, quint8 keyCounter) const;
    // After a successful decode.
    void decoded(int channel, quint8 position, quint8 keyCounter);

private:
    std::array<int, kChannels> m_position {};
    std::array<int, kChannels> m_keyCounter {};
    std::array<bool, kChannels> m_started {};
};
