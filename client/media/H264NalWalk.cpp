#include "client/media/H264NalWalk.h"

#include <QLoggingCategory>

// The walk reports every unit that runs to the end of its window, which is normal for the last unit of a
// buffer: keep that line out of the log unless asked for.
Q_LOGGING_CATEGORY(lcNalWalk, "tessar.media.nalwalk", QtInfoMsg)

namespace {

bool isStartCode3(const std::uint8_t *p, int at, int size)
{
    return at + 3 <= size && p[at] == 0 && p[at + 1] == 0 && p[at + 2] == 1;
}

bool isStartCode4(const std::uint8_t *p, int at, int size)
{
    return at + 4 <= size && p[at] == 0 && p[at + 1] == 0 && p[at + 2] == 0 && p[at + 3] == 1;
}

} // namespace

void h264_parser_init(H264Parser *)
{
}

int h264_next_nal_unit(const std::uint8_t *window, int size, int *start, int *end)
{
    *start = 0;
    *end = 0;
    if (!window || size < 4)
        return 0;

    int i = 0;
    for (;;) {
        if (isStartCode3(window, i, size))
            break;
        if (isStartCode4(window, i, size)) {
            ++i;  // on to the second zero, so that the 3-byte pattern follows
            break;
        }
        ++i;
        if (i + 4 >= size)
            return 0;
    }
    *start = i + 3;

    int p = *start;
    while (p + 3 < size) {
        if (window[p] == 0 && window[p + 1] == 0 && (window[p + 2] == 0 || window[p + 2] == 1))
            break;
        ++p;
    }
    if (p + 3 >= size) {
        qCDebug(lcNalWalk) << "Error";
        p = size - 4;
    }
    *end = p;
    return *end - *start;
}

int h264_find_idr_end(H264Parser *, const std::uint8_t *data, int size, std::uint8_t)
{
    int result = 0;
    int offset = 0;
    int remaining = size;
    while (data && remaining > 0) {
        int start = 0;
        int end = 0;
        if (h264_next_nal_unit(data + offset, remaining, &start, &end) <= 0)
            break;
        result = (offset + end + 4) & ~3;
        if ((data[offset + start] & 0x1F) == 5)
            break;
        offset += end;
        remaining -= end;
    }
    return result;
}
