// Arbitrary bytes as a firmware file: recognition must stay inside the file whatever its size and tags.
#include "client/logs/upgrade/FirmwareFile.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FirmwareFile::Recognise(buffer);
    return 0;
}
