// The Pellam recorder over HTTP: curl fetches the record list; raw sockets check the login
// records, the UM frame headers, video ffprobe decodes, G.726 audio ffmpeg decodes, a channel
// command, and a backup that ends with the connection.
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/recsim/ByteAt.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace ByteAt;

// The plain password starts the simulator and the encoded one goes into the queries, so the two
// must change together. Its special characters make each login depend on percent decoding.
constexpr char kPassword[] = "p@ss&w rd";
const QByteArray kEncodedPassword = "p%40ss%26w%20rd";

// The id and type come from single bytes, 0 to 255, so -1 can only mean that no record was read.
struct Record {
    int id = -1;
    int type = -1;
    QByteArray payload;
};

// One connection carrying one request. Bytes collect in the inbox and next() cuts one record at a
// time off its front, so records split over several reads, or several in one read, come out whole
// and in order.
class Stream
{
public:
    bool open(quint16 port, const QByteArray& request)
    {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!m_socket.waitForConnected(60000))
            return false;
        m_socket.write(request);
        m_socket.flush();
        return true;
    }
    // The next record after the HTTP response header; type -1 when the connection ended.
    Record next(int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            // A record is a 4-byte start marker, an id byte, a type byte, a 4-byte big-endian
            // length, the payload and a 4-byte end marker: 14 bytes around the payload. The length
            // may be read only once 10 bytes are there, and the record cut only once all of it is.
            const qsizetype start = m_inbox.indexOf("\xFB\xFB\xFB\xFC");
            if (start >= 0 && m_inbox.size() >= start + 10) {
                const qsizetype length = be32(m_inbox, int(start + 6));
                if (m_inbox.size() >= start + 14 + length) {
                    Record r {u8(m_inbox, int(start + 4)), u8(m_inbox, int(start + 5)), m_inbox.mid(start + 10, length)};
                    EXPECT_EQ(m_inbox.mid(start + 10 + length, 4), QByteArray("\xFB\xFB\xFB\xFD"));
                    // What lies before the first marker is the HTTP response header. It is kept
                    // once, before the bytes are removed.
                    if (m_head.isEmpty())
                        m_head = m_inbox.left(start);
                    m_inbox.remove(0, start + 14 + length);
                    return r;
                }
            }
            // The short wait lets the loop look at the timeout again. A closed socket may still
            // hold unread bytes, so the stream has ended only when none are left.
            if (!m_socket.waitForReadyRead(100) && m_socket.state() != QAbstractSocket::ConnectedState
                && !m_socket.bytesAvailable())
                return {};
            m_inbox.append(m_socket.readAll());
        }
        // A timeout gives the same type -1 as a closed connection. Loops that read until type -1
        // therefore also end after a silence of timeoutMs.
        return {};
    }
    QByteArray head() const { return m_head; }

private:
    QTcpSocket m_socket;
    QByteArray m_inbox;
    QByteArray m_head;
};

QByteArray get(const QByteArray& query)
{
    return "GET /cgi-bin/webapp.cgi?" + query + " HTTP/1.1\r\nUser-Agent: HTTPCONNECT\r\nHost: 127.0.0.1\r\nCache-Control: no-cache\r\n\r\n";
}

QByteArray post(const QByteArray& body)
{
    return "POST /cgi-bin/webapp.cgi? HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\nUser-Agent: MPEGCGITEST\r\n"
           "Host: 127.0.0.1\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nCache-Control: no-cache\r\n\r\n" + body;
}

// Blocks until the program ends, for a minute at most, and returns its standard output alone. A
// crash sets the code to -1.
QByteArray run(const QString& program, const QStringList& args, int* code)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

QString save(const QTemporaryDir& dir, const QString& name, const QByteArray& data)
{
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
    // The file is closed as the function returns, so all its data is written before another
    // program opens the path.
    return f.fileName();
}

class PellamEndToEnd : public ::testing::Test
{
protected:
    // The ASSERT leaves only this helper, not the test that called it. Three hours are recorded,
    // so the times a test asks for must lie within the last three hours.
    void start(const QStringList& extra = {})
    {
        ASSERT_TRUE(m_sim.start(QStringList {"--profile", "pellam", "--size", "352x240", "--fps", "10", "--recorded-hours",
                                             "3"} + extra, kPassword))
            << m_sim.errors().toStdString();
    }
    // Starts with an ampersand because it is always put behind another parameter.
    QByteArray credentials() const { return "&ID=ADMIN&PW=" + kEncodedPassword + "&VER=3000"; }

    RecSimProcess m_sim;
};

TEST_F(PellamEndToEnd, CurlFetchesTheRecordList)
{
    start();
    QTemporaryDir dir;
    int code = 0;
    // The body goes to the file and -w prints the status, so the output of run() is the status
    // code alone.
    const QByteArray status = run("curl", {"-s", "-o", dir.filePath("list"), "-w", "%{http_code}",
                                           QStringLiteral("http://127.0.0.1:%1/cgi-bin/webapp.cgi?MODE=7").arg(m_sim.port())},
                                  &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(status, "200");
    QFile f(dir.filePath("list"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray list = f.readAll();
    ASSERT_EQ(list.size() % 32, 0);
    const int entries = int(list.size() / 32) - 1; // behind the leading entry, one a recorded minute
    // Three hours are 180 whole minutes; the range may touch a part of a minute at either end,
    // which allows 182.
    EXPECT_GE(entries, 3 * 60);
    EXPECT_LE(entries, 3 * 60 + 2);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // An entry opens with its start and end times in seconds. The first recorded minute is the
    // entry at byte 32, and the end of the last one lies 4 bytes into the final entry.
    const qint64 first = be32(list, 32), last = be32(list, int(list.size()) - 32 + 4);
    EXPECT_NEAR(double(first), double(now - 3 * 3600), 120);
    EXPECT_NEAR(double(last), double(now), 120);
    EXPECT_EQ(be32(list, 32 + 12), 0xFu);
}

TEST_F(PellamEndToEnd, LiveVideoAndAudioWithTheirRecords)
{
    start({"--channels", "2", "--device-type", "14"});
    {
        Stream refused;
        ASSERT_TRUE(refused.open(m_sim.port(), get("MODE=0&ID=ADMIN&PW=nope&VER=3000&CH=FFFF")));
        const Record r = refused.next();
        EXPECT_EQ(r.type, 0x01);
        // One byte of value 2 answers a wrong password, and one of value 1 an unknown user. Both
        // come in a record behind an ordinary 200 response, so the HTTP status does not tell
        // whether a login worked.
        EXPECT_EQ(r.payload, QByteArray(1, 2));
        EXPECT_TRUE(refused.head().startsWith("HTTP/1.1 200"));
        Stream unknown;
        ASSERT_TRUE(unknown.open(m_sim.port(), get("MODE=9&ID=someone&PW=x&VER=3000&CH=FFFF")));
        EXPECT_EQ(unknown.next().payload, QByteArray(1, 1));
    }

    Stream video;
    ASSERT_TRUE(video.open(m_sim.port(), get("MODE=0" + credentials() + "&CH=FFFF")));
    const Record login = video.next();
    ASSERT_EQ(login.type, 0x14);
    EXPECT_EQ(u8(login.payload, 0), 2);
    // Camera names start at byte 6, 13 bytes apart. Building the array from a pointer stops at the
    // first zero byte and so drops the padding.
    EXPECT_EQ(QByteArray(login.payload.constData() + 6 + 13), QByteArray("CAMERA 2"));
    const Record filler = video.next();
    EXPECT_EQ(filler.type, 0x15);
    // The 14 bytes around the payload count too, so the payload itself is 40 bytes.
    EXPECT_EQ(14 + filler.payload.size(), 54);
    const int id = login.id;

    QByteArray es;
    int frames0 = 0, frames1 = 0;
    while (frames0 < 20) {
        const Record r = video.next();
        ASSERT_EQ(r.type, 0x0A);
        const QByteArray& p = r.payload;
        ASSERT_EQ(p.left(2), QByteArray("UM"));
        EXPECT_EQ(be32(p, 2), 80u);
        const quint32 d = be32(p, 8);
        // The header is 80 bytes and the word at 8 counts only the data behind it.
        ASSERT_EQ(qsizetype(80 + d), p.size());
        EXPECT_EQ((u8(p, 12) >> 1) & 3, 1); // 352x240
        EXPECT_EQ(u8(p, 16), 14);
        // This word packs several fields: the low 20 bits repeat the data length, and bits 22 and
        // 23 give the frame type, 0 for a key frame and 3 for sound.
        EXPECT_EQ(be32(p, 17) & 0xFFFFF, d);
        const int type = int(be32(p, 17) >> 22) & 3;
        const int channel = int(be32(p, 53));
        EXPECT_NEAR(double(be32(p, 37)), double(QDateTime::currentSecsSinceEpoch()), 5);
        // Between the header and the video lies a block of 64 bytes with a 20-bit little-endian
        // length of its own. With d = 70000 it holds 69936 = 0x11130: bytes 0x30 and 0x11, then 1
        // in the low half of the third.
        const quint32 length = u8(p, 80 + 40) | u8(p, 80 + 41) << 8 | (u8(p, 80 + 42) & 0x0F) << 16;
        EXPECT_EQ(length, d - 64);
        if (channel == 0) {
            if (frames0++ == 0)
                EXPECT_EQ(type, 0) << "a channel opens with a key frame";
            // Only channel 0 is collected, without the 64-byte block; frames of two cameras in one
            // stream would not decode.
            es.append(p.mid(80 + 64));
        } else {
            ++frames1;
        }
    }
    EXPECT_GT(frames1, 0);
    QTemporaryDir dir;
    int code = 0;
    const QByteArray probe = run("ffprobe", {"-v", "error", "-f", "h264", "-count_frames", "-show_entries",
                                             "stream=width,height,nb_read_frames", "-of", "csv=p=0",
                                             save(dir, "v.h264", es)}, &code);
    // All 20 frames must decode, which needs the key frame at the start and no gap after it.
    EXPECT_EQ(probe.trimmed(), "352,240,20");

    // A channel command on the command connection narrows the live stream to channel 1.
    Stream command;
    // CH is a mask, so 2 is bit 1, channel 1 alone. CID names the live connection by the id from
    // its login record.
    ASSERT_TRUE(command.open(m_sim.port(), post("MODE=5&CID=" + QByteArray::number(id) + "&OP=3&CH=2&LEN=1&REQ=\n")));
    QElapsedTimer settle;
    settle.start();
    // Frames of channel 0 may already be on their way when the command takes effect, so 700 ms of
    // records are thrown away first.
    while (settle.elapsed() < 700)
        video.next(200);
    for (int i = 0; i < 10; ++i) {
        const Record r = video.next();
        ASSERT_EQ(r.type, 0x0A);
        EXPECT_EQ(be32(r.payload, 53), 1u);
    }

    Stream audio;
    // A sound connection names its picture connection by that one's id plus 100.
    ASSERT_TRUE(audio.open(m_sim.port(), get("MODE=10" + credentials() + "&CH=1&CID=" + QByteArray::number(id + 100))));
    EXPECT_EQ(audio.next().type, 0x14);
    EXPECT_EQ(audio.next().type, 0x15);
    QByteArray g726;
    while (g726.size() < 6000) {
        const Record r = audio.next();
        ASSERT_EQ(r.type, 0x02);
        EXPECT_EQ(int(be32(r.payload, 17) >> 22) & 3, 3);
        // Sound uses only the low 16 bits of the word for its length, where video uses 20.
        EXPECT_EQ(be32(r.payload, 17) & 0xFFFF, be32(r.payload, 8));
        g726.append(r.payload.mid(80));
    }
    const QByteArray pcm = run("ffmpeg", {"-v", "error", "-f", "g726le", "-code_size", "3", "-ar", "8000", "-i",
                                          save(dir, "a.g726", g726), "-f", "s16le", "-"}, &code);
    EXPECT_EQ(code, 0);
    // Three bits make a sample and each sample decodes to two bytes: 6000 bytes give 16000 samples
    // and 32000 bytes.
    EXPECT_EQ(pcm.size(), g726.size() * 8 / 3 * 2);
    qint64 energy = 0;
    for (int i = 0; i + 1 < pcm.size(); i += 2)
        energy += std::abs(qint16(quint16(u8(pcm, i)) | quint16(u8(pcm, i + 1)) << 8));
    // The mean size of a sample must show a real tone; silence would decode without error and have
    // the right length too.
    EXPECT_GT(energy / (pcm.size() / 2), 1000);
}

TEST_F(PellamEndToEnd, BackupRunsToItsEndThenCloses)
{
    start({"--channels", "1"});
    const QDateTime from = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QDateTime to = from.addSecs(3);
    // The format drops the milliseconds, so the frame times below are compared in whole seconds as
    // well.
    const QByteArray format = "yyMMddHHmmss";
    Stream backup;
    ASSERT_TRUE(backup.open(m_sim.port(), get("MODE=2&STARTTIME=" + from.toString(format).toLatin1() + "&ENDTIME="
                                              + to.toString(format).toLatin1() + credentials() + "&CH=FFFF")));
    EXPECT_EQ(backup.next().type, 0x14);
    EXPECT_EQ(backup.next().type, 0x15);
    int frames = 0;
    for (;;) {
        const Record r = backup.next();
        if (r.type < 0)
            break;
        ASSERT_EQ(r.type, 0x0B);
        const qint64 t = be32(r.payload, 37);
        EXPECT_GE(t, from.toSecsSinceEpoch());
        EXPECT_LE(t, to.toSecsSinceEpoch());
        ++frames;
    }
    // Three seconds at 10 frames a second are 30; the margin allows for frames at the edges, such
    // as one right on the end time.
    EXPECT_GE(frames, 3 * 10 - 2);
    EXPECT_LE(frames, 3 * 10 + 1);
}

// --range-at-once: the sound of a backup is the range's from its first second, whenever its connection is opened
// (here only after the pictures have all been sent), in 40 ms records stamped with their first sample's time; it
// goes out without waiting for the pictures, and each connection closes after the range.
TEST_F(PellamEndToEnd, BackupRangeAtOnceSendsPicturesAndSoundApartAndClosesBoth)
{
    start({"--channels", "2", "--range-at-once"});
    const QDateTime now = QDateTime::currentDateTimeUtc().addSecs(-3600);
    // The start is set to second 10 with no milliseconds because the query carries whole seconds,
    // while the times below are compared to the millisecond.
    const QDateTime from(now.date(), QTime(now.time().hour(), now.time().minute(), 10), Qt::UTC);
    const QByteArray format = "yyMMddHHmmss";
    Stream video;
    ASSERT_TRUE(video.open(m_sim.port(), get("MODE=2&STARTTIME=" + from.toString(format).toLatin1() + "&ENDTIME="
                                             + from.addSecs(4).toString(format).toLatin1() + credentials() + "&CH=3")));
    const Record login = video.next();
    ASSERT_EQ(login.type, 0x14);
    EXPECT_EQ(video.next().type, 0x15);
    std::array<int, 2> pictures {};
    for (;;) {
        const Record r = video.next();
        if (r.type < 0)
            break;
        ASSERT_EQ(r.type, 0x0B);
        // The time is split into seconds at 37 and microseconds at 41.
        const qint64 ms = qint64(be32(r.payload, 37)) * 1000 + be32(r.payload, 41) / 1000;
        const int channel = int(be32(r.payload, 53));
        // The channel indexes an array of two, so a wrong one must stop the test here.
        ASSERT_LT(channel, 2);
        // The count is raised only after the checks, so it is the index of this picture: number 7
        // must be stamped 700 ms after the start.
        EXPECT_EQ(ms, from.toMSecsSinceEpoch() + pictures[std::size_t(channel)] * 100) << "10 a second, in order";
        const int type = int(be32(r.payload, 17) >> 22) & 3;
        EXPECT_EQ(type, pictures[std::size_t(channel)] % 10 == 0 ? 0 : 1) << "a group of pictures a second";
        ++pictures[std::size_t(channel)];
    }
    // Exactly 40 a channel: the picture at the end time itself is not part of the range.
    EXPECT_EQ(pictures, (std::array<int, 2> {40, 40}));

    Stream audio;
    ASSERT_TRUE(audio.open(m_sim.port(), get("MODE=3" + credentials() + "&CH=FFFF&CID=" + QByteArray::number(login.id + 100))));
    EXPECT_EQ(audio.next().type, 0x14);
    EXPECT_EQ(audio.next().type, 0x15);
    std::array<QByteArray, 2> g726;
    for (;;) {
        const Record r = audio.next();
        if (r.type < 0)
            break;
        ASSERT_EQ(r.type, 0x03);
        const QByteArray& p = r.payload;
        EXPECT_EQ(int(be32(p, 17) >> 22) & 3, 3);
        ASSERT_EQ(be32(p, 8), 120u);
        EXPECT_EQ(be32(p, 17) & 0xFFFF, 120u);
        const int channel = int(be32(p, 53));
        ASSERT_LT(channel, 2);
        QByteArray& sound = g726[std::size_t(channel)];
        const qint64 ms = qint64(be32(p, 37)) * 1000 + be32(p, 41) / 1000;
        // The bytes collected so far give the time: 360 bytes are 3 records, so the next starts at
        // 120 ms. A record of 120 bytes holds 320 samples, 40 ms at 8000 a second. The append must
        // therefore come after this check.
        EXPECT_EQ(ms, from.toMSecsSinceEpoch() + sound.size() / 120 * 40) << "40 ms records from the range's start";
        sound.append(p.mid(80));
    }
    QTemporaryDir dir;
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        int code = 0;
        const QByteArray pcm = run("ffmpeg", {"-v", "error", "-f", "g726le", "-code_size", "3", "-ar", "8000", "-i",
                                              save(dir, QStringLiteral("a%1.g726").arg(c), g726[std::size_t(c)]),
                                              "-f", "s16le", "-"}, &code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(pcm.size(), 4 * 8000 * 2) << "the range's four seconds";
        // The tone: its rising zero crossings, after the decoder has settled.
        int rising = 0;
        // The first 800 samples, a tenth of a second, are left out. Each step compares a sample
        // with the one before it, so a crossing from negative to zero or above counts once.
        for (int i = 2 * 800 + 2; i + 1 < pcm.size(); i += 2)
            if (qint16(quint16(u8(pcm, i - 2)) | quint16(u8(pcm, i - 1)) << 8) < 0
                && qint16(quint16(u8(pcm, i)) | quint16(u8(pcm, i + 1)) << 8) >= 0)
                ++rising;
        // Of the 32000 samples 31200 are measured, which is 3.9 seconds; a tone of 1000 Hz crosses
        // about 3900 times.
        EXPECT_NEAR(rising / (double(pcm.size() / 2 - 800) / 8000), 1000, 10);
    }
}

TEST_F(PellamEndToEnd, PlaybackPlaysWithAudioUntilPaused)
{
    start({"--channels", "1"});
    const QDateTime from = QDateTime::currentDateTimeUtc().addSecs(-1800);
    Stream video;
    // Without an ENDTIME the same mode plays on from the start time instead of stopping after a
    // range.
    ASSERT_TRUE(video.open(m_sim.port(), get("MODE=2&STARTTIME=" + from.toString("yyMMddHHmmss").toLatin1()
                                             + credentials() + "&CH=FFFF")));
    const Record login = video.next();
    ASSERT_EQ(login.type, 0x14);
    EXPECT_EQ(video.next().type, 0x15);
    Stream audio;
    ASSERT_TRUE(audio.open(m_sim.port(), get("MODE=3" + credentials() + "&CH=FFFF&CID=" + QByteArray::number(login.id + 100))));
    EXPECT_EQ(audio.next().type, 0x14);
    EXPECT_EQ(audio.next().type, 0x15);
    for (int i = 0; i < 5; ++i) {
        const Record r = video.next();
        ASSERT_EQ(r.type, 0x0B);
        // The bits from 3 up in this byte give the playback state, 1 for forward and 0 for paused.
        EXPECT_EQ(u8(r.payload, 13) >> 3, 1) << "forward at normal speed";
        EXPECT_NEAR(double(be32(r.payload, 37)), double(from.toSecsSinceEpoch()), 5);
    }
    const Record sound = audio.next();
    EXPECT_EQ(sound.type, 0x03);

    Stream command;
    ASSERT_TRUE(command.open(m_sim.port(), get("MODE=5&CID=" + QByteArray::number(login.id) + "&OP=8&LEN=1&REQ=5")));
    // Frames sent before the command took effect still say forward and are passed over.
    for (;;) {
        const Record r = video.next();
        ASSERT_EQ(r.type, 0x0B);
        if ((u8(r.payload, 13) >> 3) == 0)
            break; // the paused state arrives with a frame
    }
    // At 10 frames a second a running playback would send about 15 in this time, so the wait must
    // run out with no record.
    EXPECT_EQ(video.next(1500).type, -1);
}

}
