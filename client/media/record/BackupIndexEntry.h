#pragma once

#include "client/media/record/BackupFormat.h"

// One 16-byte entry of a block's index: a key frame's record or an event.
struct BACKUP_INDEX_ENTRY
{
    static constexpr int Size = record::backup::IndexEntrySize;
    enum Kind : quint8 { Video = 0, Event = 2 };

    quint16 marker = 0; // KeyFrameEntryMarker or EventEntryMarker
    quint8 channel = 0;
    quint8 kind = Video;
    quint32 offset = 0; // the key frame's record in the block file; 0 for an event
    quint32 seconds = 0;
    quint16 milliseconds = 0;
    quint16 eventBits = 0;

    void write(char *out) const;
    static BACKUP_INDEX_ENTRY read(const char *in);
    // The 8-byte form of trailer version 258: no time and no event bits.
    static constexpr int ShortSize = 8;
    static BACKUP_INDEX_ENTRY readShort(const char *in);
};
