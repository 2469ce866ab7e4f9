// Arbitrary bytes through the video decode road: frame checks, the three decoders, scaling, snapshots,
// the parameter-set writer and the NAL walk.
//
// Input: byte 0 picks the codec type, byte 1 holds flags (bit 0 announced size, bit 1 key frame, bit 2
// bottom trim, bit 3 smooth scaling, bit 4 parameter sets, bits 5-7 channel), bytes 2-5 the announced
// width and height (little-endian), and the rest is the frame, sent twice (as given, then as a
// non-key frame) so that a decoder's state carries over.

#include "client/media/H264NalWalk.h"
#include "client/media/QCodecMgr.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QCodecMgr *mgr = [] {
        av_log_set_level(AV_LOG_QUIET);
        auto *m = new QCodecMgr(64, 48);
        m->Initialize(64, 0);
        return m;
    }();
    static std::vector<uchar> picture(64 * (48 + 5) * 3);

    if (size < 6)
        return 0;
    static const int kTypes[] = {VIDEO_CODEC_MPEG4, VIDEO_CODEC_H264, VIDEO_CODEC_MJPEG, VIDEO_CODEC_H264_NO_HEADERS,
                                 3};
    const int type = kTypes[data[0] % 5];
    const std::uint8_t flags = data[1];
    const int channel = flags >> 5;
    const bool sized = flags & 1;
    const auto announcedWidth = quint16(data[2] | (data[3] << 8));
    const auto announcedHeight = quint16(data[4] | (data[5] << 8));
    const std::uint8_t *frame = data + 6;
    const int length = int(size - 6);

    for (const bool key : {bool(flags & 2), false}) {
        quint16 w = sized ? announcedWidth : 0;
        quint16 h = sized ? announcedHeight : 0;
        mgr->DecodeVideo(channel, 1, 0, frame, 0, &w, &h, length, type, flags & 4, picture.data(), 64, 48, key,
                         flags & 8, !(flags & 16));
    }
    mgr->GetVideoSize(channel);
    mgr->GetLastFrameRGB(channel);

    H264Parser parser;
    h264_parser_init(&parser);
    const int end = h264_find_idr_end(&parser, frame, length, 0);
    if (end < 0 || end > length)
        __builtin_trap();
    return 0;
}
