/*
 * Packs a frame header into 24 bytes at fixed offsets and unpacks it again, so write and read must
 * change together. Neither checks the marker or the buffer size; the caller supplies all 24 bytes.
 */
#include "client/media/record/BackupFrameHeader.h"

#include "client/media/record/LittleEndian.h"

using namespace record;

void BACKUP_FRAME_HEADER::write(char *out) const
{
    le::put16(out, 0, marker);
    le::put8(out, 2, channel);
    le::put8(out, 3, flags);
    le::put32(out, 4, (length & backup::MaxPayload) | (quint32(gopPosition) << 24));
    le::put16(out, 8, width);
    le::put16(out, 10, height);
    le::put32(out, 12, seconds);
    // Milliseconds take the low 10 bits and the index reference the 22 above: 500 ms with entry 2
    // gives 500 + 2048 = 2548.
    le::put32(out, 16, (milliseconds & 0x3FFu) | ((indexRef & backup::NoKeyFrame) << 10));
    le::put32(out, 20, previousOffset);
}

BACKUP_FRAME_HEADER BACKUP_FRAME_HEADER::read(const char *in)
{
    BACKUP_FRAME_HEADER h;
    h.marker = le::get16(in, 0);
    h.channel = le::get8(in, 2);
    h.flags = le::get8(in, 3);
    const quint32 lengthWord = le::get32(in, 4);
    h.length = lengthWord & backup::MaxPayload;
    h.gopPosition = quint8(lengthWord >> 24);
    h.width = le::get16(in, 8);
    h.height = le::get16(in, 10);
    h.seconds = le::get32(in, 12);
    const quint32 timeWord = le::get32(in, 16);
    h.milliseconds = quint16(timeWord & 0x3FF);
    h.indexRef = timeWord >> 10;
    h.previousOffset = le::get32(in, 20);
    return h;
}
