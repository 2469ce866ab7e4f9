/*
 * Stores the index trailer as 32 bytes at fixed offsets and loads it back; the two field lists
 * must stay in step.
 */
#include "client/media/record/BackupIndexTrailer.h"

#include "client/media/record/LittleEndian.h"

using namespace record;

void BACKUP_INDEX_TRAILER::write(char *out) const
{
    le::put32(out, 0, magic);
    le::put16(out, 4, version);
    le::put16(out, 6, tag);
    le::put32(out, 8, fileSize);
    le::put32(out, 12, count);
    le::put16(out, 16, firstMilliseconds);
    le::put16(out, 18, lastMilliseconds);
    le::put32(out, 20, firstSeconds);
    le::put32(out, 24, lastSeconds);
    // Stored as one packed word: makeLocation turns drive 2, block 5, sequence 1 into 2 + 160 +
    // 524288 = 524450.
    le::put32(out, 28, location);
}

// The defaults are all overwritten, the magic included, so isValid on the result tells whether the
// bytes carried the expected word.
BACKUP_INDEX_TRAILER BACKUP_INDEX_TRAILER::read(const char *in)
{
    BACKUP_INDEX_TRAILER t;
    t.magic = le::get32(in, 0);
    t.version = le::get16(in, 4);
    t.tag = le::get16(in, 6);
    t.fileSize = le::get32(in, 8);
    t.count = le::get32(in, 12);
    t.firstMilliseconds = le::get16(in, 16);
    t.lastMilliseconds = le::get16(in, 18);
    t.firstSeconds = le::get32(in, 20);
    t.lastSeconds = le::get32(in, 24);
    t.location = le::get32(in, 28);
    return t;
}
