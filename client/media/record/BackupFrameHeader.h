#pragma once

#include "client/media/record/BackupFormat.h"

// The 24 bytes in front of every video or audio payload in a block file.
struct BACKUP_FRAME_HEADER
{
    static constexpr int Size = record::backup::FrameHeaderSize;

    quint16 marker = 0;       // VideoMarker or AudioMarker
    quint8 channel = 0;       // 0..63
    quint8 flags = 0;         // bits 0-3 coding, bit 4 and bit 6 copied from the source frame
    quint32 length = 0;       // payload bytes, 24 bits
    quint8 gopPosition = 0;   // video: low byte of the place in the group of pictures, 0 = key frame
    quint16 width = 0;
    quint16 height = 0;
    quint32 seconds = 0;
    quint16 milliseconds = 0; // 10 bits
    quint32 indexRef = 0;     // 22 bits: key-frame entry (video) or newest entry (audio)
    quint32 previousOffset = 0;

    bool isVideo() const { return marker == record::backup::VideoMarker; }
    bool isAudio() const { return marker == record::backup::AudioMarker; }
    int coding() const { return flags & 0x0F; }

    void write(char *out) const;
    static BACKUP_FRAME_HEADER read(const char *in);
};
