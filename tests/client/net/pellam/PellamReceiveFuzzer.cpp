// Recorder bytes into every Pellam stream reader and the record-list parse; frames handed out are read whole.
#include "client/net/pellam/PellamRecordList.h"
#include "client/net/pellam/QClientSocketPellam.h"
#include "tests/client/net/ChunkFeed.h"

#include <QCoreApplication>

// The first byte picks the connection, the second the chunk size, and the rest is fed as the
// recorder's stream. Each input gets a new client, so a finding depends on that input alone, while
// the application object is made once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size < 2)
        return 0;
    const auto connection = QClientSocketPellam::Connection(data[0] % 4);
    // Ranges from 1 to 1 + 255 * 16 = 4,081 bytes.
    const qsizetype chunk = 1 + data[1] * 16;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 2, qsizetype(size) - 2);

    QClientSocketPellam client;
    client.SetSendHookForTest([](QClientSocketPellam::Connection, const QByteArray &) {});
    volatile unsigned sum = 0;
    auto drain = [&] {
        STREAM_FRAME_HEADER h;
        for (int r = 0; r < 2; ++r) {
            // Reading every byte the header announces lets a memory checker notice a wrong offset
            // or size; the volatile sum keeps the reads from being removed.
            while (const char *p = client.ReadLiveVideoFrame(r, &h))
                for (quint32 i = 0; i < h.dwDataSize; ++i)
                    sum = sum + std::uint8_t(p[h.wDataOffset + i]);
            while (client.ReadLiveAudioFrame(r, &h) || client.ReadVodAudioFrame(r, &h) || client.ReadVodVideoFrame(r, &h))
                ;
        }
    };
    ChunkFeed::Feed(bytes, chunk, [&](const ChunkFeed::ReadFn &read, qint64 budget) {
        client.ReceiveForTest(connection, read, budget);
        drain();
    });

    PellamRecordList list;
    // The same bytes serve as a record list.
    if (list.Parse(bytes.toByteArray()) && !list.Days().isEmpty()) {
        RECORD_TABLE table;
        list.FillDay(list.Days().first(), &table);
    }
    return 0;
}
