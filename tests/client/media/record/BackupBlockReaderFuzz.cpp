#include "client/media/record/BackupBlockReader.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

// Any bytes as a block file: the reader must neither crash nor read outside the record area.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    record::BackupBlockReader reader;
    if (reader.open(&buffer)) {
        for (int i = 0; i < 1000 && reader.next(); ++i) {
        }
        for (const BACKUP_INDEX_ENTRY &e : reader.entries())
            reader.recordAt(e.offset);
    }
    BACKUP_FILE_HEADER header;
    QList<BACKUP_INDEX_ENTRY> entries;
    std::optional<BACKUP_INDEX_TRAILER> trailer;
    record::BackupBlockReader::readIndexFile(&buffer, header, entries, trailer);
    return 0;
}
