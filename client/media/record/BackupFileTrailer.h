#pragma once

#include "client/media/record/BackupAudioInfo.h"
#include "client/media/record/BackupFormat.h"

#include <QString>
#include <array>

// The last 2788 bytes of a finalized block file; kept in memory while the block is written.
struct BACKUP_FILE_TRAILER
{
    static constexpr int Size = record::backup::FileTrailerSize;
    static constexpr int NameChars = 31;  // wide index-file names, terminator excluded
    static constexpr int PathChars = 259; // wide paths, terminator excluded
    static constexpr int NextPathField = 1196;
    static constexpr int PathFieldBytes = 520;
    static constexpr int IndexCopyOffsetField = 1724;

    quint32 magic = record::backup::MagicWord;
    quint16 version = record::backup::Version;
    quint16 tag = record::backup::FormatTag;
    quint32 endOffset = record::backup::DataStart;
    quint32 flags = 0;
    quint16 firstMilliseconds = 0;
    quint16 lastMilliseconds = 0;
    quint32 firstSeconds = 0;
    quint32 lastSeconds = 0;
    QString indexName;
    QString secondIndexName;
    QString previousPath;
    QString ownPath;
    QString nextPath;
    quint32 sequence = 0;
    quint32 dataStart = record::backup::DataStart;
    quint32 indexCopyOffset = 0;
    quint32 channelCount = 0;
    quint64 channelMask = 0; // bit c: channel c has a record or event entry in the block
    std::array<BACKUP_AUDIO_INFO, record::backup::ChannelCount> audio{};

    bool isFinalized() const { return flags & record::backup::TrailerFinalized; }
    bool hasIndexCopy() const { return flags & record::backup::TrailerIndexCopied; }
    // The test the writer applies to the end of an existing block.
    bool isValid() const
    {
        return magic == record::backup::MagicWord && endOffset >= quint32(Size) && firstSeconds != 0
            && lastSeconds != 0;
    }
    // Every name and path fits its field; write() refuses otherwise rather than cutting one.
    bool textsFit() const;

    bool write(char *out) const;
    static BACKUP_FILE_TRAILER read(const char *in);
};
