// The setup client on its worker thread against the recorder simulator's PRTC profile: login,
// setup image round trip, refusals, live video checked by ffprobe and the recorded months.
#include "plumosetup/CClientMgr.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/LiveFrameRecord.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("s3cret-pw");

// Collects what the manager signals so that a test can wait for it and look at it later. The
// manager is also the context object of the connections, so the lambdas run in the thread it
// belongs to and the lists need no lock.
struct Owner {
    CClientMgr mgr;
    QList<ClientEvent> events;
    int connectResults = 0;
    bool connected = false;
    QList<int> refused;

    Owner()
    {
        QObject::connect(&mgr, &CClientMgr::clientEvent, &mgr, [this](const ClientEvent& e) { events.append(e); });
        QObject::connect(&mgr, &CClientMgr::connectFinished, &mgr, [this](bool ok) {
            ++connectResults;
            connected = ok;
        });
        QObject::connect(&mgr, &CClientMgr::commandRefused, &mgr, [this](int c) { refused.append(c); });
    }
    int count(int type) const
    {
        int n = 0;
        for (const ClientEvent& e : events)
            n += e.type == type;
        return n;
    }
    // Searches from the newest event back and returns null when the type never came. The pointer
    // leads into the list, so use it before the event loop runs again, because an append may move
    // the elements.
    const ClientEvent* last(int type) const
    {
        for (auto it = events.crbegin(); it != events.crend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }
    // The count runs from the construction of the owner, so n is a total and not a number of
    // further events.
    bool waitCount(int type, int n) { return TestLoop::waitFor([&] { return count(type) >= n; }); }
};

}

class PlumoRecsim : public ::testing::Test
{
protected:
    void SetUp() override { TestLoop::ensureApp(); }
    void startSim(const QStringList& extra = {})
    {
        ASSERT_TRUE(sim.start(QStringList {"--profile", "prtc", "--channels", "4", "--motion-period", "0"} + extra,
                              kPassword))
            << sim.errors().toStdString();
    }
    RecSimProcess sim;
};

TEST_F(PlumoRecsim, LoginAndSetupImageRoundTrip)
{
    startSim({"--model-code", "3", "--mac", "00:11:22:33:44:55"});
    // Lives outside the inner scope because the second connection compares its image with this one
    // after the first owner is gone.
    QByteArray changed;
    {
        Owner o;
        o.mgr.ConnectDevice(QStringLiteral("localhost"), sim.port(), QStringLiteral("admin"), kPassword);
        ASSERT_TRUE(o.waitCount(CE_DEVICE_INFO, 1));
        EXPECT_TRUE(o.connected);
        const DeviceInfoBlock info = DeviceInfoBlock::fromBytes(o.last(CE_DEVICE_INFO)->record);
        EXPECT_EQ(info.channelCount(), 4);
        EXPECT_EQ(info.modelCode(), 3);
        EXPECT_EQ(info.macText(), QStringLiteral("00:11:22:33:44:55"));
        // The disk count is no part of the login reply. It comes from the answer to the status
        // request that goes out ahead of the login, so this also checks that the early answer is
        // kept.
        EXPECT_EQ(info.diskCount(), 2) << "the device status asked before the login";
        EXPECT_EQ(info.cameraClass(0), 1);

        o.mgr.RequestSetupInfo();
        ASSERT_TRUE(o.waitCount(CE_SETUP_DATA, 1));
        QByteArray image = o.last(CE_SETUP_DATA)->data;
        ASSERT_EQ(image.size(), 65536);
        // XOR with a nonzero value changes the byte whatever the recorder had there, for example
        // 0x00 to 0xA5. An image that was never stored would therefore differ in the comparison at
        // the end.
        image[11008] = char(quint8(image[11008]) ^ 0xA5);
        changed = image;
        o.mgr.SendSetupInfo(image);
        ASSERT_TRUE(o.waitCount(CE_SETUP_RESULT, 1));
        EXPECT_EQ(o.last(CE_SETUP_RESULT)->value, 0u);
        o.mgr.Disconnect();
        ASSERT_TRUE(o.waitCount(CE_CLOSED, 1));
        // A disconnect asked for by the owner ends with 0, while a connection dropped by the
        // recorder ends with 4.
        EXPECT_EQ(o.last(CE_CLOSED)->value, 0u);
    }
    // A new connection reads back what the recorder kept.
    Owner again;
    again.mgr.ConnectDevice(QStringLiteral("127.0.0.1"), sim.port(), QStringLiteral("admin"), kPassword);
    ASSERT_TRUE(again.waitCount(CE_LOGIN_INFO, 1));
    again.mgr.RequestSetupInfo();
    ASSERT_TRUE(again.waitCount(CE_SETUP_DATA, 1));
    EXPECT_EQ(again.last(CE_SETUP_DATA)->data, changed);
}

TEST_F(PlumoRecsim, RefusalsReachTheOwner)
{
    startSim();
    RecSimProcess noSetup, notice;
    // Rights 0x0F lack bit 0x10, the setup right, so the login itself is accepted by the recorder
    // and the client then closes with 255.
    ASSERT_TRUE(noSetup.start({"--profile", "prtc", "--rights", "0x0F"}, kPassword));
    ASSERT_TRUE(notice.start({"--profile", "prtc", "--login-notice", "1"}, kPassword));
    const struct {
        quint16 port;
        QString password;
        quint32 endState;
    } cases[] = {{sim.port(), QStringLiteral("nope"), 3}, {noSetup.port(), kPassword, 255}, {notice.port(), kPassword, 256}};
    for (const auto& c : cases) {
        Owner o;
        o.mgr.ConnectDevice(QStringLiteral("127.0.0.1"), c.port, QStringLiteral("admin"), c.password);
        ASSERT_TRUE(o.waitCount(CE_CLOSED, 1)) << c.endState;
        EXPECT_EQ(o.last(CE_CLOSED)->value, c.endState);
        o.mgr.RequestSetupInfo();
        ASSERT_TRUE(TestLoop::waitFor([&] { return !o.refused.isEmpty(); })) << "a send while disconnected";
        // The refusal carries the frame type of the request that could not be sent, and 22 is the
        // setup request.
        EXPECT_EQ(o.refused.first(), 22);
    }

    // Nobody listening: the connect result says so and no event comes.
    quint16 closedPort = 0;
    {
        // This simulator is started just to learn a port number. It is gone at the end of the
        // scope, so the connection attempt below finds nobody there.
        RecSimProcess gone;
        ASSERT_TRUE(gone.start({"--profile", "prtc"}, kPassword));
        closedPort = gone.port();
    }
    Owner nobody;
    nobody.mgr.ConnectDevice(QStringLiteral("127.0.0.1"), closedPort, QStringLiteral("admin"), kPassword);
    // Waits on the connect result and not on an event, since a failed connect raises none.
    ASSERT_TRUE(TestLoop::waitFor([&] { return nobody.connectResults == 1; }));
    EXPECT_FALSE(nobody.connected);
    EXPECT_TRUE(nobody.events.isEmpty());
}

TEST_F(PlumoRecsim, SetupResultKnobAndDroppedConnection)
{
    startSim({"--setup-result", "5", "--fault", "drop@1.5"});
    Owner o;
    o.mgr.ConnectDevice(QStringLiteral("127.0.0.1"), sim.port(), QStringLiteral("admin"), kPassword);
    ASSERT_TRUE(o.waitCount(CE_LOGIN_INFO, 1));
    o.mgr.SendSetupInfo(QByteArray(65536, '\x01'));
    ASSERT_TRUE(o.waitCount(CE_SETUP_RESULT, 1));
    // The recorder's result code is passed through unchanged, and a nonzero result does not end
    // the connection by itself.
    EXPECT_EQ(o.last(CE_SETUP_RESULT)->value, 5u);
    // The recorder closing the connection is a failure, not an orderly end.
    ASSERT_TRUE(o.waitCount(CE_CLOSED, 1));
    EXPECT_EQ(o.last(CE_CLOSED)->value, 4u);
}

TEST_F(PlumoRecsim, RecordedMonthsArePushedAndAnswered)
{
    startSim({"--push-range", "--recorded-hours", "1500"});
    Owner o;
    o.mgr.ConnectDevice(QStringLiteral("127.0.0.1"), sim.port(), QStringLiteral("admin"), kPassword);
    // The test sends no request of its own: the pushed range makes the client ask for the months.
    // 1500 hours are 62.5 days, and a continuous span of that length touches at least three
    // months, yet a single event reports them together.
    ASSERT_TRUE(o.waitCount(CE_MONTH_MAP, 1));
    EXPECT_EQ(o.count(CE_MONTH_MAP), 1);
}

TEST_F(PlumoRecsim, LiveVideoPassesFfprobe)
{
    startSim();
    Owner o;
    o.mgr.ConnectDevice(QStringLiteral("127.0.0.1"), sim.port(), QStringLiteral("admin"), kPassword);
    ASSERT_TRUE(o.waitCount(CE_LOGIN_INFO, 1));
    // The argument is a channel mask, so 1 << 2 asks for channel 2 alone, which the loop below
    // checks on every frame.
    o.mgr.RequestLiveVideo(1u << 2);
    ASSERT_TRUE(o.waitCount(CE_LIVE_VIDEO, 40));
    o.mgr.RequestLiveVideo(0);
    QTemporaryDir dir;
    QFile out(dir.filePath("ch2.h264"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Writing the payloads one after another in arrival order gives a plain H.264 stream that
    // ffprobe can read without a container.
    for (const ClientEvent& e : o.events) {
        if (e.type != CE_LIVE_VIDEO)
            continue;
        const LiveFrameRecord::Fields f = LiveFrameRecord::parse(e.record);
        EXPECT_EQ(f.channel, 2);
        EXPECT_EQ(f.width, 704);
        out.write(e.data);
    }
    // Closing flushes the buffered bytes; ffprobe opens the file by name and would otherwise miss
    // the last frames.
    out.close();
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                            "stream=codec_name,width,height,nb_read_frames", "-of", "csv=p=0", out.fileName()});
    ASSERT_TRUE(probe.waitForFinished(30000));
    const QString text = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(text.startsWith("h264,704,480,")) << text.toStdString();
    // The fourth CSV field is the number of frames ffprobe decoded. It may exceed 40, because
    // frames that arrived after the wait was satisfied are in the list too.
    EXPECT_GE(text.section(',', 3).toInt(), 40);
    EXPECT_TRUE(probe.readAllStandardError().isEmpty());
}
