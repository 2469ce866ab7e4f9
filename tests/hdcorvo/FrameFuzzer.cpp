// Feeds arbitrary bytes to the link's frame reader and every event payload reader.
#include "hdcorvo/app/DeviceEventData.h"
#include "hdcorvo/net/NetFrameReader.h"

#include <cstddef>
#include <cstdint>

// Splits the input over two appends, so that a frame can arrive in pieces, and gives each complete
// frame's payload to the readers whatever the frame's code says.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    NetFrameReader reader;
    reader.append(bytes.left(bytes.size() / 2));
    reader.append(bytes.mid(bytes.size() / 2));
    NetFrameReader::Frame frame;
    while (reader.next(&frame) == NetFrameReader::Result::Frame) {
        DeviceEventData::loginResult(frame.payload);
        DeviceEventData::dvrInfo(frame.payload);
        DeviceEventData::nameList(frame.payload);
        DeviceEventData::storageBlock(frame.payload);
        DeviceEventData::presentChannels(frame.payload, frame.code % 20);
        DeviceEventData::liveFrame(frame.payload);
    }
    // Input without a single complete frame still reaches these two readers, because they get the
    // raw bytes here.
    DeviceEventData::nameList(bytes);
    DeviceEventData::storageBlock(bytes);
    return 0;
}
