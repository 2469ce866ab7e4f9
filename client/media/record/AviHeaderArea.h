#pragma once

#include <QByteArray>

namespace record {

// The fixed area at the start of an AVI recording: RIFF header, the hdrl list with the main header and
// the stream lists, and a JUNK chunk that pads it to 2036 bytes, so the movi list has a fixed place.
struct AviHeaderArea
{
    static constexpr int Size = 2036;
    static constexpr int MoviListAt = Size;       // "LIST", size, "movi"
    static constexpr int MoviFourccAt = Size + 8; // index offsets count from here
    static constexpr int ChunksAt = Size + 12;

    quint32 fileSize = 0;
    quint32 frameRate = 30;
    quint32 width = 0;
    quint32 height = 0;
    quint32 videoChunks = 0;
    quint32 audioChunks = 0;
    quint64 audioBytes = 0;
    int codecFlag = 0; // 3: MPEG-4 ("XVID"), anything else H.264 ("x264")
    bool indexed = false;
    quint16 audioChannels = 1;
    quint32 sampleRate = 8000;
    quint16 bitsPerSample = 16;

    QByteArray build() const;
};

} // namespace record
