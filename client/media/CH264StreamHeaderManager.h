#pragma once

#include <cstdint>
#include <memory>

class CH264BitStream;

// Writes a fixed Baseline-profile SPS and PPS for a picture size, as Annex B units with 4-byte start
// codes, for recorders whose H.264 key frames come without parameter sets.
class CH264StreamHeaderManager
{
public:
    CH264StreamHeaderManager();
    virtual ~CH264StreamHeaderManager();

    // Writes SPS + PPS for width x height (pixels; whole macroblocks, rounded down) into `destination`
    // when one is given, and always gives the length. Sizes below one macroblock give length 0.
    void Build(int width, int height, std::uint8_t *destination, int *length);

private:
    void WriteUe(std::uint32_t value);
    void WriteSe(std::int32_t value);
    void WriteStartCode();

    std::unique_ptr<CH264BitStream> m_bits;
};
