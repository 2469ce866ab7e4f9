#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>

// What the recorder tells about each channel's streams (stream property packets): the current file's start, the
// video stream's number and picture size, the audio stream's number and format. Media units name their stream by
// number; these records say whether a unit is video or audio and how to label it.
class FocusStreamProperties
{
public:
    static constexpr int kChannels = 16;

    struct Channel {
        std::int64_t fileStartMs = 0;     // the recorder's date and time of the file's start, taken as local time
        std::int64_t fileStartWallMs = 0; // the same date and time read as UTC: the recorder's own wall clock
        std::int64_t fileEndMs = 0;
        std::uint32_t fileLengthMs = 0;
        bool videoKnown = false;
        std::uint8_t videoStream = 0;
        std::uint16_t width = 0;
        std::uint16_t height = 0;
        bool audioKnown = false;
        std::uint8_t audioStream = 0;
        std::uint8_t audioType = 0;      // AUDIO_TYPE of the codec identifier
        std::uint16_t rateField = 0;     // sample rate in units of 10 Hz
        std::uint8_t bitsPerSample = 0;
        std::uint8_t channels = 0;
    };

    // Reads the property objects of a stream packet payload (channel byte, data type 0, objects). Returns false
    // when the payload is not a property list. Sets audioChanged when an audio stream property was read.
    bool read(QByteArrayView payload, bool* audioChanged = nullptr);

    const Channel& channel(int c) const { return m_channels[std::size_t(c)]; }
    void clear() { m_channels.fill(Channel {}); }

    // AUDIO_TYPE of a 16-byte codec identifier (GUID layout), 0 when unknown.
    static std::uint8_t audioTypeOf(const unsigned char* guid);

private:
    std::array<Channel, kChannels> m_channels {};
};
