#pragma once

#include "client/media/record/AviRecordingFormat.h"

#include <QByteArray>

namespace record {

// The fixed area at the start of an AVI recording: RIFF header, the hdrl list with the main header and
// the stream lists, and a JUNK chunk that pads it to 2036 bytes, so the movi list has a fixed place.
struct AviHeaderArea
{
    static constexpr int Size = 2036;
    static constexpr int MoviListAt = Size;       // "LIST", size, "movi"
    static constexpr int MoviFourccAt = Size + 8; // index offsets count from here

    quint32 fileSize = 0;
    quint32 frameRate = 30;
    quint32 width = 0;
    quint32 height = 0;
    quint32 videoChunks = 0;
    quint32 audioChunks = 0;
    quint64 audioBytes = 0;
    bool indexed = false;
    AviRecordingFormat format; // codecFlag 3: MPEG-4 ("XVID"), anything else H.264 ("x264")

    QByteArray build() const;
};

} // namespace record
