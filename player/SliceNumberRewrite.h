#pragma once

#include <cstdint>

// Renumbers the frame number in the first slice header of a codec-5 frame so that a decoder takes the
// frames of a group fed in reverse order. Two stream forms exist; each keeps its own per-channel counter,
// reset by key frames. Only 32-bit words lying wholly inside the payload are read or written.
namespace SliceNumberRewrite {

// Payload starting with an SEI start code, stored either with each 4-byte group reversed (restored to
// stream order on the way) or in stream order. `counter` wraps after 15.
void FirstForm(std::uint8_t *payload, int length, int &counter);
// Payload starting with the four-byte start code 00 00 00 01.
void SecondForm(std::uint8_t *payload, int length, int &counter);

} // namespace SliceNumberRewrite
