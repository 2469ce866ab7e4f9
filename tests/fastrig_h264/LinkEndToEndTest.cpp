#include "H264Fixture.h"
#include "tests/fastrig_common/TransferRig.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/PtyPair.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/ResidentMemory.h"

#include "fastrig_common/HttpTransferLink.h"
#include "fastrig_common/ProgramSettings.h"
#include "fastrig_common/SerialLinkSetup.h"
#include "fastrig_common/SerialTransferLink.h"
#include "fastrig_common/TransferEngine.h"
#include "fastrig_h264/H264TransferImage.h"
#include "fastrig_h264/SettingsFile.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Installer : TransferRig<H264Settings, H264TransferImage>
{
    explicit Installer(TransferLink *link)
        : TransferRig(link, TransferProfile::H264(), defaultSettings(12))
    {
        settings.SetPassword(QStringLiteral("482957"));
    }
};

QStringList logLines(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Write a changed 4-channel image, then read it into settings that differ: they come back equal.
void writeThenRead(TransferLink *link, const QString &log)
{
    Installer writer(link);
    writer.settings.camera.SetCameraName(1, QStringLiteral("DOOR"));
    writer.settings.event.SetU32(writer.settings.event.SmtpPortAt(), 2525);
    ASSERT_EQ(writer.run(true), 285) << writer.ui.texts.join(QLatin1Char('|')).toStdString();
    Installer reader(link);
    ASSERT_NE(SettingsFile::Serialize(reader.settings), SettingsFile::Serialize(writer.settings));
    ASSERT_EQ(reader.run(false), 277);
    EXPECT_EQ(SettingsFile::Serialize(reader.settings), SettingsFile::Serialize(writer.settings));
    EXPECT_FALSE(logLines(log).isEmpty());
    // Command frames reach the recorder's log with their password masked.
    for (const QString &line : logLines(log)) {
        const QString frame = line.section(QLatin1Char(' '), -1);
        if (frame.startsWith(QStringLiteral("X01")) || frame.startsWith(QStringLiteral("X11"))) {
            EXPECT_EQ(frame.mid(13, 16), QStringLiteral("****************")) << frame.toStdString();
        }
    }
}

TEST(FastrigLink, SerialWriteAndReadThroughSocat)
{
    TestLoop::ensureApp();
    PtyPair pty;
    ASSERT_TRUE(pty.start());
    QTemporaryDir dir;
    const QString log = dir.filePath("frames.log");
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "fastrig-h264", "--serial", pty.ends[1], "--frame-log", log}, "482957"))
        << sim.errors().toStdString();

    ProgramSettings program(QStringLiteral("Fastrig_H264"), dir.filePath("p.ini"));
    program.SetValue("Properties", "CommDevice1", pty.ends[0]);
    QSerialPort port;
    SerialLinkSetup setup(port, program, QStringLiteral("115200,n,8,1"));
    ASSERT_TRUE(setup.ChoosePort(1).ok);
    EXPECT_EQ(program.Value("Properties", "CommPort"), QStringLiteral("1"));
    SerialTransferLink link(&port, QByteArray());
    writeThenRead(&link, log);
    // Every frame came after exactly one line feed.
    for (const QString &line : logLines(log))
        EXPECT_TRUE(line.startsWith(QStringLiteral("serial pre=0a X"))) << line.toStdString();
}

TEST(FastrigLink, HttpWriteAndRead)
{
    TestLoop::ensureApp();
    QTemporaryDir dir;
    const QString log = dir.filePath("frames.log");
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "fastrig-h264", "--frame-log", log}, "482957"));
    HttpTransferLink link;
    ASSERT_TRUE(link.SetAddress(QStringLiteral("127.0.0.1"), sim.port()));
    writeThenRead(&link, log);
    QSet<QString> posts;
    int frames = 0;
    for (const QString &line : logLines(log)) {
        posts.insert(line.section(QLatin1Char(' '), 0, 0));
        ++frames;
    }
    // The write: 0x11, 0x16, 0x30, 0x11 and one post of 191 blocks and the end; then the read's one post.
    EXPECT_EQ(posts.size(), 6);
    EXPECT_EQ(frames, 5 + 191 + 1);
}

TEST(FastrigLink, RawFormPost)
{
    TestLoop::ensureApp();
    QTemporaryDir dir;
    const QString record = dir.filePath("request");
    QProcess stub;
    stub.start(QStringLiteral("python3"), {qEnvironmentVariable("TESSAR_SOURCE_DIR") + "/tests/fastrig_h264/http_stub.py",
                                           record});
    ASSERT_TRUE(stub.waitForReadyRead(10000));
    const quint16 port = quint16(stub.readLine().trimmed().toUInt());
    HttpTransferLink link;
    ASSERT_TRUE(link.SetAddress(QStringLiteral("127.0.0.1"), port));
    Installer installer(&link);
    installer.settings.SetPassword(QStringLiteral("ab12"));
    EXPECT_EQ(installer.run(false), 274);
    stub.kill();
    stub.waitForFinished(3000);
    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    EXPECT_EQ(lines.value(0), "POST /cgi-bin/webapp.cgi HTTP/1.1");
    int contentTypes = 0;
    for (const QByteArray &l : lines)
        if (l.toLower().startsWith("content-type:")) {
            ++contentTypes;
            EXPECT_EQ(l.mid(13).trimmed(), "application/x-www-form-urlencoded");
        }
    EXPECT_EQ(contentTypes, 1);
    EXPECT_EQ(lines.last(), "MODE=5&OP=16&LEN= 32&REQ=X01000C00BF08" "6162313200000000" "FAY");
}

} // namespace

namespace {

// The simulator's staged faults, each met by the message the installer owes for it.
// A recorder answering the form post with a 200 and a body without end: the installer gives the answer up once it
// passes its limit and ends the transfer with "no answer", holding little meanwhile (its resident memory is
// followed; the recorder is stopped should the bound be passed, so that a client without a limit cannot take the
// machine's memory).
TEST(FastrigLink, EndlessAnswerIsGivenUpAtItsLimit)
{
    TestLoop::ensureApp();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "fastrig-h264", "--fault", "endless-answer"}, "482957"));
    HttpTransferLink link;
    ASSERT_TRUE(link.SetAddress(QStringLiteral("127.0.0.1"), sim.port()));
    Installer installer(&link);
    const qint64 kBound = ResidentMemory::floodBound(48 << 20);
    ResidentMemory::Growth growth;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (growth.sample() > kBound)
            sim.kill();
    });
    sampler.start(5);
    EXPECT_EQ(installer.run(false), 269);
    growth.sample();
    EXPECT_LE(growth.most(), kBound) << "resident memory grew by " << growth.most() << " bytes";
    // The transfer is over and nothing of the answer is read any more.
    const qint64 after = ResidentMemory::bytes();
    TestLoop::waitFor([] { return false; }, 500);
    EXPECT_LE(ResidentMemory::bytes() - after, 8 << 20);
}

// A recorder answering with a 200 and then trickling its answer, never near the limit: when the transfer's watch
// gives up, the post still under way is ended, not left holding the connection and what comes over it.
TEST(FastrigLink, WatchGivingUpEndsThePostUnderWay)
{
    TestLoop::ensureApp();
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    bool answered = false;
    bool closedByClient = false;
    QTimer trickle;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::disconnected, [&] { closedByClient = true; });
        QObject::connect(peer, &QTcpSocket::readyRead, [&, peer] {
            if (answered || !peer->readAll().contains("REQ="))
                return;
            answered = true;
            peer->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n<start>\n");
            QObject::connect(&trickle, &QTimer::timeout, peer, [peer] { peer->write("J"); });
            trickle.start(50);
        });
    });
    HttpTransferLink link;
    ASSERT_TRUE(link.SetAddress(QStringLiteral("127.0.0.1"), server.serverPort()));
    TransferProfile quick = TransferProfile::H264();
    quick.networkTickMs = 100;
    quick.networkTicks = 5;
    TransferRig<H264Settings, H264TransferImage> installer(&link, quick, defaultSettings(12));
    installer.settings.SetPassword(QStringLiteral("482957"));
    EXPECT_EQ(installer.run(false), 269);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(TestLoop::waitFor([&] { return closedByClient; }, 60000));
}

// A recorder answering the form post in 1-byte chunks, each behind a chunk extension of 8,000 bytes: the framing
// counts against the answer's limit as its body would, so the installer lets go of the answer after about its limit
// in bytes, not after its limit in body bytes. The recorder counts what it got sent and stops on its own far beyond
// that, so that a client without the count ends too.
TEST(FastrigLink, ChunkFramingCountsAgainstTheAnswerLimit)
{
    TestLoop::ensureApp();
    constexpr qint64 kCeiling = qint64(256) << 20;
    const QByteArray chunk = "1;" + QByteArray(8000, 'e') + "\r\nJ\r\n";
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    qint64 queued = 0;
    qint64 sent = 0;
    bool ended = false;
    bool closedByClient = false;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::disconnected, [&] {
            ended = true;
            closedByClient = queued < kCeiling;
        });
        const auto topUp = [&, peer] {
            while (peer->state() == QAbstractSocket::ConnectedState && peer->bytesToWrite() < 256 * 1024
                   && queued < kCeiling)
                queued += peer->write(chunk);
            if (queued >= kCeiling && peer->bytesToWrite() == 0)
                peer->disconnectFromHost();
        };
        QObject::connect(peer, &QTcpSocket::bytesWritten, [&, topUp](qint64 n) {
            sent += n;
            topUp();
        });
        QObject::connect(peer, &QTcpSocket::readyRead, [&, peer, topUp] {
            if (queued > 0 || !peer->readAll().contains("REQ="))
                return;
            queued = peer->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
            topUp();
        });
    });
    HttpTransferLink link;
    ASSERT_TRUE(link.SetAddress(QStringLiteral("127.0.0.1"), server.serverPort()));
    Installer installer(&link);
    EXPECT_EQ(installer.run(false), 269);
    ASSERT_TRUE(TestLoop::waitFor([&] { return ended; }, 60000));
    EXPECT_TRUE(closedByClient);
    // The answer's limit of 1 MiB, its framing room and what the loopback connection buffers on its way.
    EXPECT_LT(sent, qint64(32) << 20) << "the recorder got " << sent << " bytes sent";
}

TEST(FastrigLink, StagedFaultsOverHttp)
{
    TestLoop::ensureApp();
    struct Case { QStringList args; bool write; int message; const char *text; };
    const Case cases[] = {
        {{"--fault", "refuse-read=2"}, false, 275, nullptr},
        {{"--fault", "bad-ready-sum"}, false, 276, nullptr},
        {{"--fault", "ready-status=5"}, false, 307, nullptr},
        {{"--fault", "drop-block=3"}, false, 278, nullptr},
        {{"--fault", "double-block=3"}, false, 277, nullptr}, // a repeat counts once: the read is whole
        {{"--fault", "corrupt-block=5"}, false, 281, nullptr},
        {{"--fault", "bad-end-sum"}, false, 279, nullptr},
        {{"--fault", "refuse-write=1"}, true, 274, nullptr},
        {{"--fault", "wrong-count=190"}, true, 278, nullptr},
        {{"--fault", "fail-write"}, true, 278, nullptr},
        {{"--fault", "bad-language-sum"}, true, 276, nullptr},
        {{"--languages", "KJ"}, true, -1, "Language Error!! Selected Language - KOREAN JAPANESE "},
    };
    for (const Case &c : cases) {
        RecSimProcess sim;
        ASSERT_TRUE(sim.start(QStringList {"--profile", "fastrig-h264"} + c.args, "482957"));
        HttpTransferLink link;
        ASSERT_TRUE(link.SetAddress(QStringLiteral("127.0.0.1"), sim.port()));
        Installer installer(&link);
        const QByteArray before = SettingsFile::Serialize(installer.settings);
        EXPECT_EQ(installer.run(c.write), c.message) << c.args.join(' ').toStdString();
        if (c.text) {
            EXPECT_EQ(installer.ui.texts, QStringList {QString::fromLatin1(c.text)});
        }
        EXPECT_EQ(SettingsFile::Serialize(installer.settings) == before, c.message != 277);
    }
}

} // namespace

namespace {

bool printable(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= ' ' && c <= '~'; });
}

// The simulated recorder's factory settings read as a recorder fresh from the factory: names to read, ports in
// "(0~9999)" and an address.
TEST(FastrigLink, FactorySettingsAreReadable)
{
    TestLoop::ensureApp();
    for (int model : {12, 21}) {
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "fastrig-h264", "--model-code", QString::number(model)}, "482957"));
        HttpTransferLink link;
        ASSERT_TRUE(link.SetAddress(QStringLiteral("127.0.0.1"), sim.port()));
        TransferRig<H264Settings, H264TransferImage> reader(&link, TransferProfile::H264(), defaultSettings(model));
        reader.settings.SetPassword(QStringLiteral("482957"));
        ASSERT_EQ(reader.run(false), 277) << model;
        const H264Settings &s = reader.settings;
        for (int c = 0; c < s.camera.channels(); ++c)
            EXPECT_TRUE(printable(s.camera.CameraName(c))) << model << " camera " << c;
        EXPECT_TRUE(printable(s.system.Text(SystemSection::DvrName, 13)));
        ASSERT_GT(s.system.UsersInUse(), 0);
        for (int slot = 0; slot < s.system.UsersInUse(); ++slot)
            EXPECT_TRUE(printable(s.system.UserNameOf(slot))) << model << " user " << slot;
        for (int port : {NetworkSection::DnsPort1, NetworkSection::DnsPort2, NetworkSection::NetworkPort,
                         NetworkSection::DhcpPort, NetworkSection::PppoePort})
            EXPECT_LE(s.network.U32(port), 9999u) << model << " port at " << port;
        EXPECT_NE(s.network.U32(NetworkSection::IpAddress), 0u);
        EXPECT_EQ(s.network.U8(NetworkSection::SubnetMask), 255);
    }
}

} // namespace
