#pragma once

#include <QtGlobal>

#include <array>
#include <optional>

// Decides which live frames reach the decoder: after a lost frame a channel waits for its next key
// frame, since a predicted frame without its reference only paints garbage.
class LiveContinuity
{
public:
    static constexpr int kChannels = 32;

    struct Taken {
        quint8 keyCounter = 0;
        quint8 position = 0; // place in the group of pictures, 0 for the key frame
    };

    // `frameSequence` is the request sequence the frame answers, `currentSequence` the client's.
    // Nothing for a dropped frame or a channel outside the tables.
    std::optional<Taken> accept(int channel, quint8 frameSequence, quint8 currentSequence, bool key,
                                quint8 frameNumber);
    void clear();

private:
    std::array<quint8, kChannels> m_position {};
    std::array<quint8, kChannels> m_keyCounter {};
    std::array<quint8, kChannels> m_lastNumber {};
};
