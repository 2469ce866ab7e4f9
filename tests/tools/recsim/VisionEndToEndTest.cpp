// The Vision camera over raw sockets: login with texts cut to 32 bytes, device information, the
// stream with its media headers (H.264 and MJPEG that ffprobe decodes), STOP, and the event port.
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/recsim/ByteAt.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ByteAt;

// Lays out one packet: the bytes 0x68 0x76 and a 5, the command, the payload length and then the
// payload. Command 5 with four zero bytes goes out as 68 76 05, 05 00 00 00, 04 00 00 00, 00 00 00
// 00.
QByteArray packet(quint32 command, const QByteArray& payload = {})
{
    QByteArray h(11, '\0');
    h[0] = char(0x68);
    h[1] = char(0x76);
    h[2] = 5;
    // Low byte first for both numbers, at the offsets 3 and 7 where Link::next() reads them back.
    for (int i = 0; i < 4; ++i) {
        h[3 + i] = char(command >> (8 * i));
        h[7 + i] = char(quint32(payload.size()) >> (8 * i));
    }
    return h + payload;
}

// User and password each get a 32-byte field, padded with zeros, and two zero bytes close the
// 66-byte payload.
QByteArray auth(const QByteArray& user, const QByteArray& password)
{
    QByteArray p(66, '\0');
    // Exactly as many zeros are replaced as bytes put in, so the array keeps its length and the
    // password field stays at offset 32. A 33-byte name replaces 32 bytes; an 8-byte password
    // replaces 8 and leaves 24 zeros.
    p.replace(0, std::min<qsizetype>(32, user.size()), user.left(32));
    p.replace(32, std::min<qsizetype>(32, password.size()), password.left(32));
    return packet(1, p);
}

// A blocking client for either port. Bytes beyond the packet just returned wait in m_inbox, so a
// packet may arrive in pieces or together with the next one.
class Link
{
public:
    bool open(quint16 port)
    {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        return m_socket.waitForConnected(60000);
    }
    void send(const QByteArray& b)
    {
        m_socket.write(b);
        m_socket.flush();
    }
    // The next packet's command and payload (command 0 when none came).
    std::pair<quint32, QByteArray> next(int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        // The buffer is looked at before the socket: a packet that came along with the previous
        // one is returned without waiting.
        while (timer.elapsed() < timeoutMs) {
            if (m_inbox.size() >= 11) {
                EXPECT_EQ(le16(m_inbox, 0), 0x7668u);
                const quint32 length = le32(m_inbox, 7);
                // A packet still short of its stated length stays in the buffer until a later pass
                // completes it.
                if (m_inbox.size() >= 11 + qsizetype(length)) {
                    std::pair<quint32, QByteArray> p {le32(m_inbox, 3), m_inbox.mid(11, length)};
                    m_inbox.remove(0, 11 + length);
                    return p;
                }
            }
            // Short waits let the loop check its time limit again. Bytes read in the last pass are
            // kept for the next call.
            m_socket.waitForReadyRead(100);
            m_inbox.append(m_socket.readAll());
        }
        return {0, {}};
    }

private:
    QTcpSocket m_socket;
    QByteArray m_inbox;
};

// Has ffprobe decode the data as the given format and returns "width,height,frames", such as
// "352,288,20". If the file can't be written the result is empty, and the callers' check for three
// fields fails.
QByteArray probe(const QString& format, const QByteArray& data)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("v"));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(data);
    // Closing writes out the buffered bytes before ffprobe opens the file.
    f.close();
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-f", format, "-count_frames", "-show_entries", "stream=width,height,nb_read_frames",
                        "-of", "csv=p=0", f.fileName()});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().trimmed();
}

class VisionEndToEnd : public ::testing::Test
{
protected:
    // A 33-byte account name is cut to its first 32 bytes on the wire, and the camera compares it so.
    const QByteArray kUser = QByteArray("operator-with-a-very-long-name-XY");
    static constexpr char kPassword[] = "cam-pass";

    void start(const QStringList& extra)
    {
        // The event port is passed as 0, so its real number has to be asked from the simulator
        // once it runs.
        ASSERT_TRUE(m_sim.start(QStringList {"--profile", "vision", "--user", QString::fromLatin1(kUser), "--event-port",
                                             "0", "--fps", "15"} + extra, kPassword))
            << m_sim.errors().toStdString();
        m_eventPort = m_sim.eventPort();
        ASSERT_NE(m_eventPort, 0) << m_sim.banner().toStdString();
        ASSERT_TRUE(m_link.open(m_sim.port()));
    }

    // Login and device information; then START and the data packets of about `frames` pictures.
    QByteArray stream(int frames, int code, int codec, bool pal)
    {
        // Both logins put the same 32 name bytes on the wire, so only the password makes the
        // difference. They share one connection, which must survive the refusal.
        m_link.send(auth(kUser, "wrong"));
        const auto refused = m_link.next();
        EXPECT_EQ(refused.first, 0x102u);
        EXPECT_EQ(le32(refused.second, 0), 1u);
        m_link.send(auth(kUser.left(32), kPassword));
        const auto accepted = m_link.next();
        EXPECT_EQ(accepted.first, 0x102u);
        EXPECT_EQ(le32(accepted.second, 0), 0u);
        m_link.send(packet(2));
        const auto info = m_link.next();
        EXPECT_EQ(info.first, 0x103u);
        // The last field read is one byte at offset 64, hence 65. The values 3, 2 and 1 match the
        // sensor, alarm and audio options that callers of stream() must pass to start().
        EXPECT_GE(info.second.size(), 65);
        EXPECT_EQ(le32(info.second, 56), 3u);
        EXPECT_EQ(le32(info.second, 60), 2u);
        EXPECT_EQ(u8(info.second, 64), 1);

        QByteArray a(4, '\0');
        m_link.send(packet(5, a));
        QByteArray data;
        // Only picture packets count towards `frames`; 0x101 packets in between are skipped.
        // Anything else, including the 0 of a timeout, ends the loop.
        for (int n = 0; n < frames;) {
            const auto p = m_link.next();
            if (p.first == 0x101u)
                continue;
            EXPECT_EQ(p.first, 0x104u);
            if (p.first != 0x104u)
                break;
            const QByteArray& m = p.second;
            EXPECT_EQ(u8(m, 9) & 0x0F, code);
            // Byte 18 holds the codec in bits 5 and 6 and the PAL flag in bit 7: codec 1 with PAL
            // gives 0xA0 in these bits.
            EXPECT_EQ((u8(m, 18) >> 5) & 3, codec);
            EXPECT_EQ((u8(m, 18) & 0x80) != 0, pal);
            // The low 20 bits are the picture's length without the 40-byte media header, so a
            // payload of 1040 bytes must state 1000.
            EXPECT_EQ(le32(m, 20) & 0xFFFFF, quint32(m.size() - 40));
            EXPECT_EQ(le32(m, 20) >> 20, 0u);
            if (n == 0)
                EXPECT_EQ(u8(m, 28) & 3, 1) << "the stream opens with a key frame";
            // Without the headers the pictures join into a plain elementary stream that ffprobe
            // can read.
            data.append(m.mid(40));
            ++n;
        }
        return data;
    }

    // Declared before m_link, so the socket is destroyed before the simulator.
    RecSimProcess m_sim;
    Link m_link;
    quint16 m_eventPort = 0;
};

TEST_F(VisionEndToEnd, H264StreamStopsOnRequest)
{
    start({"--resolution-code", "6", "--pal", "--sensors", "3", "--alarms", "2", "--audio-channels", "1"});
    const QByteArray h264 = stream(20, 6, 1, true);
    const QList<QByteArray> fields = probe("h264", h264).split(',');
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0], "352");
    EXPECT_EQ(fields[1], "288");
    EXPECT_GE(fields[2].toInt(), 20);

    // After STOP's result no picture follows.
    m_link.send(packet(8));
    // Pictures sent before STOP took effect may still arrive, so they are read past until the
    // result comes.
    for (;;) {
        const auto p = m_link.next();
        ASSERT_NE(p.first, 0u);
        if (p.first == 0x101u)
            break;
    }
    // At 15 pictures a second, about 22 would have come in these 1.5 seconds.
    EXPECT_EQ(m_link.next(1500).first, 0u);
}

TEST_F(VisionEndToEnd, MjpegWithTheSizeInTheHeaderAndEvents)
{
    start({"--codec", "mjpeg", "--size", "320x176", "--sensors", "3", "--alarms", "2", "--audio-channels", "1",
           "--event-period", "0.1"});
    const QByteArray jpeg = stream(5, 0, 0, false);
    // FF D8 is the marker that starts a JPEG image.
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
    const QList<QByteArray> fields = probe("mjpeg", jpeg).split(',');
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0], "320");
    EXPECT_EQ(fields[1], "176");

    Link events;
    ASSERT_TRUE(events.open(m_eventPort));
    QList<quint32> types;
    // Four events must include the types 1, 2 and 4, which leaves room for one repeat.
    while (types.size() < 4) {
        const auto e = events.next();
        ASSERT_EQ(e.first, 1u);
        ASSERT_EQ(e.second.size(), 8);
        types << le32(e.second, 0);
    }
    EXPECT_TRUE(types.contains(1u));
    EXPECT_TRUE(types.contains(2u));
    EXPECT_TRUE(types.contains(4u));
}

// The name and password are right here, so the refusal can only come from the switch. START must
// then stay unanswered for a second.
TEST_F(VisionEndToEnd, RefusalSwitch)
{
    start({"--refuse-auth"});
    m_link.send(auth(kUser, kPassword));
    const auto reply = m_link.next();
    EXPECT_EQ(reply.first, 0x102u);
    EXPECT_NE(le32(reply.second, 0), 0u);
    m_link.send(packet(5, QByteArray(4, '\0')));
    EXPECT_EQ(m_link.next(1000).first, 0u);
}

}
