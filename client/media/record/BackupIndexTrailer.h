#pragma once

#include "client/media/record/BackupFormat.h"

// The 32 bytes that close an index file (and its copy inside a finalized block).
struct BACKUP_INDEX_TRAILER
{
    static constexpr int Size = record::backup::IndexTrailerSize;

    quint32 magic = record::backup::MagicWord;
    quint16 version = record::backup::Version;
    quint16 tag = record::backup::FormatTag;
    quint32 fileSize = record::backup::FileHeaderSize; // header, entries and, once appended, this trailer
    quint32 count = 0;
    quint16 firstMilliseconds = 0;
    quint16 lastMilliseconds = 0;
    quint32 firstSeconds = 0;
    quint32 lastSeconds = 0;
    quint32 location = 0; // drive, block number and sequence counter, see makeLocation

    bool isValid() const { return magic == record::backup::MagicWord; }
    static quint32 makeLocation(int drive, int block, quint32 sequence)
    {
        return (quint32(drive) & 0x1F) | ((quint32(block) & 0x3FFF) << 5) | ((sequence & 0xFF) << 19);
    }

    void write(char *out) const;
    static BACKUP_INDEX_TRAILER read(const char *in);
};
