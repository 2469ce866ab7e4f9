#pragma once

#include <cstdint>

// The video codec code carried in every video frame header (btVideoCodec) and passed to the decoder.
enum VIDEO_CODEC_TYPE : std::uint8_t {
    VIDEO_CODEC_MPEG4 = 1,
    VIDEO_CODEC_H264 = 2,
    VIDEO_CODEC_MJPEG = 4,
    VIDEO_CODEC_H264_NO_HEADERS = 5,   // H.264 whose stream may lack parameter sets
};
