#pragma once

#include <QtGlobal>

namespace record {

// What the AVI writer shares between its channels: the audio format of the audio streams (set by every
// written audio frame) and the codec flag of the video streams (set by every video frame).
struct AviRecordingFormat
{
    quint16 audioChannels = 1;
    quint32 sampleRate = 8000;
    quint16 bitsPerSample = 16;
    int codecFlag = 0;
};

// Where a recording's first picture lies. A live clip starts in the first whole second after it was asked
// for, on a key picture: the second it was asked in has begun without it. A backup holds its range from the
// range's first key picture on: every picture the recorder sends belongs to it.
enum class AviStart { NextWholeSecond, FirstKeyPicture };

// Sizes and free-space floors of the AVI writer.
struct AviLimits
{
    qint64 partBytes = qint64(1) << 31;         // a part is closed before it reaches this size
    qint64 minFreeAtOpen = qint64(1) << 31;     // free space needed to open a part without a time limit
    qint64 minFreeWhileRecording = 51200 * 1024; // below this the recording stops
};

} // namespace record
