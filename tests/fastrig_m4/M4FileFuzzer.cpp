/*
 * Feeds arbitrary bytes to the M4 settings-file reader and then, cut at line feeds, to the
 * assembly of a transfer read; results are ignored, so only a crash or a sanitizer report counts
 * as failure.
 */
#include "fastrig_common/BlockWalk.h"
#include "fastrig_m4/M4Settings.h"
#include "fastrig_m4/M4SettingsFile.h"
#include "fastrig_m4/M4TransferImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    M4Settings s(4);
    M4SettingsFile::Deserialize(input, s);
    // The read's assembly over blocks cut from the input.
    M4TransferImage image(s);
    QVector<QByteArray> blocks(image.BlockCount());
    const QList<QByteArray> lines = input.split('\n');
    // Blocks without a line stay empty and surplus lines are dropped, so short and long inputs
    // both reach the assembly.
    for (int i = 0; i < blocks.size() && i < lines.size(); ++i)
        blocks[i] = lines[i];
    image.FinishRead(blocks);
    return 0;
}
