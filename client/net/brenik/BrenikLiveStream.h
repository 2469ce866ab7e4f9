#pragma once

#include "client/net/FrameRing.h"
#include "client/net/brenik/BrenikSliceRepair.h"

#include <array>
#include <cstdint>

// The writer side of the live stream: puts the fragments of live-data frames together straight inside the video
// ring, the audio frames inside the audio ring, and finishes each frame before readers may see it: byte order,
// slice numbering, key-frame sequence, hundredths of its second and the header readers get.
//
// Entry layout: the frame's 40-byte stream head (lengths, hundredths, sequence and non-key count rewritten),
// then its data; the header's wDataOffset says 40.
class BrenikLiveStream
{
public:
    static constexpr int kVideoRingBytes = 0x200000;
    static constexpr int kAudioRingBytes = 0x20000;
    static constexpr int kChannels = 16;
    static constexpr int kHeadSize = 40;

    enum class Stored { Nothing, Video, Audio };

    BrenikLiveStream();
    // A stream of played frames: its own ring sizes; frame times from the recorder's date, time and hundredths.
    BrenikLiveStream(int videoBytes, int audioBytes, bool played);

    // Where the `length` data bytes of the fragment with this stream head go, or null to drop them.
    char* fragmentBuffer(const unsigned char* head, int length);
    // The fragment's data has arrived: tells whether a whole frame has been stored.
    Stored fragmentDone(const unsigned char* head);
    // Gives up a frame being assembled (stream broken off by the recorder).
    void dropPartial();

    // Empties both rings and the assembly; readers resynchronise.
    void resetRings();
    // Key-frame sequences, non-key counts, time bases and slice counters of every channel.
    void resetChannels();
    void resetSequences(int cameras);

    void setModelCode(int code) { m_modelCode = code; }
    void setPal(bool pal) { m_pal = pal; }
    void setSecondStream(bool second) { m_secondStream = second; }
    bool wordSwapped() const { return m_swapped; }

    FrameRing& videoRing() { return m_video; }
    FrameRing& audioRing() { return m_audio; }
    const FrameRing& videoRingConst() const { return m_video; }
    const FrameRing& audioRingConst() const { return m_audio; }

private:
    struct TimeBase {
        std::uint32_t timeOfDay = 0xFFFFFFFF;
        std::uint32_t baseMs = 0xFFFFFFFF;
    };
    struct Assembly {
        bool open = false;
        bool video = false;
        std::array<unsigned char, kHeadSize> head {};
        std::uint32_t declared = 0;
        std::uint32_t nextOffset = 0;
        std::uint32_t fragmentLength = 0;
        std::uint32_t fragmentOffset = 0;
    };

    Stored finishVideo(const unsigned char* lastHead);
    Stored finishAudio(const unsigned char* head);
    int hundredths(TimeBase& base, std::uint32_t timeOfDay, std::uint32_t firstMs, std::uint32_t lastMs);
    void abort();

    FrameRing m_video;
    FrameRing m_audio;
    Assembly m_open;
    BrenikSliceRepair m_repair;
    std::array<std::uint8_t, kChannels> m_sequence {};
    std::array<std::uint32_t, kChannels> m_nonKey {};
    std::array<TimeBase, kChannels> m_videoTime {};
    std::array<TimeBase, kChannels> m_audioTime {};
    int m_modelCode = 0;
    bool m_pal = false;
    bool m_secondStream = false;
    bool m_played = false;
    bool m_swapTested = false;  // once in the life of the client
    bool m_swapped = false;
};
