#pragma once

#include <array>
#include <cstdint>

// Rewrites the frame number in the H.264 slice headers of the recorders whose numbering decoders reject, per
// channel and by model code. Applied by the writer to a frame it has just stored and not yet made visible.
class BrenikSliceRepair
{
public:
    static constexpr int kChannels = 16;

    void apply(int modelCode, int channel, unsigned char* data, int size);
    void reset();

private:
    void repairSlice(int channel, unsigned char* data, int size, bool reversed);

    std::array<std::uint32_t, kChannels> m_model13 {};
    std::array<std::uint32_t, kChannels> m_other {};
};
