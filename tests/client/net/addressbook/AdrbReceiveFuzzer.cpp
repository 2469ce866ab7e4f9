// Server bytes, in arbitrary chunks, through the address-book client's frame reader.
#include "client/net/addressbook/QClientSocketAddressBook.h"
#include "tests/client/net/ChunkFeed.h"

#include <QCoreApplication>

// Turns each input into one client session: the first two bytes pick the chunk size and the last
// connect argument, and the rest is what the server answers. The send hook drops outgoing bytes,
// and the application object is static because Qt allows one per process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size < 2)
        return 0;
    // Between 1 byte (data[0] = 0) and 15556 bytes (data[0] = 255).
    const qsizetype chunk = 1 + data[0] * 61;
    QClientSocketAddressBook client;
    client.SetSendHookForTest([](const QByteArray &) {});
    client.RequestConnectAddressBook(QStringLiteral("127.0.0.1"), 7400, QStringLiteral("op"), QStringLiteral("pw"),
                                     data[1] % 4);
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 2, qsizetype(size) - 2);
    ChunkFeed::Feed(bytes, chunk, [&](const ChunkFeed::ReadFn &read, qint64 budget) {
        client.ReceiveForTest(read, budget);
    });
    return 0;
}
