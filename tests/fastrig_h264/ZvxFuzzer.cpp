/*
 * Feeds arbitrary bytes to the settings-file parser once for each of the model codes 12, 14 and
 * 15, then to the image's block copy, which runs only when the block sums check out.
 */
#include "fastrig_h264/H264Settings.h"
#include "fastrig_h264/SettingsFile.h"
#include "fastrig_h264/SettingsImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    for (int model : {12, 14, 15}) {
        H264Settings s(model);
        SettingsFile::Deserialize(input, s);
    }
    SettingsImage image;
    if (SettingsImage::CheckBlockSums(input))
        image.CopyBlock(input);
    return 0;
}
