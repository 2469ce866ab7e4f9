/*
 * Tests the speaker side against a fake sound card that records the bytes it is given. A block is
 * measured, converted to the device's layout and written to the sink on the owner's thread; blocks
 * from other threads wait for that thread's event loop. initialize has to come before start. When
 * the card is full, the rest either waits its turn or, in live mode, is dropped, and the last
 * tests cover both ways.
 */
#include "client/media/audio/device/CAudioOutputMgr.h"
#include "client/media/audio/device/FakeAudioDevices.h"
#include "tests/tools/EventLoop.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QCoreApplication& app()
{
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so they
    // are static like the application itself. Only one application may exist in a process, so the
    // tests share this one.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication a(argc, argv);
    return a;
}

struct OutputTest : ::testing::Test {
    void SetUp() override { app(); }
    // Must stay above out: members are built in the order of declaration, and out takes this
    // pointer.
    std::shared_ptr<FakeAudioDevices> devices = std::make_shared<FakeAudioDevices>();
    CAudioOutputMgr out {nullptr, devices};
};

QByteArray samples16(std::initializer_list<int16_t> s)
{
    return QByteArray(reinterpret_cast<const char*>(s.begin()), qsizetype(s.size() * 2));
}

} // namespace

TEST_F(OutputTest, RunsOnlyBetweenStartAndStop)
{
    EXPECT_FALSE(out.isRunning());
    // Before initialize there is no sink to start.
    EXPECT_EQ(out.start(), nullptr);
    out.initialize(1, 16, 8000, 3200, 1);
    EXPECT_FALSE(out.isRunning());
    // The fourth argument of initialize is the size of the sink's buffer in bytes.
    EXPECT_EQ(devices->sink->bufferSize_, 3200);
    ASSERT_NE(out.start(), nullptr);
    EXPECT_TRUE(out.isRunning());
    // The sink's state changes once it plays; an active sink counts as running too.
    devices->sink->state_ = QAudio::ActiveState;
    EXPECT_TRUE(out.isRunning());

    const QByteArray block = samples16({100, -16384, 5});
    EXPECT_EQ(out.writeData(block.constData(), block.size()), 6);
    EXPECT_EQ(devices->played, block);
    EXPECT_DOUBLE_EQ(out.level(), 16384.0 / 32767.0);

    out.stop();
    EXPECT_FALSE(out.isRunning());
    const QByteArray loud = samples16({32767});
    // After stop the block is not played and 0 is returned, yet the level is still measured. The
    // test above the stop left it near 0.5, so 1.0 can only come from this block.
    EXPECT_EQ(out.writeData(loud.constData(), loud.size()), 0);
    EXPECT_DOUBLE_EQ(out.level(), 1.0);
    EXPECT_EQ(devices->played, block);
}

TEST_F(OutputTest, FormatsQtLacksAreConvertedOnTheWay)
{
    out.initialize(1, 8, 8000, 800, 1); // signed 8-bit
    EXPECT_EQ(devices->lastSinkFormat.sampleFormat(), QAudioFormat::UInt8);
    EXPECT_EQ(out.maxAmplitude(), 127);
    out.start();
    const char s8[] = {char(-128), char(0), char(127)};
    out.writeData(s8, 3);
    // Flipping the top bit turns signed -128, 0, 127 into unsigned 00, 80, ff.
    EXPECT_EQ(devices->played.toHex(), "0080ff");
    EXPECT_DOUBLE_EQ(out.level(), 1.0);

    devices->played.clear();
    // Calling initialize again replaces the format. The last argument selects the sample type: 1
    // is signed, 2 unsigned.
    out.initialize(1, 16, 8000, 800, 2); // unsigned 16-bit
    EXPECT_EQ(devices->lastSinkFormat.sampleFormat(), QAudioFormat::Int16);
    EXPECT_EQ(out.maxAmplitude(), 0xFFFF);
    out.start();
    // 0x8000, low byte first, is the middle of the unsigned range and so becomes signed 0.
    const char u16[] = {char(0x00), char(0x80)};
    out.writeData(u16, 2);
    EXPECT_EQ(devices->played.toHex(), "0000");
}

TEST_F(OutputTest, UnplayableFormatFallsBackToTheDevicesOwn)
{
    // The fake card accepts only float samples, so the 16-bit format asked for below is turned
    // down.
    devices->supports = [](const QAudioFormat& f) { return f.sampleFormat() == QAudioFormat::Float; };
    devices->preferred.setSampleFormat(QAudioFormat::Float);
    devices->preferred.setChannelCount(2);
    devices->preferred.setSampleRate(48000);
    out.initialize(1, 16, 8000, 800, 1);
    EXPECT_EQ(devices->lastSinkFormat, devices->preferred);
    // A float device format has no amplitude of its own: the meter keeps the previous one (none yet).
    EXPECT_EQ(out.maxAmplitude(), 0);
    // After the fallback, format() tells what the device plays, so callers have to supply samples
    // in that layout.
    EXPECT_EQ(out.format().sampleType, PcmFormat::Float);
    out.start();
    const float f[] = {0.5f, -0.5f};
    // Two floats of 4 bytes are one stereo frame. They are played, but with a maximum of 0 the
    // level stays 0.
    EXPECT_EQ(out.writeData(reinterpret_cast<const char*>(f), 8), 8);
    EXPECT_EQ(out.level(), 0.0);
}

TEST_F(OutputTest, WithoutASoundCardNothingPlaysButLevelsStillCount)
{
    // Takes the output device away before initialize, which then has nothing to open.
    devices->output = false;
    EXPECT_FALSE(out.isAvailable());
    out.initialize(1, 16, 8000, 800, 1);
    EXPECT_EQ(out.start(), nullptr);
    EXPECT_FALSE(out.isRunning());
    const QByteArray block = samples16({-8192});
    // The 0 says that nothing was played; the level comes from the block all the same.
    EXPECT_EQ(out.writeData(block.constData(), block.size()), 0);
    EXPECT_DOUBLE_EQ(out.level(), 8192.0 / 32767.0);
}

TEST_F(OutputTest, BlocksFromAnotherThreadArePlayedOnTheOwnersThread)
{
    out.initialize(1, 16, 8000, 800, 1);
    out.start();
    const QByteArray block = samples16({1, 2, 3, 4});
    // The worker gets the full size back from each call although nothing has reached the device
    // yet: the return value means taken, not played.
    QThread* worker = QThread::create([&] {
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(out.writeData(block.constData(), block.size()), block.size());
    });
    worker->start();
    // Waiting blocks the owner's thread without running its event loop, so the ten blocks are
    // still queued at the check below. processEvents then delivers them in order.
    worker->wait();
    delete worker;
    EXPECT_TRUE(devices->played.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(devices->played, block.repeated(10));
}

// The sound card has room for less than it is given, as a resumed player's first records find it: what it does not
// take waits and reaches it, in order and once, as it plays what it holds, on each road a block takes.
TEST(OutputRoom, EveryRecordHandedOverReachesAFullDevice)
{
    app();
    struct Row {
        const char* what;
        uint8_t bits;      // signed samples; 8-bit ones are converted on the way
        bool otherThread;  // written from a client or playback thread
    };
    const Row rows[] = {
        {"owner's thread", 16, false},
        {"another thread", 16, true},
        {"converted on the owner's thread", 8, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto devices = std::make_shared<FakeAudioDevices>();
        // The card takes 1000 bytes and then no more until playHeld makes room.
        devices->room = 1000;
        CAudioOutputMgr out(nullptr, devices);
        out.initialize(1, row.bits, 8000, 1000, 1);
        ASSERT_NE(out.start(), nullptr);
        // Six 40 ms records, each of its own sample value.
        const qsizetype recordBytes = 8000 / 25 * (row.bits / 8);
        QList<QByteArray> records;
        QByteArray expected;
        for (int i = 0; i < 6; ++i) {
            QByteArray record(recordBytes, char(i + 1));
            records.append(record);
            // The card gets 8-bit sound unsigned, so the expected bytes have their top bit
            // flipped: 01 becomes 81.
            if (row.bits == 8)
                record = QByteArray(recordBytes, char((i + 1) ^ 0x80));
            expected += record;
        }
        const auto writeAll = [&] {
            for (const QByteArray& record : records)
                EXPECT_EQ(out.writeData(record.constData(), record.size()), record.size()) << "taken whole";
        };
        if (row.otherThread) {
            QThread* writer = QThread::create(writeAll);
            writer->start();
            writer->wait();
            delete writer;
        } else {
            writeAll();
        }
        // The wait runs the event loop, without which blocks from the other thread would not get
        // to the card.
        ASSERT_TRUE(TestLoop::waitFor([&] { return devices->played.size() >= devices->room; }, 5000));
        EXPECT_EQ(devices->played, expected.left(devices->room)) << "the card takes what fits";
        // isPlayedOut has to stay false while bytes wait, or a caller would take the end of the
        // sound for reached too early.
        EXPECT_FALSE(out.isPlayedOut()) << "the rest waits";
        // The condition itself frees the card on each round, since one refill is not enough: 3840
        // bytes at 1000 a time need four fills.
        EXPECT_TRUE(TestLoop::waitFor([&] {
            devices->playHeld();
            return devices->played.size() >= expected.size();
        }, 5000));
        EXPECT_TRUE(devices->played == expected) << "every record once, in order: " << devices->played.size() << " of "
                                                 << expected.size() << " bytes";
        EXPECT_TRUE(out.isPlayedOut());
    }
}

// Live sound keeps no backlog: after a burst the speaker plays what fits and then the newest sound, never the
// older sound late.
TEST(OutputRoom, LiveSoundDropsWhatAFullDeviceDoesNotTake)
{
    app();
    for (const bool otherThread : {false, true}) {
        SCOPED_TRACE(otherThread ? "another thread" : "owner's thread");
        const auto devices = std::make_shared<FakeAudioDevices>();
        devices->room = 1000;
        CAudioOutputMgr out(nullptr, devices);
        // Switches from keeping the rest to dropping it; the row tests above run without it.
        out.setDropsWhatDoesNotFit(true);
        out.initialize(1, 16, 8000, 1000, 1);
        ASSERT_NE(out.start(), nullptr);
        // 3840 bytes in a single write, of which the card can take 1000.
        const QByteArray burst(6 * 640, char(1));
        const auto write = [&] { out.writeData(burst.constData(), burst.size()); };
        if (otherThread) {
            QThread* writer = QThread::create(write);
            writer->start();
            writer->wait();
            delete writer;
        } else {
            write();
        }
        ASSERT_TRUE(TestLoop::waitFor([&] { return devices->played.size() >= devices->room; }, 5000));
        // Makes room again, so that the next block fits. A rest kept from the burst would now come
        // first and show up as bytes of value 1.
        devices->playHeld();
        const QByteArray newest(640, char(2));
        // Written from the owner's thread in both rounds; only the burst changes threads.
        out.writeData(newest.constData(), newest.size());
        ASSERT_TRUE(TestLoop::waitFor([&] { return devices->played.size() >= devices->room + newest.size(); }, 5000));
        // Exactly 1000 bytes of the burst and the 640 new ones.
        EXPECT_EQ(devices->played, burst.left(devices->room) + newest) << "the rest of the burst is not played late";
    }
}

TEST(SystemAudio, MissingDevicesAreReportedNotFatal)
{
    app();
    // Without a fake, the manager uses the machine's own devices, so the expectations follow what
    // Qt reports and the test passes with or without a sound card.
    CAudioOutputMgr out;
    EXPECT_EQ(out.isAvailable(), !QMediaDevices::defaultAudioOutput().isNull());
    out.initialize(1, 16, 8000, 3200, 1);
    if (!out.isAvailable()) {
        EXPECT_EQ(out.start(), nullptr);
        EXPECT_FALSE(out.isRunning());
    }
    // Called in both cases: stop has to be harmless when nothing was started.
    out.stop();
}
