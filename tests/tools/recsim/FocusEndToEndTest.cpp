// The Focus recorder over a raw socket: the login sequence, live channels whose video ffprobe and
// whose sound the client's decoder plays as the camera's tone, events, a device log chain, a firmware
// upgrade and a playback file.
#include "client/media/audio/AudioConverter.h"
#include "client/media/audio/AudioType.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/Tone.h"
#include "tests/tools/recsim/ByteAt.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace ByteAt;

// Requests as the tables lay them out, written here on their own.
class Req
{
public:
    Req& u8(quint32 v) { m_p.append(char(v)); return *this; }
    Req& u16(quint32 v) { return u8(v >> 8).u8(v); }
    Req& u32(quint32 v) { return u16(v >> 16).u16(v); }
    Req& u64(quint64 v) { return u32(quint32(v >> 32)).u32(quint32(v)); }
    Req& text(const QByteArray& t) { u16(quint32(t.size() + 1)); m_p.append(t).append('\0'); return *this; }
    Req& raw(const QByteArray& b) { m_p.append(b); return *this; }
    QByteArray packet(quint32 code, quint32 returnCode = 1) const
    {
        return Req().u32(code).u32(returnCode).u32(quint32(m_p.size())).m_p + m_p;
    }

private:
    QByteArray m_p;
};

struct Packet {
    quint32 code = 0;
    quint32 rc = 0;
    QByteArray p;
};

class Link
{
public:
    bool open(quint16 port)
    {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        return m_socket.waitForConnected(60000);
    }
    void send(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    bool fill(qsizetype n, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_inbox.size() < n) {
            if (timer.elapsed() > timeoutMs)
                return false;
            if (!m_socket.waitForReadyRead(100) && m_socket.state() != QAbstractSocket::ConnectedState)
                return false;
            m_inbox.append(m_socket.readAll());
        }
        return true;
    }
    // The next packet of the code (0: any packet).
    Packet next(quint32 code = 0, int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (!fill(12, timeoutMs))
                return {};
            const quint32 size = be32(m_inbox, 8);
            EXPECT_LT(size, 4u << 20);
            if (!fill(12 + size, timeoutMs))
                return {};
            Packet p {be32(m_inbox, 0), be32(m_inbox, 4), m_inbox.mid(12, size)};
            m_inbox.remove(0, 12 + size);
            if (code == 0 || p.code == code)
                return p;
        }
        return {};
    }
    quint32 word(int timeoutMs = 5000)
    {
        if (!fill(4, timeoutMs))
            return 0;
        const quint32 w = be32(m_inbox, 0);
        m_inbox.remove(0, 4);
        return w;
    }
    bool closedWithin(int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (m_socket.state() != QAbstractSocket::ConnectedState)
                return true;
            m_socket.waitForReadyRead(100);
        }
        return false;
    }

private:
    QTcpSocket m_socket;
    QByteArray m_inbox;
};

QByteArray channelOpen(int selector, int channel, quint32 date = 0, quint32 time = 0, int mode = 0)
{
    return Req().u16(0).u8(selector).u8(channel).u32(date).u32(time).u8(0).u8(mode).packet(0x0A000002);
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return f.fileName();
}

// The client's own decoding of IMA ADPCM units: each 168-byte block on its own, as the windows hand them over.
QByteArray decodeIma(const QList<QByteArray>& units)
{
    AudioConverter converter;
    QByteArray pcm;
    for (const QByteArray& unit : units) {
        for (qsizetype at = 0; at + 168 <= unit.size(); at += 168) {
            QByteArray out(4096, '\0');
            const int n = converter.DecodeAudio(0, reinterpret_cast<int16_t*>(out.data()), int(out.size()),
                                                reinterpret_cast<const uint8_t*>(unit.constData() + at), 168,
                                                AUDIO_TYPE_IMA_ADPCM);
            pcm.append(out.left(n));
        }
    }
    return pcm;
}

QByteArray run(const QString& program, const QStringList& args, int* exitCode)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}

class FocusEndToEnd : public ::testing::Test
{
protected:
    static constexpr char kPassword[] = "s3cret";

    void start(const QStringList& extra = {})
    {
        ASSERT_TRUE(m_sim.start(QStringList {"--profile", "focus", "--size", "352x288", "--fps", "15"} + extra,
                                kPassword))
            << m_sim.errors().toStdString();
        ASSERT_TRUE(m_link.open(m_sim.port()));
    }

    // The live login sequence of a client.
    void login(int cameras, bool live = true)
    {
        m_link.send(Req().text("admin").text(kPassword).u8(1).packet(0x0A000001));
        const Packet reply = m_link.next();
        ASSERT_EQ(reply.code, 0xAA000001u);
        ASSERT_EQ(reply.rc, 1u);
        m_link.send(Req().packet(0x0A07000A));
        ASSERT_EQ(m_link.next().code, 0xAA07000Au);
        if (live) {
            m_link.send(Req().raw("[DEVICE_INFO]").packet(0x0AF00000));
            const Packet text = m_link.next();
            ASSERT_EQ(text.code, 0xAAF00000u);
            EXPECT_TRUE(text.p.contains("\nDUAL_STREAM="));
            m_deviceText = text.p;
        }
        m_link.send(Req().packet(0x0A070002));
        const Packet info = m_link.next();
        ASSERT_EQ(info.code, 0xAA070002u);
        m_link.send(Req().packet(0x0A07000F));
        const Packet status = m_link.next(0xAA07000F);
        ASSERT_EQ(status.rc, 1u);
        EXPECT_EQ(u8(status.p, 9), cameras);
        if (live) { // the event states follow every camera status
            EXPECT_TRUE(m_link.next(0xAAF00000).p.contains("[EVENT_NOTIFY]\nMOTION_BMCAM="));
        }
    }

    RecSimProcess m_sim;
    Link m_link;
    QByteArray m_deviceText;
};

TEST_F(FocusEndToEnd, RefusesAWrongPasswordThenLogsIn)
{
    start();
    m_link.send(Req().text("admin").text("wrong").u8(1).packet(0x0A000001));
    const Packet refused = m_link.next();
    EXPECT_EQ(refused.code, 0xAA000001u);
    EXPECT_NE(refused.rc, 1u);
    m_link.send(Req().packet(0x0A070002)); // ignored before login
    login(4);
    EXPECT_TRUE(m_deviceText.contains("\nDUAL_STREAM=TRUE"));
}

TEST_F(FocusEndToEnd, LiveChannelsCarryPropertiesThenDecodableMedia)
{
    start({"--channels", "2", "--refuse-channels", "0x2", "--motion-period", "0.3"});
    login(2);
    m_link.send(channelOpen(10, 1));
    const Packet refused = m_link.next(0xAA000002);
    EXPECT_NE(refused.rc, 1u);
    EXPECT_EQ(u8(refused.p, 0), 1);

    m_link.send(channelOpen(0, 0));
    const Packet opened = m_link.next(0xAA000002);
    EXPECT_EQ(opened.rc, 1u);
    const Packet first = m_link.next(0xAA020101);
    ASSERT_EQ(u8(first.p, 1), 0) << "stream properties come before media";
    EXPECT_EQ(le32(first.p, 34), 0xFFFF0000u);

    // Three seconds of the camera by the units' own time stamps.
    QByteArray video;
    QList<QByteArray> audio;
    int videoUnits = 0;
    qint64 firstPicture = -1, lastPicture = -1, firstSound = -1, lastSound = -1;
    bool firstKey = false, motion = false;
    while (lastPicture - firstPicture < 3000 || !motion) {
        const Packet p = m_link.next();
        ASSERT_NE(p.code, 0u);
        if (p.code == 0xAAF00000u && p.p.contains("EVENT_NOTIFY"))
            motion = motion || !p.p.contains("MOTION_BMCAM=0\n");
        if (p.code != 0xAA020101u || u8(p.p, 1) != 1)
            continue;
        ASSERT_EQ(u8(p.p, 0), 0);
        const QByteArray media = p.p.mid(13);
        EXPECT_EQ(le32(p.p, 2), quint32(11 + media.size()));
        const qint64 stamp = le32(p.p, 7);
        if ((u8(p.p, 6) & 0x0F) == 1) {
            if (videoUnits++ == 0) {
                firstKey = (u8(p.p, 6) & 0x80) != 0;
                firstPicture = stamp;
            }
            lastPicture = stamp;
            video.append(media);
        } else {
            // One IMA ADPCM block: its 4-byte block header (0, 1, half the 164 bytes of IMA data, 0) comes first.
            ASSERT_EQ(media.size(), 168);
            EXPECT_EQ(media.left(4), QByteArray::fromHex("00015200"));
            if (firstSound < 0)
                firstSound = stamp;
            lastSound = stamp;
            audio.append(media);
        }
    }
    EXPECT_TRUE(firstKey);

    QTemporaryDir dir;
    int code = 0;
    const QByteArray frames = run("ffprobe", {"-v", "error", "-f", "h264", "-count_frames", "-show_entries",
                                              "stream=nb_read_frames", "-of", "csv=p=0",
                                              writeFile(dir, "v.h264", video)}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(frames.trimmed().toInt(), videoUnits);
    // The client hears the camera's 1 kHz tone, 40 ms a block, without a gap: as long as the blocks' time stamps
    // say, and beside the pictures from their first to their last.
    const QByteArray pcm = decodeIma(audio);
    EXPECT_EQ(pcm.size(), audio.size() * 320 * 2);
    EXPECT_NEAR(Tone::frequency(pcm), 1000.0, 10.0);
    EXPECT_GT(Tone::rms(pcm), 4000.0);
    EXPECT_NEAR(Tone::seconds(pcm), (lastSound + 40 - firstSound) / 1000.0, 0.001);
    EXPECT_NEAR(firstSound, firstPicture, 100);
    EXPECT_NEAR(Tone::seconds(pcm), (lastPicture - firstPicture) / 1000.0, 0.15);

    m_link.send(Req().u8(0).packet(0x0A090000));
    EXPECT_EQ(m_link.next(0xAA090000).rc, 1u);
}

// The recorder hangs from before a whole second to after it while a live channel is asked for. When it goes on, it
// opens the channel before its cameras catch up: the pictures and sound of the hang, older than the second of the
// open, follow the channel's file properties. Each is stamped from the file's start, which therefore lies before
// them all: no stamp counts below zero.
TEST_F(FocusEndToEnd, LiveUnitsOfAHangAreStampedFromTheirFilesStart)
{
    start({"--channels", "1", "--motion-period", "0"});
    login(1);
    // Hung at least 300 ms before a second and until 100 ms past it: less than a second, which the cameras would
    // drop rather than catch up.
    while (QDateTime::currentMSecsSinceEpoch() % 1000 < 600)
        QThread::msleep(5);
    m_sim.signal(SIGSTOP);
    const qint64 second = (QDateTime::currentMSecsSinceEpoch() / 1000 + 1) * 1000;
    m_link.send(channelOpen(0, 0));
    while (QDateTime::currentMSecsSinceEpoch() < second + 100)
        QThread::msleep(5);
    m_sim.signal(SIGCONT);
    ASSERT_EQ(m_link.next(0xAA000002).rc, 1u);
    const Packet props = m_link.next(0xAA020101);
    ASSERT_EQ(u8(props.p, 1), 0);
    int sounds = 0, pictures = 0;
    while (sounds < 25 || pictures < 15) {
        const Packet p = m_link.next(0xAA020101);
        ASSERT_NE(p.code, 0u);
        if (u8(p.p, 1) != 1)
            continue;
        ++((u8(p.p, 6) & 0x0F) == 1 ? pictures : sounds);
        ASSERT_LT(le32(p.p, 7), 60000u) << "unit " << sounds + pictures << " of the channel";
    }
}

TEST_F(FocusEndToEnd, MuLawAudioNamedByItsGuid)
{
    start({"--channels", "1", "--audio", "ulaw", "--motion-period", "0"});
    login(1);
    m_link.send(channelOpen(0, 0));
    ASSERT_EQ(m_link.next(0xAA000002).rc, 1u);
    const Packet props = m_link.next(0xAA020101);
    ASSERT_EQ(u8(props.p, 1), 0);
    const QByteArray guid = QByteArray::fromHex("3db2a5d17917f24ea2fc5261ceba8f69");
    EXPECT_TRUE(props.p.contains(guid));
    QByteArray ulaw;
    while (ulaw.size() < 3200) {
        const Packet p = m_link.next(0xAA020101);
        ASSERT_NE(p.code, 0u);
        if (u8(p.p, 1) == 1 && (u8(p.p, 6) & 0x0F) == 2) {
            EXPECT_EQ(p.p.size() - 13, 320);
            ulaw.append(p.p.mid(13));
        }
    }
    QTemporaryDir dir;
    int code = 0;
    const QByteArray pcm = run("ffmpeg", {"-v", "error", "-f", "mulaw", "-ar", "8000", "-ac", "1", "-i",
                                          writeFile(dir, "a.ulaw", ulaw), "-f", "s16le", "-"}, &code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(pcm.size(), ulaw.size() * 2);
    qint64 energy = 0;
    for (int i = 0; i + 1 < pcm.size(); i += 2)
        energy += std::abs(qint16(quint16(u8(pcm, i)) | quint16(u8(pcm, i + 1)) << 8));
    EXPECT_GT(energy / (pcm.size() / 2), 2000);
}

TEST_F(FocusEndToEnd, LogPagesChainToTheLastAndNotSupported)
{
    start({"--log-page", "6", "--split", "5"}); // every packet arrives in pieces of 5 bytes
    login(4);
    quint64 position = 0;
    int entries = 0, pages = 0;
    for (;;) {
        m_link.send(Req().u64(position).u32(position ? 1825 : 1824).u64(20000101000000000ull).u64(29991231235959000ull)
                        .u32(4).u8(0).u8(1).u8(2).u8(3).raw(QByteArray(30, '\0')).u32(100).packet(0x0AF00002));
        const Packet page = m_link.next(0xAAF00002);
        ASSERT_EQ(page.rc, 1u);
        ++pages;
        const quint32 count = be32(page.p, 8);
        int at = 12;
        for (quint32 i = 0; i < count; ++i) {
            position = (quint64(be32(page.p, at)) << 32) | be32(page.p, at + 4);
            const int w = int(be16(page.p, at + 8));
            at += 10 + w + 67 + int(be16(page.p, at + 10 + w + 56));
        }
        entries += int(count);
        if (be32(page.p, 4) & 0x80000000u)
            break;
        ASSERT_LT(pages, 20);
    }
    EXPECT_EQ(entries, 20);
    EXPECT_EQ(pages, 4);

    RecSimProcess other;
    ASSERT_TRUE(other.start({"--profile", "focus", "--no-log"}, kPassword));
    Link link;
    ASSERT_TRUE(link.open(other.port()));
    link.send(Req().text("admin").text(kPassword).u8(1).packet(0x0A000001));
    ASSERT_EQ(link.next(0xAA000001).rc, 1u);
    link.send(Req().u64(0).u32(1824).u64(0).u64(0).u32(1).u8(0).raw(QByteArray(30, '\0')).u32(100).packet(0x0AF00002));
    EXPECT_EQ(link.next(0xAAF00002).rc, 0xF00F0001u);
}

TEST_F(FocusEndToEnd, UpgradeWordsThenRestart)
{
    start({"--motion-period", "0"}); // no event text may cross the transfer
    login(4);
    QByteArray file(1000, 'f');
    file[file.size() - 5] = 4;
    file[file.size() - 2] = char(0x25);
    m_link.send(Req().u16(8).raw("fw.bin").u8(0).u8(0).u32(quint32(file.size())).raw(file).packet(0x0A070008));
    EXPECT_EQ(m_link.word(), 1u);
    EXPECT_EQ(m_link.word(), 1u);
    EXPECT_TRUE(m_link.closedWithin(5000));
}

TEST_F(FocusEndToEnd, PlaybackDaysMinutesAndAFileToItsEnd)
{
    start({"--channels", "2", "--file-minutes", "1", "--recorded-hours", "2", "--fps", "5"});
    login(2, false);
    m_link.send(Req().packet(0x0A040003));
    const Packet first = m_link.next(0xAA040003);
    ASSERT_EQ(first.rc, 1u);
    const QDateTime start = QDateTime::currentDateTime().addSecs(-3600);
    const quint32 date = quint32(start.date().year() * 10000 + start.date().month() * 100 + start.date().day());
    m_link.send(Req().u32(date).u32(0x3).packet(0x0A040004));
    const Packet minutes = m_link.next(0xAA040004);
    ASSERT_EQ(u8(minutes.p, 0), 2);
    EXPECT_NE(u8(minutes.p, 2 + start.time().hour() * 60 + start.time().minute()), 0);

    // Opened 4 s before a file's end and sent as fast as the link allows until the end of file.
    const QTime at(start.time().hour(), start.time().minute(), 56);
    m_link.send(channelOpen(1, 1, date, quint32(at.hour() * 10000 + at.minute() * 100 + at.second())));
    EXPECT_EQ(m_link.next(0xAA000002).rc, 1u);
    const Packet props = m_link.next(0xAA020101);
    ASSERT_EQ(u8(props.p, 1), 0);
    EXPECT_EQ(u8(props.p, 42 + 25), 0) << "files start on whole minutes";
    EXPECT_EQ(le32(props.p, 42 + 38), 60000u);
    int units = 0;
    quint32 firstStamp = 0, lastStamp = 0;
    QList<QByteArray> sound;
    for (;;) {
        const Packet p = m_link.next(0xAA020101);
        ASSERT_NE(p.code, 0u);
        if (p.rc == 0xF00A0006u) {
            EXPECT_EQ(u8(p.p, 0), 1);
            break;
        }
        if (u8(p.p, 1) != 1)
            continue;
        if ((u8(p.p, 6) & 0x0F) == 1) {
            lastStamp = le32(p.p, 7);
            firstStamp = units++ == 0 ? lastStamp : firstStamp;
        } else {
            sound.append(p.p.mid(13));
        }
    }
    EXPECT_EQ(units, 4 * 5);
    EXPECT_EQ(firstStamp, 56000u);
    EXPECT_EQ(lastStamp, 59800u);
    // The recorded sound beside those pictures: its 700 Hz tone, in the same IMA ADPCM blocks as live.
    const QByteArray pcm = decodeIma(sound);
    EXPECT_NEAR(Tone::frequency(pcm), 700.0, 10.0);
    EXPECT_NEAR(Tone::seconds(pcm), units / 5.0, 0.2);

    m_link.send(Req().u8(1).packet(0x0A060008));
    const Packet next = m_link.next(0xAA020101);
    ASSERT_EQ(u8(next.p, 1), 0);
    EXPECT_EQ(u8(next.p, 42 + 24), (at.minute() + 1) % 60);

    // Play in real time from the file's start, then a pause holds the channel: after the
    // keep-alive reply, which follows the pause reply, no more media of it arrives.
    m_link.send(Req().u8(1).u32(0).u8(1).packet(0x0A060007));
    const Packet play = m_link.next(0xAA060007);
    EXPECT_EQ(play.rc, 1u);
    EXPECT_EQ(u8(play.p, 0), 1);
    int played = 0;
    while (played < 3) {
        const Packet p = m_link.next(0xAA020101);
        ASSERT_NE(p.code, 0u);
        played += u8(p.p, 1) == 1 && (u8(p.p, 6) & 0x0F) == 1 ? 1 : 0;
    }
    // Fast play forward (return code 0) sends key frames only, one recorded second apart; backward play
    // (return code 1, direction 0) every picture backward, each a key frame.
    const auto keyStamps = [&](int count) {
        QList<qint64> stamps;
        while (stamps.size() < count) {
            const Packet p = m_link.next(0xAA020101);
            if (p.code == 0)
                break;
            if (u8(p.p, 1) != 1 || (u8(p.p, 6) & 0x0F) != 1)
                continue;
            EXPECT_TRUE(u8(p.p, 6) & 0x80) << "key frames only";
            stamps << qint64(le32(p.p, 7));
        }
        return stamps;
    };
    m_link.send(Req().u8(1).u32(10000).u8(1).packet(0x0A060005, 0));
    ASSERT_EQ(m_link.next(0xAA060005).rc, 1u);
    const QList<qint64> fast = keyStamps(4);
    ASSERT_EQ(fast.size(), 4);
    EXPECT_EQ(fast[0], 10000);
    EXPECT_EQ(fast[3] - fast[2], 1000);
    m_link.send(Req().u8(1).u32(30000).u8(0).packet(0x0A060005, 1));
    ASSERT_EQ(m_link.next(0xAA060005).rc, 1u);
    QList<qint64> back = keyStamps(6);
    while (!back.isEmpty() && back.first() != 30000)
        back.removeFirst(); // fast-play frames already on the way
    ASSERT_GE(back.size(), 2);
    EXPECT_EQ(back[0] - back[1], 200); // 5 pictures a second

    m_link.send(Req().u8(1).u8(0).packet(0x0A020008));
    m_link.send(Req().packet(0x0A7F0001));
    ASSERT_EQ(m_link.next(0xAA7F0001).rc, 1u);
    EXPECT_EQ(m_link.next(0xAA020101, 1500).code, 0u);
}

}

// The idle timeout closes a silent live connection but never a playback connection: the client keeps that one
// open without a keep-alive while a picture stands paused.
TEST_F(FocusEndToEnd, IdleTimeoutSparesPlaybackConnections)
{
    start({"--channels", "1", "--idle-timeout", "1"});
    login(1, false);
    m_link.send(Req().packet(0x0A040003)); // the first recorded date: a playback request
    ASSERT_EQ(m_link.next(0xAA040003).rc, 1u);
    EXPECT_FALSE(m_link.closedWithin(3000)) << "the playback connection was closed for its silence";

    Link live;
    ASSERT_TRUE(live.open(m_sim.port()));
    live.send(Req().text("admin").text(kPassword).u8(1).packet(0x0A000001));
    ASSERT_EQ(live.next().rc, 1u);
    live.send(Req().raw("[DEVICE_INFO]").packet(0x0AF00000));
    ASSERT_EQ(live.next(0xAAF00000).code, 0xAAF00000u);
    EXPECT_TRUE(live.closedWithin(5000)) << "a silent live connection stays open";
}
