/*
 * Converts index entries to and from bytes at fixed offsets, without checking the marker. The
 * 8-byte form shares its first four fields with the 16-byte one, so those offsets must stay equal.
 */
#include "client/media/record/BackupIndexEntry.h"

#include "client/media/record/LittleEndian.h"

using namespace record;

void BACKUP_INDEX_ENTRY::write(char *out) const
{
    le::put16(out, 0, marker);
    le::put8(out, 2, channel);
    le::put8(out, 3, kind);
    le::put32(out, 4, offset);
    le::put32(out, 8, seconds);
    le::put16(out, 12, milliseconds);
    le::put16(out, 14, eventBits);
}

BACKUP_INDEX_ENTRY BACKUP_INDEX_ENTRY::read(const char *in)
{
    BACKUP_INDEX_ENTRY e;
    e.marker = le::get16(in, 0);
    e.channel = le::get8(in, 2);
    e.kind = le::get8(in, 3);
    e.offset = le::get32(in, 4);
    e.seconds = le::get32(in, 8);
    e.milliseconds = le::get16(in, 12);
    e.eventBits = le::get16(in, 14);
    return e;
}

// Touches only 8 bytes; seconds, milliseconds and eventBits keep their default 0, which here means
// that no value was stored.
BACKUP_INDEX_ENTRY BACKUP_INDEX_ENTRY::readShort(const char *in)
{
    BACKUP_INDEX_ENTRY e;
    e.marker = le::get16(in, 0);
    e.channel = le::get8(in, 2);
    e.kind = le::get8(in, 3);
    e.offset = le::get32(in, 4);
    return e;
}
