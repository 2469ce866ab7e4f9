/*
 * Checks how the Vision event client turns raw event packets into motion status signals. The
 * fixture gives the client a clock the test moves by hand, feeds it bytes in chunks of a chosen
 * size and records its signals in a spy. The end of a motion state is signalled from
 * OnReceiveEventCheck(), so the tests move nowMs before they call it.
 */
#include "client/net/vision/QClientSocketVisionEvent.h"
#include "tests/client/net/ChunkFeed.h"
#include "tests/client/net/vision/VisionTestPackets.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace VisionTestPackets;

namespace {
QByteArray Event(quint32 type, quint32 value = 0)
{
    return Packet(1, U32(type) + U32(value));
}

class VisionEvent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
        client = std::make_unique<QClientSocketVisionEvent>();
        client->SetClockForTest([this] { return nowMs; });
        spy = std::make_unique<QSignalSpy>(client.get(), &QClientSocketVisionEvent::sig_EventMotionStatusEvent);
    }
    void feed(const QByteArray& bytes, qsizetype chunk = 1 << 20)
    {
        ChunkFeed::Feed(bytes, chunk, [this](const ChunkFeed::ReadFn& read, qint64 budget) {
            client->ReceiveForTest(read, budget);
        });
    }
    quint32 mask(int i) { return (*spy)[i][1].value<MOTION_STATUS_HEADER>().dwChannelMask; }

    qint64 nowMs = 1'700'000'000'000;
    std::unique_ptr<QClientSocketVisionEvent> client;
    std::unique_ptr<QSignalSpy> spy;
};
} // namespace

TEST_F(VisionEvent, MotionStateHoldsFiveSecondsFromItsStart)
{
    const qint64 t0 = nowMs;
    auto at = [&](int ms) {
        nowMs = t0 + ms;
    };
    feed(Event(1));
    ASSERT_EQ(spy->size(), 1);
    EXPECT_EQ(mask(0), 1u);
    EXPECT_EQ((*spy)[0][1].value<MOTION_STATUS_HEADER>().dwStatusKind, 8u);
    for (int s = 1; s <= 5; ++s) {
        at(s * 1000);
        // The repeat at 3 s must not extend the state: counted from there it would last until 8 s,
        // and the check at 5.5 s would stay silent.
        if (s == 1 || s == 3)
            feed(Event(1));
        client->OnReceiveEventCheck();
    }
    EXPECT_EQ(spy->size(), 1); // the events at 1 s and 3 s were inside the state; 5 s is not past it
    at(5500);
    client->OnReceiveEventCheck();
    ASSERT_EQ(spy->size(), 2);
    EXPECT_EQ(mask(1), 0u);
    at(7000);
    feed(Event(2) + Event(4) + Event(9) + Event(1));
    ASSERT_EQ(spy->size(), 3);
    EXPECT_EQ(mask(2), 1u);
}

TEST_F(VisionEvent, SplitAndMalformedPacketsKeepTheStream)
{
    // One byte per notification: the reassembly is kept across them.
    feed(Event(1), 1);
    EXPECT_EQ(spy->size(), 1);
    nowMs += 6000;
    client->OnReceiveEventCheck();
    // A rejected header is 11 bytes long; what follows it is read as the next header.
    const QByteArray junk = Packet(1, QByteArray(5000, 'x')) + Packet(7, {}) + QByteArray::fromHex("0102030405060708090a0b");
    // The junk is 5011 + 11 + 11 bytes, fed by threes, so headers fall across chunks. The count
    // goes from 1 to 3: one signal for the state that ended at the check above, one for the valid
    // event at the end.
    feed(junk + Event(1), 3);
    EXPECT_EQ(spy->size(), 3);
}
