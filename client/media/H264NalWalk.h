#pragma once

#include <cstdint>

// The parser object that a client holds for the NAL walk. The walk keeps its working state to itself,
// so the object carries nothing; it exists so that callers hold one for their whole life.
struct H264Parser
{
};

// Prepares a parser object. Cannot fail.
void h264_parser_init(H264Parser *parser);

// Finds the next Annex B NAL unit in `window`: `start` is the first byte after its start code, `end` the
// first byte of the next start code (or size - 4 when there is none). Gives end - start, or 0 when the
// window holds no start code.
int h264_next_nal_unit(const std::uint8_t *window, int size, int *start, int *end);

// Walks the NAL units of `data` from its start up to the first IDR slice (nal_unit_type 5) and gives the
// offset just past that unit plus 4, rounded down to a multiple of 4; without an IDR slice, the same for
// the last unit; 0 when the buffer holds no unit. `flag` is accepted for the callers' sake and not used.
int h264_find_idr_end(H264Parser *parser, const std::uint8_t *data, int size, std::uint8_t flag = 0);
