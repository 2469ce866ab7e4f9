/*
 * Converts the trailer of a block file to and from its fixed little-endian layout. write and read
 * use the same offsets field by field, so a change to one must be made in the other.
 */
#include "client/media/record/BackupFileTrailer.h"

#include "client/media/record/LittleEndian.h"

#include <cstring>

using namespace record;

namespace {
constexpr int NameBytes = 64;
// The table follows the high word of the channel mask, 1740 + 4.
constexpr int AudioTable = 1744;
} // namespace

bool BACKUP_FILE_TRAILER::textsFit() const
{
    // Sizes count UTF-16 units: 31 plus the terminator fill 64 bytes, 259 plus the terminator fill
    // 520.
    return indexName.size() <= NameChars && secondIndexName.size() <= NameChars
        && previousPath.size() <= PathChars && ownPath.size() <= PathChars && nextPath.size() <= PathChars;
}

bool BACKUP_FILE_TRAILER::write(char *out) const
{
    std::memset(out, 0, Size);
    le::put32(out, 0, magic);
    le::put16(out, 4, version);
    le::put16(out, 6, tag);
    le::put32(out, 8, endOffset);
    le::put32(out, 12, flags);
    le::put16(out, 16, firstMilliseconds);
    le::put16(out, 18, lastMilliseconds);
    le::put32(out, 20, firstSeconds);
    le::put32(out, 24, lastSeconds);
    // The text fields adjoin: 28 + 64 = 92, 92 + 64 = 156, 156 + 520 = 676, and so on to 1716.
    // With &= each field is still attempted after one has failed, and the failure is kept for the
    // return value.
    bool fit = le::putWide(out, 28, NameBytes, indexName);
    fit &= le::putWide(out, 92, NameBytes, secondIndexName);
    fit &= le::putWide(out, 156, PathFieldBytes, previousPath);
    fit &= le::putWide(out, 676, PathFieldBytes, ownPath);
    fit &= le::putWide(out, NextPathField, PathFieldBytes, nextPath);
    le::put32(out, 1716, sequence);
    le::put32(out, 1720, dataStart);
    le::put32(out, IndexCopyOffsetField, indexCopyOffset);
    le::put32(out, 1732, channelCount);
    le::put32(out, 1736, quint32(channelMask));
    // Channels 32 to 63 go here: channel 35 is bit 3 of this word.
    le::put32(out, 1740, quint32(channelMask >> 32));
    for (int c = 0; c < record::backup::ChannelCount; ++c) {
        const BACKUP_AUDIO_INFO &a = audio[c];
        const int at = AudioTable + c * BACKUP_AUDIO_INFO::Size;
        // The first four bytes of each table entry stay zero; read skips them.
        le::put8(out, at + 4, a.channels);
        le::put8(out, at + 5, a.sampleType);
        le::put16(out, at + 6, a.bitsPerSample);
        le::put32(out, at + 8, a.sampleRate);
        le::put32(out, at + 12, a.bufferSize);
    }
    return fit;
}

BACKUP_FILE_TRAILER BACKUP_FILE_TRAILER::read(const char *in)
{
    BACKUP_FILE_TRAILER t;
    t.magic = le::get32(in, 0);
    t.version = le::get16(in, 4);
    t.tag = le::get16(in, 6);
    t.endOffset = le::get32(in, 8);
    t.flags = le::get32(in, 12);
    t.firstMilliseconds = le::get16(in, 16);
    t.lastMilliseconds = le::get16(in, 18);
    t.firstSeconds = le::get32(in, 20);
    t.lastSeconds = le::get32(in, 24);
    t.indexName = le::getWide(in, 28, NameBytes);
    t.secondIndexName = le::getWide(in, 92, NameBytes);
    t.previousPath = le::getWide(in, 156, PathFieldBytes);
    t.ownPath = le::getWide(in, 676, PathFieldBytes);
    t.nextPath = le::getWide(in, NextPathField, PathFieldBytes);
    t.sequence = le::get32(in, 1716);
    t.dataStart = le::get32(in, 1720);
    t.indexCopyOffset = le::get32(in, IndexCopyOffsetField);
    t.channelCount = le::get32(in, 1732);
    // The cast comes before the shift, because shifting a 32-bit value by 32 is undefined.
    t.channelMask = le::get32(in, 1736) | (quint64(le::get32(in, 1740)) << 32);
    for (int c = 0; c < record::backup::ChannelCount; ++c) {
        BACKUP_AUDIO_INFO &a = t.audio[c];
        const int at = AudioTable + c * BACKUP_AUDIO_INFO::Size;
        a.channels = le::get8(in, at + 4);
        a.sampleType = le::get8(in, at + 5);
        a.bitsPerSample = le::get16(in, at + 6);
        a.sampleRate = le::get32(in, at + 8);
        a.bufferSize = le::get32(in, at + 12);
    }
    return t;
}
