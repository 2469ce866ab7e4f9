// The Focus client against the recorder simulator on 127.0.0.1: a device log of several pages and a firmware
// upload through its stages.
#include "client/net/focus/QClientSocketFocus.h"
#include "tests/client/net/TestDevice.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FocusSim : public ::testing::Test
{
protected:
    void start(const QStringList& extra)
    {
        ASSERT_TRUE(sim.start(QStringList {"--profile", "focus", "--fps", "5", "--size", "176x144"} + extra, "s3cret"))
            << sim.errors().toStdString();
        QObject::connect(client.get(), &QClientSocket::sig_LiveLogInInfoEvent, client.get(),
                         [this](unsigned short, const SYSTEMINFO_HEADER*) { ++logins; });
        QObject::connect(client.get(), &QClientSocket::sig_LiveDisconnectedEvent, client.get(),
                         [this](unsigned short) { disconnected = true; });
        const DEVICEINFO d = TestDevice(3, 5, sim.port(), QStringLiteral("admin"), QStringLiteral("s3cret"));
        client->ConnectToServerLive(&d);
        ASSERT_TRUE(TestLoop::waitFor([this] { return logins == 1; }));
    }

    bool appReady = (TestLoop::ensureApp(), true);
    RecSimProcess sim;
    std::unique_ptr<QClientSocketFocus> client = std::make_unique<QClientSocketFocus>();
    int logins = 0;
    bool disconnected = false;
};

TIMESTRUCT day(const QDate& d)
{
    TIMESTRUCT t;
    t.wYear = quint16(d.year());
    t.btMonth = quint8(d.month());
    t.btDay = quint8(d.day());
    return t;
}

}

TEST_F(FocusSim, DeviceLogOfThreePages)
{
    start({"--log-page", "8"});
    QList<int> counts;
    QList<bool> ends;
    QStringList texts;
    QObject::connect(client.get(), &QClientSocket::sig_ReceivedLogData, client.get(),
                     [&](unsigned short, int n, const LOG_DATA* e, bool end) {
                         counts.append(n);
                         ends.append(end);
                         for (int i = 0; i < n; ++i)
                             texts.append(QString::fromUtf8(e[i].szText));
                     });
    const QDate today = QDate::currentDate();
    TIMESTRUCT to = day(today.addDays(1));
    client->RequestLogList(day(today.addDays(-3)), to, 0b1111, 0);
    ASSERT_TRUE(TestLoop::waitFor([&] { return !ends.isEmpty() && ends.last(); }));
    EXPECT_EQ(counts, QList<int>({8, 8, 4}));
    EXPECT_EQ(ends, QList<bool>({false, false, true}));
    EXPECT_TRUE(texts.contains("End Backup:CH 1,3")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Connected from (127.0.0.1) : invalid password"));
    EXPECT_TRUE(texts.contains("Firmware upgrade : Ver 3.1.2"));
}

TEST_F(FocusSim, FirmwareUploadThroughItsStages)
{
    start({"--channels", "4"});
    QList<int> statuses;
    QObject::connect(client.get(), &QClientSocket::sig_UpgradeStatus, client.get(),
                     [&](unsigned short, int s) { statuses.append(s); });
    QTemporaryDir dir;
    QByteArray image(200000, 'f');
    image[image.size() - 2] = char(0x25);
    image[image.size() - 5] = char(4);
    QFile file(dir.filePath("focus.fw"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();
    client->RequestUpgrade(dir.filePath("missing.fw"));
    client->RequestUpgrade(file.fileName());
    ASSERT_TRUE(TestLoop::waitFor([&] { return disconnected; }));
    EXPECT_EQ(statuses, QList<int>({106, 5, 6, 8}));
}
