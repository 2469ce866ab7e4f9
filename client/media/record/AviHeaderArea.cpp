/*
 * Builds the header block of an AVI file in memory from the counts and formats in the struct. The
 * buffer starts zeroed and fields go to computed offsets, so whatever build does not set stays
 * zero. The main header comes first, then a list for each stream that has chunks, then padding.
 * streamListHead writes what both kinds of list have in common.
 */
#include "client/media/record/AviHeaderArea.h"

#include "client/media/record/LittleEndian.h"

#include <cstring>

namespace record {

namespace {

// 12 bytes of list head, 8 + 56 for strh and 8 + 40 for strf make 124; audio has an 18-byte strf,
// hence 102.
constexpr int VideoListSize = 124;
constexpr int AudioListSize = 102;

void fourcc(char *p, int off, const char *code)
{
    std::memcpy(p + off, code, 4);
}

// "LIST", size, "strl", then "strh", 56 and the stream type; returns where the stream header's data starts.
int streamListHead(char *p, int at, int listSize, const char *type)
{
    fourcc(p, at, "LIST");
    le::put32(p, at + 4, listSize - 8);
    fourcc(p, at + 8, "strl");
    fourcc(p, at + 12, "strh");
    le::put32(p, at + 16, 56);
    fourcc(p, at + 20, type);
    le::put32(p, at + 40, 1); // scale
    return at + 20;
}

} // namespace

QByteArray AviHeaderArea::build() const
{
    QByteArray area(Size, '\0');
    char *p = area.data();
    const bool hasVideo = videoChunks > 0;
    const bool hasAudio = audioChunks > 0;
    const int lists = (hasVideo ? VideoListSize : 0) + (hasAudio ? AudioListSize : 0);

    fourcc(p, 0, "RIFF");
    // The RIFF size leaves out its own 8-byte head; the check keeps a smaller fileSize from
    // wrapping around.
    le::put32(p, 4, fileSize >= 8 ? fileSize - 8 : 0);
    fourcc(p, 8, "AVI ");
    fourcc(p, 12, "LIST");
    le::put32(p, 16, 4 + 64 + lists);
    fourcc(p, 20, "hdrl");

    fourcc(p, 24, "avih");
    le::put32(p, 28, 56);
    le::put32(p, 32, frameRate ? 1000000 / frameRate : 0);
    le::put32(p, 44, indexed ? 0x810 : 0);
    le::put32(p, 48, videoChunks);
    le::put32(p, 56, quint32(hasVideo) + quint32(hasAudio));
    le::put32(p, 64, width);
    le::put32(p, 68, height);

    int at = 88;
    if (hasVideo) {
        const int h = streamListHead(p, at, VideoListSize, "vids");
        le::put32(p, h + 24, frameRate); // rate
        le::put32(p, h + 32, videoChunks);
        fourcc(p, at + 76, "strf");
        le::put32(p, at + 80, 40);
        const int f = at + 84;
        le::put32(p, f, 40);
        le::put32(p, f + 4, width);
        le::put32(p, f + 8, height);
        le::put16(p, f + 12, 1);
        le::put16(p, f + 14, 24);
        fourcc(p, f + 16, format.codecFlag == 3 ? "XVID" : "x264");
        le::put32(p, f + 20, width * height * 3);
        at += VideoListSize;
    }
    if (hasAudio) {
        // Bytes per sample over all channels: 16 bits and 1 channel give 2, so 16000 audio bytes
        // count as 8000 samples. The minimum of 1 prevents a division by zero below.
        const quint16 blockAlign = quint16(qMax(1, format.bitsPerSample * format.audioChannels / 8));
        const int h = streamListHead(p, at, AudioListSize, "auds");
        le::put32(p, h + 24, format.sampleRate); // rate: the real one, so players keep audio in time
        le::put32(p, h + 32, quint32(audioBytes / blockAlign));
        le::put32(p, h + 40, 0xFFFFFFFF); // quality
        le::put32(p, h + 44, blockAlign); // sample size
        fourcc(p, at + 76, "strf");
        le::put32(p, at + 80, 18);
        const int f = at + 84;
        le::put16(p, f, 1); // PCM
        le::put16(p, f + 2, format.audioChannels);
        le::put32(p, f + 4, format.sampleRate);
        le::put32(p, f + 8, format.sampleRate * blockAlign);
        le::put16(p, f + 12, blockAlign);
        le::put16(p, f + 14, format.bitsPerSample);
        at += AudioListSize;
    }
    fourcc(p, at, "JUNK");
    // Lists and padding add up to 1940: with both streams, lists is 226, JUNK starts at 314 and
    // its 1714 data bytes end at 2036, where the movi list begins.
    le::put32(p, at + 4, 1940 - lists);
    return area;
}

} // namespace record
