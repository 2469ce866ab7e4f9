#pragma once

#include "client/media/audio/PcmFormat.h"

#include <QAudioFormat>

// The Qt 6 audio format that plays or captures a recorder's PCM format, and the in-place conversion
// between the two. Qt 6 knows only unsigned 8-bit and little-endian signed 16/32-bit and float samples.
struct QtPcmFormat {
    QAudioFormat qt;
    PcmConversion conversion;

    // Invalid `qt` when no Qt format can carry the PCM (unknown sample type, 24-bit, no channels...).
    static QtPcmFormat map(const PcmFormat& pcm);
    static PcmFormat fromQt(const QAudioFormat& qt);
};
