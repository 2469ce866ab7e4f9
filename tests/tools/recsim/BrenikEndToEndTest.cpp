// The Brenik recorder over a raw socket: the login chain a client walks, refusals, live video that
// ffprobe decodes (also in the word-swapped form), audio frames of the model's layout and talk-back.
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "tests/tools/recsim/ByteAt.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace ByteAt;

// A request as the tables lay it out, written here on its own.
QByteArray request(int command, int length, int sub = 0, const std::map<int, int>& bytes = {})
{
    // The length stands in the head twice: the first word, high byte first, leaves out its own 4
    // bytes, while bytes 9 to 11 hold the whole size, low byte first. A 20-byte request starts 00
    // 00 00 10 and has 14 00 00 at offset 9. The extra bytes are set last and their offsets must
    // lie below the length.
    QByteArray f(length, '\0');
    const quint32 rest = quint32(length - 4);
    f[0] = char(rest >> 24);
    f[1] = char(rest >> 16);
    f[2] = char(rest >> 8);
    f[3] = char(rest);
    f[5] = char(0xA1);
    f[6] = char(command);
    f[8] = char(sub);
    f[9] = char(length);
    f[10] = char(length >> 8);
    f[11] = char(length >> 16);
    for (const auto& [at, value] : bytes)
        f[at] = char(value);
    return f;
}

// Bytes 13 and 14 give the lengths of the two texts, which follow from offset 15 without
// terminators. "ADMIN" with a 9-character password makes a frame of 15 + 5 + 9 = 29 bytes.
QByteArray login(const QByteArray& user, const QByteArray& password)
{
    QByteArray f = request(1, 15 + int(user.size() + password.size()), 0,
                           {{13, int(user.size())}, {14, int(password.size())}});
    f.replace(15, user.size(), user);
    f.replace(15 + user.size(), password.size(), password);
    return f;
}

class Link
{
public:
    bool open(quint16 port)
    {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        return m_socket.waitForConnected(60000);
    }
    void send(const QByteArray& frame)
    {
        m_socket.write(frame);
        m_socket.flush();
    }
    // Commands are single bytes, so negative values are free for special meanings; -1 is already
    // taken by the default of next().
    static constexpr int kAny = -2;

    // The next whole frame of the wanted command; by default the next that is not live data.
    QByteArray next(int wanted = -1, int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            while (m_inbox.size() >= 12) {
                // The size is a 24-bit number, low byte first, and includes the 12-byte head.
                const int total = int(le16(m_inbox, 9) | quint32(u8(m_inbox, 11)) << 16);
                EXPECT_EQ(u8(m_inbox, 5), 0xA1);
                EXPECT_GE(total, 12);
                // Leaves the inner loop to read more bytes. A size below 12 must not get past
                // this: with 0, nothing would be removed and the loop would spin on the same
                // bytes.
                if (total < 12 || m_inbox.size() < total)
                    break;
                const QByteArray f = m_inbox.left(total);
                m_inbox.remove(0, total);
                // A frame that does not match is already out of the inbox and is lost. Tests
                // therefore have to ask for replies in the order in which they arrive.
                if (wanted == kAny || (wanted == -1 ? u8(f, 6) != 41 : u8(f, 6) == wanted))
                    return f;
            }
            // A wait that merely times out is no reason to stop; only a connection that is gone
            // ends the search early.
            if (!m_socket.waitForReadyRead(200) && m_socket.state() != QAbstractSocket::ConnectedState)
                return {};
            m_inbox.append(m_socket.readAll());
        }
        return {};
    }
    // Throws away what arrives while it waits, so frames received here never reach next().
    bool closedWithin(int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (m_socket.state() != QAbstractSocket::ConnectedState)
                return true;
            m_socket.waitForReadyRead(100);
            m_socket.readAll();
        }
        return false;
    }

private:
    QTcpSocket m_socket;
    QByteArray m_inbox;
};

// Collects whole video frames of one channel from live-data fragments.
struct Assembly {
    QByteArray data;
    // The size of the whole frame as its first fragment announces it; the frame is complete when
    // data has grown to it.
    quint32 size = 0;
    int frames = 0;
    bool firstIsKey = false;
    QList<QByteArray> units;

    // Offset 0 starts a new frame and drops an unfinished one; a later fragment has to begin where
    // the collected data ends. A frame of 2500 bytes in fragments of 1000 comes with offsets 0,
    // 1000 and 2000 and is stored after the third.
    void add(const QByteArray& f)
    {
        const quint32 offset = le32(f, 20);
        if (offset == 0) {
            data.clear();
            size = le32(f, 16);
            if (frames == 0)
                firstIsKey = u8(f, 15) == 1;
            // A key picture is marked twice, by type 1 in byte 15 and by the low bit of byte 39,
            // and the two must agree.
            EXPECT_EQ(u8(f, 39) & 1, u8(f, 15) == 1 ? 1 : 0);
        }
        EXPECT_EQ(offset, quint32(data.size()));
        data.append(f.mid(40));
        if (quint32(data.size()) == size) {
            units.append(data);
            ++frames;
        }
    }
};

// Reverses the bytes of each whole 4-byte word, so 06 01 00 00 becomes 00 00 01 06. A rest of 1 to
// 3 bytes stays as it is, and a second call restores the input.
QByteArray swapWords(QByteArray d)
{
    for (qsizetype i = 0; i + 4 <= d.size(); i += 4) {
        std::swap(d[i], d[i + 3]);
        std::swap(d[i + 1], d[i + 2]);
    }
    return d;
}

// Lets ffprobe decode the joined units and returns its count of frames. Any failure, and a picture
// size other than 352x288, gives -1, which fails the callers' lower bounds.
int decodedFrames(const QList<QByteArray>& units)
{
    QByteArray stream;
    for (const QByteArray& unit : units)
        stream.append(unit);
    QTemporaryDir dir;
    const QString path = dir.filePath("video.h264");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write(stream);
    // Closed before ffprobe starts, so that no buffered bytes are missing from what it reads.
    file.close();
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-f", "h264", "-count_frames", "-select_streams", "v:0", "-show_entries",
                            "stream=nb_read_frames,width,height", "-of", "csv=p=0", path});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return -1;
    // ffprobe puts the size before the count, whatever the order in the request: "352,288,20"
    // means 20 frames.
    const QList<QByteArray> fields = probe.readAllStandardOutput().trimmed().split(',');
    return fields.size() == 3 && fields[0] == "352" && fields[1] == "288" ? fields[2].toInt() : -1;
}

class BrenikEndToEnd : public ::testing::Test
{
protected:
    static constexpr char kPassword[] = "pa55-Word";

    void start(const QStringList& extra = {})
    {
        // The picture size is the one decodedFrames() insists on; the two have to change together.
        ASSERT_TRUE(m_sim.start(QStringList {"--profile", "brenik", "--size", "352x288", "--fps", "15"} + extra,
                                kPassword))
            << m_sim.errors().toStdString();
        ASSERT_TRUE(m_link.open(m_sim.port()));
    }

    // The live login chain of a client, each reply checked where the client relies on it.
    void loginChain(int cameras)
    {
        m_link.send(login("ADMIN", kPassword));
        const QByteArray svc = m_link.next();
        ASSERT_EQ(u8(svc, 6), 2);
        ASSERT_EQ(u8(svc, 7), 0);
        EXPECT_TRUE(u8(svc, 20) & 0x08);
        EXPECT_TRUE(u8(svc, 21) & 0x01);
        // Compares just the bits of the cameras in use: 3 cameras give the mask 0x7, and higher
        // bits may have any value.
        EXPECT_EQ(le16(svc, 22) & ((1u << cameras) - 1), (1u << cameras) - 1);

        m_link.send(request(28, 20, 0, {{14, 3}, {15, 35}, {16, 3}, {17, 10}}));
        const QByteArray model = m_link.next();
        ASSERT_EQ(u8(model, 6), 29);
        ASSERT_EQ(model.size(), 104);
        EXPECT_EQ(u8(model, 14), cameras);

        m_link.send(request(115, 12));
        const QByteArray map = m_link.next();
        ASSERT_EQ(u8(map, 6), 116);
        ASSERT_EQ(map.size(), 28);
        // The 16 bytes behind the head are kept for the audio test, which takes the channel number
        // to request from them.
        m_audioMap = map.mid(12);

        for (int i = 0; i < cameras; ++i) {
            m_link.send(request(6, 13, 0, {{12, i}}));
            const QByteArray ptz = m_link.next();
            ASSERT_EQ(u8(ptz, 6), 7);
            EXPECT_EQ(u8(ptz, 12), i);
        }
        for (int i = 0; i < cameras; ++i) {
            m_link.send(request(172, 17, 0, {{12, i}}));
            const QByteArray values = m_link.next();
            ASSERT_EQ(u8(values, 6), 173);
            EXPECT_EQ(u8(values, 12), i);
        }
        m_link.send(request(46, 12));
        const QByteArray names = m_link.next();
        ASSERT_EQ(u8(names, 6), 47);
        // With 12 bytes of head and 16 per camera, the division drops the 8 bytes left over from
        // the head: 76 bytes give 72 / 16 = 4.
        EXPECT_EQ((names.size() - 4) / 16, cameras);
    }

    // Live video of the given channels for about `frames` frames of channel 0.
    std::map<int, Assembly> watch(quint16 channels, int frames, int stream = 1)
    {
        // Sends one request per channel, its bit spread over two bytes: channel 9 is 0x200, so
        // byte 12 is 0 and byte 13 is 2.
        for (int c = 0; c < 16; ++c)
            if (channels & (1u << c))
                m_link.send(request(135, 20, 19, {{12, int((1u << c) & 0xFF)}, {13, int((1u << c) >> 8)},
                                                  {14, 15}, {16, stream}}));
        std::map<int, Assembly> got;
        // Progress is measured on channel 0 alone, so the mask must include it. Without it, the
        // loop would go on for as long as other channels send live data.
        while (got[0].frames < frames) {
            const QByteArray f = m_link.next(41);
            if (f.isEmpty())
                break;
            // Bit 0 of the kind marks video; other live data has to stay out of the assembly,
            // whose offsets and sizes are those of pictures.
            if (u8(f, 12) & 0x01)
                got[u8(f, 14)].add(f);
        }
        return got;
    }

    // Declared before the link and so destroyed after it: the socket closes while the recorder
    // process object still exists.
    RecSimProcess m_sim;
    Link m_link;
    QByteArray m_audioMap;
};

TEST_F(BrenikEndToEnd, RefusesAWrongPasswordThenAcceptsTheRightOne)
{
    start();
    m_link.send(login("ADMIN", "wrong"));
    const QByteArray refused = m_link.next();
    ASSERT_EQ(u8(refused, 6), 2);
    EXPECT_EQ(u8(refused, 7), 1);
    // Asked before a login has succeeded, this must stay unanswered: a reply to it would be read
    // in place of the next login's.
    m_link.send(request(28, 20));
    m_link.send(login("admin", kPassword)); // the account name is exact
    EXPECT_EQ(u8(m_link.next(), 7), 1);
    loginChain(4);
}

TEST_F(BrenikEndToEnd, LiveVideoOfRequestedChannelsDecodes)
{
    start({"--channels", "3", "--fragment", "1000"});
    loginChain(3);
    // Mask 0x5 asks for channels 0 and 2 and leaves out channel 1 between them.
    std::map<int, Assembly> got = watch(0x5, 20);
    ASSERT_GE(got[0].frames, 20);
    EXPECT_TRUE(got[0].firstIsKey);
    // Uses count() because indexing with [1] would itself create the entry.
    EXPECT_EQ(got.count(1), 0u);
    ASSERT_GT(got[2].frames, 0);
    EXPECT_TRUE(got[2].firstIsKey);
    EXPECT_TRUE(got[0].units[0].startsWith(QByteArrayLiteral("\x00\x00\x01\x06")));

    // A stop of channel 0 leaves channel 2 running; the status reply marks where the stop took effect.
    m_link.send(request(4, 16, 136, {{12, 1}}));
    m_link.send(request(34, 12));
    // Skipping ahead to the status reply also discards the live frames sent before it, among them
    // the last ones of channel 0.
    ASSERT_FALSE(m_link.next(35).isEmpty());
    int channel0 = 0, channel2 = 0;
    while (channel2 < 10) {
        const QByteArray f = m_link.next(41);
        ASSERT_FALSE(f.isEmpty());
        channel0 += u8(f, 14) == 0 ? 1 : 0;
        // Counts a picture of channel 2 once, at its first fragment, whereas any fragment of
        // channel 0 counts as a failure.
        channel2 += u8(f, 14) == 2 && le32(f, 20) == 0 ? 1 : 0;
    }
    EXPECT_EQ(channel0, 0);
    EXPECT_GE(decodedFrames(got[0].units), 20);
}

TEST_F(BrenikEndToEnd, WordSwappedVideoDecodesOnceTurnedBack)
{
    start({"--word-swap", "--channels", "1"});
    loginChain(1);
    std::map<int, Assembly> got = watch(0x1, 15);
    ASSERT_GE(got[0].frames, 15);
    EXPECT_TRUE(got[0].units[0].startsWith(QByteArrayLiteral("\x06\x01\x00\x00")));
    // Each unit is turned back by itself, since its words are counted from its own first byte.
    // Swapping the joined stream would go wrong after a unit whose size is no multiple of 4.
    QList<QByteArray> normal;
    for (const QByteArray& unit : got[0].units)
        normal.append(swapWords(unit));
    EXPECT_TRUE(normal[0].startsWith(QByteArrayLiteral("\x00\x00\x01\x06")));
    EXPECT_GE(decodedFrames(normal), 15);
}

TEST_F(BrenikEndToEnd, AudioStatusPtzRelayAndTalkBack)
{
    start({"--channels", "2", "--audio-channels", "2", "--model-code", "13", "--motion-period", "0.2"});
    loginChain(2);

    m_link.send(request(61, 16, 0, {{12, u8(m_audioMap, 1)}, {14, 1}}));
    const QByteArray audio = [&] {
        for (;;) {
            const QByteArray f = m_link.next(41);
            if (f.isEmpty() || (u8(f, 12) & 0x10))
                return f;
        }
    }();
    ASSERT_FALSE(audio.isEmpty());
    EXPECT_EQ(u8(audio, 12), 0x50);
    EXPECT_EQ(u8(audio, 14), u8(m_audioMap, 1));
    EXPECT_EQ(le32(audio, 16), 24u + 320u); // model 13: 320 bytes of 16-bit samples behind 24 bytes
    EXPECT_EQ(audio.size(), 40 + 24 + 320);

    m_link.send(request(39, 14, 0, {{12, 1}, {13, 1}}));
    m_link.send(request(8, 18, 0, {{12, 0}, {13, 14}, {14, 3}, {15, 0}}));
    bool motionSeen = false;
    // Motion comes and goes, so one status may miss it. Up to 200 polls with 50 ms between them
    // watch for at least 10 seconds.
    for (int i = 0; i < 200 && !motionSeen; ++i) {
        m_link.send(request(34, 12));
        const QByteArray status = m_link.next(35);
        ASSERT_GE(status.size(), 28);
        EXPECT_EQ(le16(status, 22), 0x2u);
        EXPECT_EQ(le16(status, 26), 0x3u);
        motionSeen = le16(status, 14) != 0;
        QThread::msleep(50);
    }
    EXPECT_TRUE(motionSeen);

    // Sub-code 1 opens talk-back. In the reply, byte 7 is the result and byte 8 tells whether the
    // channel is open.
    m_link.send(request(63, 12, 1));
    const QByteArray open = m_link.next(65);
    EXPECT_EQ(u8(open, 7), 0);
    EXPECT_EQ(u8(open, 8), 1);
    // A live-data frame in the client's direction: 40 bytes of head and 64 of sound, with the data
    // size at offset 16.
    QByteArray talk = request(41, 40 + 64, 0, {{12, 0x50}, {16, 64}});
    m_link.send(talk);
    m_link.send(request(64, 12));
    const QByteArray closed = m_link.next(65);
    EXPECT_EQ(u8(closed, 8), 0);
}

TEST_F(BrenikEndToEnd, TalkBackUnavailableAndTooManyClients)
{
    start({"--no-two-way", "--max-clients", "1"});
    loginChain(4);
    m_link.send(request(63, 12, 1));
    EXPECT_EQ(u8(m_link.next(65), 7), 14);

    Link second;
    // The second connection itself succeeds; the limit of one client shows only in the answer to
    // its login.
    ASSERT_TRUE(second.open(m_sim.port()));
    second.send(login("ADMIN", kPassword));
    EXPECT_EQ(u8(second.next(), 7), 14);
}

TEST_F(BrenikEndToEnd, StallFaultSilencesTheConnection)
{
    // Stalled right after the rights reply: the rest of the chain stays unanswered, as a hung
    // recorder would leave a client waiting for its watchdog.
    start({"--fault", "stall@0"});
    m_link.send(login("ADMIN", kPassword));
    EXPECT_EQ(u8(m_link.next(), 7), 0);
    QThread::msleep(200);
    m_link.send(request(28, 20));
    m_link.send(request(34, 12));
    // Asks for any frame at all, because the default would skip live data and miss a recorder that
    // still sends it.
    EXPECT_TRUE(m_link.next(Link::kAny, 2000).isEmpty());
}

TEST_F(BrenikEndToEnd, DropFaultClosesTheConnection)
{
    start({"--fault", "drop@0.2"});
    loginChain(4);
    EXPECT_TRUE(m_link.closedWithin(5000));
}

}
