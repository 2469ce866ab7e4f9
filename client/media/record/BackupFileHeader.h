#pragma once

#include "client/media/record/BackupFormat.h"

#include <QByteArray>

// The 72 bytes at the start of every block file and every index file.
struct BACKUP_FILE_HEADER
{
    static constexpr int Size = record::backup::FileHeaderSize;
    static constexpr int SourceIdSize = 64;

    quint32 magic = record::backup::MagicWord;
    quint16 version = record::backup::Version;
    quint16 tag = record::backup::FormatTag;
    QByteArray sourceId; // ASCII, at most 64 bytes; all files of one backup carry the same one

    bool isValid() const { return magic == record::backup::MagicWord; }
    // false when the source identifier does not fit its field.
    bool write(char *out) const;
    static BACKUP_FILE_HEADER read(const char *in);
};
