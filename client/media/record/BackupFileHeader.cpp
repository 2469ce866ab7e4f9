/*
 * Converts the header shared by block and index files to and from its fixed little-endian layout.
 */
#include "client/media/record/BackupFileHeader.h"

#include "client/media/record/LittleEndian.h"

#include <cstring>

using namespace record;

bool BACKUP_FILE_HEADER::write(char *out) const
{
    // Zeroed first, so a short identifier is padded with zeros and a refused one leaves an
    // all-zero buffer.
    std::memset(out, 0, Size);
    if (sourceId.size() > SourceIdSize)
        return false;
    le::put32(out, 0, magic);
    le::put16(out, 4, version);
    le::put16(out, 6, tag);
    std::memcpy(out + 8, sourceId.constData(), sourceId.size());
    return true;
}

BACKUP_FILE_HEADER BACKUP_FILE_HEADER::read(const char *in)
{
    BACKUP_FILE_HEADER h;
    h.magic = le::get32(in, 0);
    h.version = le::get16(in, 4);
    h.tag = le::get16(in, 6);
    h.sourceId = le::getAscii(in, 8, SourceIdSize);
    return h;
}
