// Feeds arbitrary bytes, in arbitrary chunks, through the Vision live reader (replies, ring, both readers) and
// the event reader, as the sockets would.
#include "client/net/vision/QClientSocketVision.h"
#include "client/net/vision/QClientSocketVisionEvent.h"

#include "tests/client/net/ChunkFeed.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The fuzzer calls this function many times in one process, so the application and the
    // arguments it refers to are static.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size < 1)
        return 0;
    // The first byte picks the chunk size, from 1 (byte 0) to 9436 (byte 255); the rest is the
    // stream.
    const qsizetype chunk = 1 + data[0] * 37;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));

    QClientSocketVision client;
    client.SetSendHookForTest([](const QByteArray&) {});
    volatile unsigned sum = 0;
    ChunkFeed::Feed(bytes, chunk, [&](const ChunkFeed::ReadFn& read, qint64 budget) {
        qint64 done = 0;
        while (done < budget) {
            const qint64 n = client.ReceiveForTest(read, budget - done);
            // One call may take less than the budget; stopping at 0 keeps the loop from spinning
            // without progress.
            if (n == 0)
                break;
            done += n;
        }
        for (int reader : {0, 1}) {
            STREAM_FRAME_HEADER h;
            while (const char* d = client.ReadLiveVideoFrame(reader, &h))
                for (std::uint32_t i = 0; i < h.dwDataSize; i += 97)
                    sum = sum + quint8(d[i]);
        }
    });

    QClientSocketVisionEvent events;
    ChunkFeed::Feed(bytes, chunk, [&](const ChunkFeed::ReadFn& read, qint64 budget) {
        events.ReceiveForTest(read, budget);
        events.OnReceiveEventCheck();
    });
    return 0;
}
