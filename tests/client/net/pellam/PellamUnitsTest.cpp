// The Pellam wire pieces on their own: request bytes, media header values, parameter sets checked by ffmpeg,
// record list, PTZ texts.
#include "client/net/pellam/PellamMediaHeader.h"
#include "client/net/pellam/PellamPtz.h"
#include "client/net/pellam/PellamRecordList.h"
#include "client/net/pellam/PellamRequests.h"
#include "client/net/pellam/PellamStreamReader.h"
#include "tests/client/net/pellam/PellamTestRecords.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Supplies the address, port and user that every expected string in these tests repeats. Only the
// password varies, because the escaping test needs awkward ones.
PellamRequests::Target Target(const QByteArray &password = "pw")
{
    return {QStringLiteral("10.0.0.5"), 7000, "ADMIN", password};
}

// The body starts four bytes after the first "\r", behind the blank line. It only makes sense for
// a POST: without a blank line indexOf gives -1 and the result would start at byte 3 of the
// request.
QByteArray BodyOf(const QByteArray &post) { return post.mid(post.indexOf("\r\n\r\n") + 4); }

// Returns whatever the tool printed and does not report its exit code. A tool that could not start
// gives an empty text, so callers have to notice that through the output or the file they
// expected.
QString RunTool(const QString &program, const QStringList &args)
{
    QProcess p;
    // ffmpeg writes its log, and with it the trace_headers listing, to stderr. Merging the
    // channels brings it into the returned text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAll());
}

} // namespace

TEST(PellamRequests, FramingAndHeaderOrder)
{
    // Stream 2 asks for MODE=0, while streams 1 and 3 ask for MODE=9 in the next test. The whole
    // request is compared, so a moved header fails too.
    EXPECT_EQ(PellamRequests::LiveVideo(Target(), 2),
              "GET /cgi-bin/webapp.cgi?MODE=0&ID=ADMIN&PW=pw&VER=3000&CH=FFFF HTTP/1.1\r\nUser-Agent: HTTPCONNECT\r\n"
              "Host: 10.0.0.5:7000\r\nCache-Control: no-cache\r\n\r\n");
    // The mask 0xF is written as the upper-case digit F here. The length of 34 counts 33
    // characters of parameters and the closing newline.
    EXPECT_EQ(PellamRequests::LiveChannels(Target(), 7, 0xF),
              "POST /cgi-bin/webapp.cgi? HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
              "User-Agent: MPEGCGITEST\r\nHost: 10.0.0.5:7000\r\nContent-Length: 34\r\nCache-Control: no-cache\r\n\r\n"
              "MODE=5&CID=7&OP=3&CH=F&LEN=1&REQ=\n");
    // A '%' in the address (an IPv6 zone, say) is text, not a placeholder for the port.
    PellamRequests::Target zoned = Target();
    // The zone ends the address in "%1", the very text a chained QString::arg would replace next:
    // the port would then land inside the address.
    zoned.address = QStringLiteral("fe80::1%1");
    EXPECT_TRUE(PellamRequests::LiveVideo(zoned, 2).contains("\r\nHost: fe80::1%1:7000\r\n"));
}

TEST(PellamRequests, ParameterValues)
{
    // Each value from the month down is below ten, so a missing leading zero would show. With a
    // two-digit year and the seconds not set here, the expected text is 160307090500.
    TIMESTRUCT t;
    t.wYear = 2016;
    t.btMonth = 3;
    t.btDay = 7;
    t.btHour = 9;
    t.btMinute = 5;
    // Each row names a piece the request must contain. A closing space or "&" pins the end of a
    // value: "CID=107 " would not match 1070. Audio requests use the connection number plus 100,
    // so 7 becomes 107 and 4 becomes 104. Masks are hex, lower case in live audio and playback,
    // but the PTZ channel 10 stays decimal.
    const struct { QByteArray request; const char *expected; } cases[] = {
        {PellamRequests::LiveVideo(Target(), 1), "MODE=9&"},
        {PellamRequests::LiveVideo(Target(), 3), "MODE=9&"},
        {PellamRequests::LiveAudio(Target(), 2, 0xA, 7), "MODE=1&ID=ADMIN&PW=pw&VER=3000&CH=a&CID=107 "},
        {PellamRequests::LiveAudio(Target(), 0, 1, 7), "MODE=10&"},
        {PellamRequests::PlaybackVideo(Target(), t), "MODE=2&STARTTIME=160307090500&ID="},
        {PellamRequests::PlaybackRange(Target(), t, t), "STARTTIME=160307090500&ENDTIME=160307090500&ID="},
        {PellamRequests::PlaybackAudio(Target(), 4), "MODE=3&ID=ADMIN&PW=pw&VER=3000&CH=FFFF&CID=104 "},
        {PellamRequests::RecordList(Target()), "GET /cgi-bin/webapp.cgi?MODE=7 HTTP/1.1"},
        {PellamRequests::Transport(Target(), 4, 3), "?MODE=5&CID=4&OP=8&LEN=1&REQ=3 "},
        {BodyOf(PellamRequests::PlaybackChannels(Target(), 4, 0xF)), "MODE=5&CID=4&OP=3&CH=f&LEN=1&REQ=\n"},
        {BodyOf(PellamRequests::PlaybackAudioChannels(Target(), 4, 0xF)), "MODE=5&CID=104&OP=3&CH=f&LEN=1&REQ=\n"},
        {BodyOf(PellamRequests::Ptz(Target(), 7, 10, "5S3")), "MODE=5&CID=7&OP=7&CH=10&LEN=1&REQ=5S3"},
        {BodyOf(PellamRequests::StopLiveAudio(Target(), 7)), "MODE=5&CID=107&OP=5"},
        {BodyOf(PellamRequests::StopLiveVideo(Target(), 7)), "MODE=5&CID=7&OP=5"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(c.request.contains(c.expected)) << c.request.toStdString() << " lacks " << c.expected;
    // The audio channel body has an empty REQ, and the content length counts exactly the body.
    const QByteArray audio = PellamRequests::LiveAudioChannel(Target(), 7, 0xF);
    EXPECT_TRUE(BodyOf(audio).endsWith("&CH=F&LEN=1&REQ=")) << audio.toStdString();
    // One body ends without a newline and the other with one, so the check covers both ways of
    // counting. A length one too large would leave the device waiting for a byte that never comes.
    for (const QByteArray &post : {audio, PellamRequests::LiveChannels(Target(), 7, 3)})
        EXPECT_TRUE(post.contains("Content-Length: " + QByteArray::number(BodyOf(post).size()) + "\r\n"));
}

TEST(PellamRequests, CredentialsCannotAddParameters)
{
    // Each special character could break the request if sent raw: "&" would begin a second CH
    // parameter, the space would end the path early, and "#" would start a fragment.
    const QByteArray get = PellamRequests::LiveVideo(Target("a&CH=1 #b"), 2);
    EXPECT_TRUE(get.contains("&PW=a%26CH%3D1%20%23b&VER=3000")) << get.toStdString();
    EXPECT_EQ(get.count('#'), 0);
    EXPECT_EQ(get.left(get.indexOf("\r\n")).count(' '), 2) << "one space each side of the path";
    // The stored UTF-8 bytes are encoded once, whatever the script.
    const std::pair<const char *, const char *> passwords[] = {
        {"caf\xc3\xa9", "caf%C3%A9"},
        {"\xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c", "%D0%BF%D0%B0%D1%80%D0%BE%D0%BB%D1%8C"},
        {"\xe6\x97\xa5\xe6\x9c\xac", "%E6%97%A5%E6%9C%AC"},
    };
    // Every UTF-8 byte outside ASCII becomes one %XX group, so the two bytes C3 A9 become %C3%A9.
    // Encoding twice would turn the percent sign itself into %25 and give %25C3%25A9.
    for (const auto &[password, encoded] : passwords) {
        const QByteArray request = PellamRequests::LiveVideo(Target(password), 2);
        EXPECT_TRUE(request.contains("&PW=" + QByteArray(encoded) + "&VER=")) << request.toStdString();
    }
}

TEST(PellamMedia, SizeCodesAndPlayStates)
{
    // Indexed by size code. Codes 4 to 7 repeat 0 to 3 with the taller picture: code 0 is 704x240
    // and code 4 is 704x288. Codes 3 and 7 have no size and give 0x0.
    const int sizes[8][2] = {{704, 240}, {352, 240}, {704, 480}, {0, 0}, {704, 288}, {352, 288}, {704, 576}, {0, 0}};
    for (int code = 0; code < 8; ++code) {
        // Starting at -1 shows that SizeOf writes the zeros for codes 3 and 7 itself and does not
        // just leave the outputs alone.
        int w = -1, h = -1;
        PellamMedia::SizeOf(code, &w, &h);
        EXPECT_EQ(w, sizes[code][0]) << code;
        EXPECT_EQ(h, sizes[code][1]) << code;
    }
    // The index picks a mode and a speed together. Indexes 1, 8 and 10 share mode 6 and differ
    // only in speed.
    const struct { int index; int mode; int speed; } states[] = {{0, 1, 7}, {1, 6, 7}, {8, 6, 0}, {9, 8, 7}, {10, 6, 9},
                                                                 {17, 5, 7}, {24, 5, 0}, {25, 1, 7}};
    for (const auto &s : states) {
        std::uint8_t mode = 0, speed = 0;
        // The index sits in the upper five bits. The low three bits are filled with 5, so index 8
        // arrives as 69, and the result must not depend on them.
        ASSERT_TRUE(PellamMedia::PlayState(std::uint8_t(s.index << 3 | 5), &mode, &speed)) << s.index;
        EXPECT_EQ(mode, s.mode) << s.index;
        EXPECT_EQ(speed, s.speed) << s.index;
    }
    std::uint8_t mode = 0, speed = 0;
    // Index 12 lies between valid ones and still has no state. The value 208 is 26 << 3, one index
    // past the last one in the table, 25.
    EXPECT_FALSE(PellamMedia::PlayState(12 << 3, &mode, &speed));
    EXPECT_FALSE(PellamMedia::PlayState(208, &mode, &speed));

    PellamMediaHeader m;
    QByteArray bad = PellamTest::Media({});
    ASSERT_TRUE(PellamMediaHeader::Parse(bad, &m));
    // The same bytes parsed just before, so the refusal can only come from the changed second
    // byte.
    bad[1] = 'X';
    EXPECT_FALSE(PellamMediaHeader::Parse(bad, &m));
}

// ffmpeg reads the inserted SPS in front of a real baseline slice and finds the frame's own size.
TEST(PellamMedia, H264ParameterSetsDescribeEachSize)
{
    QTemporaryDir dir;
    const QString slice = dir.filePath("slice.h264");
    // filter_units drops NAL types 7 and 8, the encoder's own SPS and PPS. The sets put in front
    // later are then the only ones ffmpeg can find; with the encoder's left in, the trace could
    // show those instead.
    RunTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=352x240:d=0.1", "-frames:v", "1", "-c:v",
                   "libx264", "-profile:v", "baseline", "-bsf:v", "filter_units=remove_types=7-8", "-f", "h264", slice});
    QFile sliceFile(slice);
    // This is also where a missing ffmpeg or libx264 shows up: no slice file was written.
    ASSERT_TRUE(sliceFile.open(QIODevice::ReadOnly));
    const QByteArray frame = sliceFile.readAll();
    ASSERT_FALSE(frame.isEmpty());
    const int sizes[6][2] = {{704, 480}, {704, 240}, {352, 240}, {704, 576}, {704, 288}, {352, 288}};
    for (const auto &s : sizes) {
        // Packs the size into one number for the failure message, so 704x480 shows as 704480.
        SCOPED_TRACE(s[0] * 1000 + s[1]);
        // The one 352x240 slice is reused behind all six sets. That works because the stream is
        // copied and not decoded: only the header fields are compared.
        const QByteArray sets = PellamMedia::H264ParameterSets(s[0], s[1]);
        ASSERT_FALSE(sets.isEmpty());
        const QString file = dir.filePath("both.h264");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(sets + frame);
        // Closing flushes the buffered bytes. Without it ffmpeg might read an empty or short file.
        out.close();
        const QString trace = RunTool("ffmpeg", {"-v", "info", "-f", "h264", "-i", file, "-c", "copy", "-bsf:v",
                                             "trace_headers", "-f", "null", "-"});
        // Finds the first trace line with this name, which has the form name, bits, "= value". A
        // field that is missing gives -1, and the width formula then yields (-1 + 1) * 16 = 0,
        // which matches no expected size.
        auto field = [&](const char *name) {
            const auto m = QRegularExpression(QStringLiteral("%1\\s+\\d+ = (\\d+)").arg(name)).match(trace);
            return m.hasMatch() ? m.captured(1).toInt() : -1;
        };
        // Width is stored in macroblocks of 16 pixels, less one: 704 is stored as 43, and (43 + 1)
        // * 16 gives 704 again.
        EXPECT_EQ((field("pic_width_in_mbs_minus1") + 1) * 16, s[0]);
        // With frame_mbs_only_flag at 0 a map unit covers two macroblock rows, hence the factor 2
        // - flag. A stored 14 means 240 lines with the flag at 1 and 480 with it at 0. All six
        // heights are multiples of 16, so no cropping has to be allowed for.
        EXPECT_EQ((2 - field("frame_mbs_only_flag")) * (field("pic_height_in_map_units_minus1") + 1) * 16, s[1]);
    }
    // Size codes 3 and 7 lead to 0x0. Such a size gets no parameter sets at all, and callers can
    // test for the empty result.
    EXPECT_TRUE(PellamMedia::H264ParameterSets(0, 0).isEmpty());
}

TEST(PellamMedia, Mpeg4HeaderDescribesEachSize)
{
    QTemporaryDir dir;
    const int sizes[6][2] = {{704, 480}, {704, 240}, {352, 240}, {704, 576}, {704, 288}, {352, 288}};
    for (const auto &s : sizes) {
        const QString file = dir.filePath("vol.m4v");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Only the header is written, with no frame behind it, so the size ffprobe prints can come
        // from nowhere else.
        out.write(PellamMedia::Mpeg4Header(s[0], s[1]));
        out.close();
        const QString probe = RunTool("ffprobe", {"-v", "quiet", "-f", "m4v", "-show_entries", "stream=width,height", "-of",
                                              "csv=p=0", file});
        EXPECT_EQ(probe.trimmed(), QStringLiteral("%1,%2").arg(s[0]).arg(s[1]));
    }
}

namespace {
// Builds one 32-byte entry: big-endian start and end seconds, four zero bytes, the channel mask,
// then 16 bytes that all hold the kind. Since these are equal, the tests do not show which of them
// is read for which channel.
QByteArray Entry(qint64 start, qint64 end, quint32 channels, quint8 kind)
{
    QByteArray e = PellamTest::Be32(quint32(start)) + PellamTest::Be32(quint32(end)) + QByteArray(4, '\0')
                   + PellamTest::Be32(channels) + QByteArray(16, char(kind));
    return e;
}
// Fixed to UTC, so the day and minute of an entry do not move with the time zone of the machine
// that runs the tests.
qint64 Utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch();
}
const QByteArray kHead = "HTTP/1.1 200 OK\r\n\r\n";
} // namespace

TEST(PellamRecordList, DaysAndStopRules)
{
    // The first entry of a reply is passed over. It is all zeros here, yet it does not end the
    // list as a zero entry further on does.
    const QByteArray lead = Entry(0, 0, 0, 0);
    const qint64 d1 = Utc(2026, 3, 7, 10, 0);
    const qint64 d2 = Utc(2026, 3, 8, 23, 0);
    // Days are counted once each: three records on 7 March make one day, even with a gap between
    // them. In both stop cases a valid entry for 8 March follows the bad one, so reading on would
    // give 2. The last row cuts an entry to 31 of its 32 bytes.
    const struct { const char *name; QByteArray body; int days; } cases[] = {
        {"leading entry only", lead, 0},
        {"one day", lead + Entry(d1, d1 + 60, 1, 0) + Entry(d1 + 60, d1 + 120, 1, 0) + Entry(d1 + 7200, d1 + 7260, 1, 0), 1},
        {"two days", lead + Entry(d1, d1 + 60, 1, 0) + Entry(d2, d2 + 60, 1, 0), 2},
        {"start after end ends the list", lead + Entry(d1, d1 + 60, 1, 0) + Entry(d2 + 60, d2, 1, 0) + Entry(d2, d2 + 60, 1, 0), 1},
        {"zero entry ends the list", lead + Entry(d1, d1 + 60, 1, 0) + Entry(0, 0, 0, 0) + Entry(d2, d2 + 60, 1, 0), 1},
        {"a partial entry is not read", lead + Entry(d1, d1 + 60, 1, 0) + Entry(d2, d2 + 60, 1, 0).left(31), 1},
    };
    for (const auto &c : cases) {
        PellamRecordList list;
        ASSERT_TRUE(list.Parse(kHead + c.body)) << c.name;
        EXPECT_EQ(list.Days().size(), c.days) << c.name;
    }
    PellamRecordList list;
    ASSERT_TRUE(list.Parse(kHead + lead + Entry(d1, d1 + 60, 1, 0)));
    EXPECT_EQ(list.Days().value(0).btDay, 7);
    // Without an HTTP header in the first 256 bytes the earlier list stays.
    EXPECT_FALSE(list.Parse(QByteArray(300, 'x') + "\r\n\r\n" + lead));
    // The failed Parse must leave the list as it was, with 7 March still in it.
    EXPECT_EQ(list.Days().size(), 1);
}

TEST(PellamRecordList, EachEntryMarksTheMinuteItStarts)
{
    // The ten seconds past the minute matter: t + 20 is 10:05:30 and still in the same minute,
    // while t + 60 is 10:06:10 and in the next.
    const qint64 t = Utc(2026, 3, 7, 10, 5, 10);
    // The first real entry covers all 16 channels from 23:59:30 until 10:05:10, yet marks nothing
    // on the 7th, because only the start counts. Likewise the entry that runs for 600 seconds
    // marks 10:05 alone and not the nine minutes after it.
    const QByteArray body = Entry(0, 0, 0, 0) + Entry(Utc(2026, 3, 6, 23, 59, 30), t, 0xFFFF, 0) // the day before
                            + Entry(t, t + 600, 0x3, 1)          // 10:05, channels 0 and 1, kind 1 -> 2
                            + Entry(t + 20, t + 30, 0x4, 2)      // same minute: skipped
                            + Entry(t + 60, t + 70, 0x3, 2)      // 10:06, kind 2 -> 3
                            + Entry(t + 120, t + 130, 0x1, 4)    // kind 4 marks nothing
                            + Entry(t + 180, t + 190, 0x1, 3);   // kind 3 -> 1
    PellamRecordList list;
    ASSERT_TRUE(list.Parse(kHead + body));
    TIMESTRUCT day;
    day.wYear = 2026;
    day.btMonth = 3;
    day.btDay = 7;
    RECORD_TABLE table;
    ASSERT_TRUE(list.FillDay(day, &table));
    // The table is one flat array, so its own Index turns channel, hour and minute into a
    // position.
    auto at = [&](int c, int h, int m) { return int(table.abtRecord[RECORD_TABLE::Index(c, h, m)]); };
    EXPECT_EQ(at(0, 10, 5), 2);
    EXPECT_EQ(at(1, 10, 5), 2);
    EXPECT_EQ(at(2, 10, 5), 0) << "the second entry of a minute is skipped";
    EXPECT_EQ(at(0, 10, 6), 3);
    EXPECT_EQ(at(0, 10, 7), 0);
    EXPECT_EQ(at(0, 10, 8), 1);
    EXPECT_EQ(at(0, 0, 0), 0) << "the entry of the day before marks nothing";
    int marked = 0;
    for (auto b : table.abtRecord)
        marked += b != 0;
    // Two channels at 10:05, two at 10:06 and one at 10:08 make five. The total catches stray
    // marks in cells the checks above do not look at.
    EXPECT_EQ(marked, 5);
    day.btDay = 9;
    EXPECT_FALSE(list.FillDay(day, &table));
}

TEST(PellamPtz, TextsRepeatsAndZoomDirection)
{
    // A movement text is a direction digit, "S" and a speed from 1 to 4: value 8 on a scale of 8
    // gives S4, value 3 on a scale of 4 gives S3. Device type 8 swaps the digits of commands 7 and
    // 8. A pan with scale 0 yields no text, but command 34 needs no scale and still gives "8".
    const struct { int command, value, scale; unsigned deviceType; const char *text; } cases[] = {
        {1, 3, 4, 12, "5S3"}, {1, 8, 8, 12, "5S4"}, {2, 2, 4, 12, "4S2"}, {3, 1, 4, 12, "6S1"}, {4, 4, 4, 12, "7S4"},
        {5, 4, 4, 12, "3S4"}, {6, 4, 4, 12, "2S4"}, {7, 4, 4, 12, "0S4"}, {8, 4, 4, 12, "1S4"}, {7, 4, 4, 8, "1S4"},
        {8, 4, 4, 8, "0S4"}, {34, 0, 0, 12, "8"}, {64, 0, 4, 12, "9S0"}, {9, 4, 4, 12, ""}, {10, 4, 4, 12, ""},
        {1, 4, 0, 12, ""},
    };
    for (const auto &c : cases) {
        // A new object for each row, because PellamPtz remembers the last command and would
        // swallow a repeat.
        PellamPtz ptz;
        EXPECT_EQ(ptz.Command(c.command, c.value, c.scale, 0, c.deviceType), QByteArray(c.text)) << c.command;
    }
    // From here one object takes all the calls, so each result depends on the ones before it. A
    // new speed is enough to send the same pan again.
    PellamPtz ptz;
    EXPECT_EQ(ptz.Command(65, 0, 4, 3, 12), "9G3");
    EXPECT_EQ(ptz.Command(2, 2, 4, 0, 12), "4S2");
    EXPECT_EQ(ptz.Command(2, 2, 4, 0, 12), "") << "the same pan at the same speed is not repeated";
    EXPECT_EQ(ptz.Command(2, 4, 4, 0, 12), "4S4");
    EXPECT_EQ(ptz.Command(5, 4, 4, 0, 12), "3S4");
    EXPECT_EQ(ptz.Command(5, 4, 4, 0, 12), "3S4") << "zoom and focus repeat";
    EXPECT_EQ(ptz.Stop(12), "8");
}

// A backup's reader that has fallen behind: the records its ring has no room for stay in the connection (the
// device is held back) until the reader has read on, and every frame is read in order. The ring was overwritten.
TEST(PellamStreamReader, ARecordWaitsInTheConnectionForTheBackupReader)
{
    // Forty frames of 300 bytes come to at least 12000 bytes, about three times what the ring
    // holds, so it has to fill up.
    FrameRing ring(4096, 4); // the record's end marker is kept behind its data
    // This makes the writer wait for the window reader. The held state and the complete, ordered
    // list checked at the end depend on it.
    ring.KeepUnread(FrameRing::kWindowReader, true);
    PellamStreamReader reader(0x0B, &ring);
    // Copies the parsed header into the one ReadFrame later returns. The seconds act as the
    // frame's number, which is how the order is checked at the end.
    reader.setFrameHandler([](const PellamMediaHeader &m, char *, STREAM_FRAME_HEADER *out) {
        out->dwFrameKind = FRAME_KIND_BACKUP_VIDEO;
        out->dwSeconds = std::uint32_t(m.seconds);
        out->dwDataSize = std::uint32_t(m.dataLength);
        return true;
    });
    QByteArray bytes;
    constexpr int kFrames = 40;
    for (int i = 0; i < kFrames; ++i) {
        PellamTest::Frame f;
        // Frame i gets 1000000 + i * 1000 milliseconds, which the handler sees as second 1000 + i.
        f.ms = 1000000 + i * 1000;
        f.stream = QByteArray(300, char(i));
        bytes += PellamTest::Record(1, 0x0B, PellamTest::Media(f));
    }
    qsizetype at = 0;
    // Plays the connection: it hands out at most what is left and moves on by that much. Bytes the
    // reader does not ask for stay here, as they would in a socket.
    const auto read = [&](char *dest, qint64 n) {
        const qint64 k = std::min<qint64>(n, bytes.size() - at);
        std::memcpy(dest, bytes.constData() + at, size_t(k));
        at += k;
        return k;
    };
    std::vector<std::uint32_t> got;
    bool held = false;
    // The limit on turns lets a reader that gets stuck fail the count below instead of looping for
    // ever.
    for (int turn = 0; turn < 10000 && got.size() < size_t(kFrames); ++turn) {
        reader.Receive(read, bytes.size() - at);
        // Held() can go back to false once the reader frees room, so it is collected on every
        // turn.
        held |= reader.Held();
        // The reader takes one frame a turn, slower than they come.
        STREAM_FRAME_HEADER h;
        if (ring.ReadFrame(FrameRing::kWindowReader, &h))
            got.push_back(h.dwSeconds);
    }
    // Had the ring never filled, the order check below would say nothing about waiting.
    EXPECT_TRUE(held);
    ASSERT_EQ(got.size(), size_t(kFrames));
    for (int i = 0; i < kFrames; ++i)
        EXPECT_EQ(got[size_t(i)], std::uint32_t(1000 + i));
    EXPECT_FALSE(ring.ReaderSkipped(FrameRing::kWindowReader));
}
