#pragma once

#include <QtGlobal>

// One compressed frame (or event) handed to the block writer.
struct BACKUP_FRAME_INFO
{
    enum Kind : quint32 { Video = 0, Audio = 1, Event = 2 };

    quint16 channel = 0;      // 0..63
    quint16 milliseconds = 0; // 0..999
    quint32 seconds = 0;
    quint32 length = 0;       // payload bytes; below 2^24
    quint32 coding = 0;       // video codec type or audio type; low 4 bits are stored
    quint16 eventBits = 0;    // stored in index entries
    quint16 gopPosition = 0;  // video: place in the group of pictures, 0 = key frame
    quint32 kind = Video;     // other values only move the block's times
    quint16 width = 0;
    quint16 height = 0;
    quint8 frameFlags = 0;    // bit 0 -> record flag bit 4, bit 1 -> record flag bit 6 (video)
    quint8 groupNumber = 0;   // not used by the writer
    quint16 spare = 0;
    quint8 audioChannels = 0;
    quint8 audioSampleType = 0;
    quint16 bitsPerSample = 0;
    quint32 sampleRate = 0;
    quint32 audioBufferSize = 0;
    const char *payload = nullptr;
};
