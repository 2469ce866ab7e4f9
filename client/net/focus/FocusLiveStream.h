#pragma once

#include "client/net/FrameRing.h"
#include "client/net/focus/FocusStreamProperties.h"

#include <array>
#include <cstdint>

// The writer side of the live stream: opens ring entries for media units as their heads arrive, so the media bytes
// are read straight into place, and completes each entry with the header readers get.
class FocusLiveStream
{
public:
    static constexpr int kVideoRingBytes = 0x200000;
    static constexpr int kAudioRingBytes = 0x20000;
    static constexpr int kChannels = 16;
    static constexpr int kAdpcmBlock = 168;
    static constexpr int kBackupState = 16; // the play state of a backup

    enum class Stored { Nothing, Video, Audio };

    FocusLiveStream();

    // One channel's played stream: rings of its own, the properties shared by every channel of the connection.
    FocusLiveStream(int videoBytes, int audioBytes, FocusStreamProperties* shared);
    FocusStreamProperties& properties() { return *m_props; }
    // Played frames carry the play state and speed step they were received in.
    void setPlayed(int state, int speedStep) { m_played = true; m_playState = state; m_playSpeed = speedStep; }
    void setPal(bool pal) { m_pal = pal; }

    // The ring a unit of the channel goes to (null: an unknown stream), and the time its frame will carry.
    FrameRing* ringFor(int channel, std::uint8_t unitFlags);
    std::int64_t unitMs(int channel, std::uint32_t timestamp) const;
    // Where the unit's media bytes go, or null to read them off (unknown stream, too large for its ring).
    char* open(int channel, std::uint8_t unitFlags, std::uint32_t timestamp, int length);
    // The last open found no room in its ring for a unit of a known stream (a reader a lap behind, or a unit
    // larger than the ring): a frame the recorder sent is lost.
    bool refused() const { return m_refused; }
    Stored complete();
    void reset();

    FrameRing& videoRing() { return m_video; }
    FrameRing& audioRing() { return m_audio; }

private:
    STREAM_FRAME_HEADER videoHeader(int channel, bool key);
    STREAM_FRAME_HEADER audioHeader(int channel);

    FrameRing m_video;
    FrameRing m_audio;
    FocusStreamProperties m_properties;
    FocusStreamProperties* m_props = &m_properties;
    bool m_played = false;
    int m_playState = 0;
    int m_playSpeed = 7;
    std::array<std::uint8_t, kChannels> m_gop {};
    std::array<std::uint16_t, kChannels> m_frameIndex {};
    FrameRing* m_open = nullptr;
    bool m_refused = false;
    STREAM_FRAME_HEADER m_header;
    bool m_pal = false;
};
