// Recorder audio blocks of every type through the converter, with a small output buffer.
#include "client/media/audio/AudioConverter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static AudioConverter conv([] { return int64_t(0); });
    if (size < 2)
        return 0;
    const int type = data[0] & 7;
    const int capacity = data[1] * 4 + 1;
    std::vector<int16_t> pcm(size_t(capacity + 1) / 2 + 1);
    // The copy makes the sanitizer see reads past the block.
    const std::vector<uint8_t> block(data + 2, data + size);
    conv.DecodeAudio(data[1] & 63, pcm.data(), capacity, block.data(), int(block.size()), type);
    return 0;
}
