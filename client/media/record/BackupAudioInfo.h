#pragma once

#include <QtGlobal>

// Audio format of one channel, kept in the block trailer from the channel's last audio record.
struct BACKUP_AUDIO_INFO
{
    static constexpr int Size = 16;

    quint8 channels = 0;
    quint8 sampleType = 0;     // copied unchanged from the source frame
    quint16 bitsPerSample = 0;
    quint32 sampleRate = 0;
    quint32 bufferSize = 0;    // copied unchanged from the source frame

    bool operator==(const BACKUP_AUDIO_INFO &) const = default;
};
