#pragma once

#include "client/net/WireWriter.h"

#include <QMetaType>
#include <cstdint>

// Frame kinds of dwFrameKind.
enum : std::uint32_t {
    FRAME_KIND_LIVE_VIDEO = 10,
    FRAME_KIND_PLAY_VIDEO = 11,
    FRAME_KIND_BACKUP_VIDEO = 12,
    FRAME_KIND_LIVE_AUDIO = 20,
    FRAME_KIND_PLAY_AUDIO = 21,
    FRAME_KIND_BACKUP_AUDIO = 22,
};

// The 48-byte header in front of every compressed frame a client hands out.
// On the wire bytes 17..47 follow the video layout or the audio layout, chosen by dwFrameKind; in memory both
// field sets are present, and only the set of the frame's kind is written and read. wDataOffset belongs to both
// layouts (byte 28 for video, byte 18 for audio).
struct STREAM_FRAME_HEADER
{
    static constexpr int kWireSize = 48;

    std::uint32_t dwEntrySize = 0;
    std::uint32_t dwFrameKind = 0;
    std::uint32_t dwSeconds = 0;
    std::uint16_t wMilliseconds = 0;
    std::uint8_t btMarker = 0;
    std::uint8_t btReserved15 = 0;
    std::uint8_t btChannel = 0;

    std::uint16_t wDataOffset = 0;

    // video (kinds 10, 11, 12)
    std::uint8_t btPlayMode = 0;
    std::uint8_t btPlaySpeed = 0;
    std::uint8_t btFlags = 0;          // bit 0: PAL
    std::uint16_t wWidth = 0;
    std::uint16_t wHeight = 0;
    std::uint32_t dwDataSize = 0;
    std::uint16_t wFrameIndex = 0;
    std::uint8_t btGopID = 0;
    std::uint8_t btSequence = 0;
    std::uint8_t btFirstFrame = 0;
    std::uint8_t btVideoCodec = 0;     // VIDEO_CODEC_TYPE

    // audio (kinds 20, 21, 22)
    std::uint8_t btAudioType = 0;      // AUDIO_TYPE
    std::uint8_t btAudioChannels = 0;
    std::uint8_t btBitsPerSample = 0;
    std::uint16_t wSamplesPerSec = 0;
    std::uint8_t btASampleType = 0;
    std::uint16_t wAudioBufferSize = 0;
    std::uint16_t wBlockCount = 0;
    std::uint16_t wBlockSize = 0;
};

// True for the three audio kinds; every other kind uses the video layout.
constexpr bool IsAudioFrameKind(std::uint32_t kind)
{
    return kind == FRAME_KIND_LIVE_AUDIO || kind == FRAME_KIND_PLAY_AUDIO || kind == FRAME_KIND_BACKUP_AUDIO;
}

// Writes all 48 bytes (reserved bytes as zero).
void WriteRecord(char *out, const STREAM_FRAME_HEADER &rec, Endian order = Endian::Little);
void ReadRecord(const char *in, STREAM_FRAME_HEADER *rec, Endian order = Endian::Little);

Q_DECLARE_METATYPE(STREAM_FRAME_HEADER)
