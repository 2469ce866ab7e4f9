/*
 * Feeds arbitrary bytes to the frame parser and, when they parse, to its checksum comparison.
 */
#include "fastrig_common/TransmitFrame.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    if (const auto parsed = TransmitFrame::Parse(input))
        (void)parsed->sumMatches();
    return 0;
}
