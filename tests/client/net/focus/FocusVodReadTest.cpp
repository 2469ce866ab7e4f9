// The Focus playback connection fed packet by packet without a socket: backup ranges across channels, playback
// audio behind the pictures, end of file to the next file, and flow control. The packets are written from the
// protocol tables (FocusTestPackets.h), the requests checked byte by byte as the link sends them.
#include "client/net/focus/QClientSocketFocus.h"
#include "tests/client/net/focus/FocusTestPackets.h"
#include "tests/tools/EventLoop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMap>
#include <QtEndian>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <ostream>
#include <thread>

#include <gtest/gtest.h>

using namespace FocusTestPackets;

namespace {

constexpr quint32 kStream = 0xAA020101;
// 2026-12-17 12:00:00 local: the file start of FocusTestPackets::properties.
const qint64 kFileStart = QDateTime(QDate(2026, 12, 17), QTime(12, 0)).toMSecsSinceEpoch();

TIMESTRUCT at(int second)
{
    TIMESTRUCT t;
    t.wYear = 2026;
    t.btMonth = 12;
    t.btDay = 17;
    t.btHour = 12;
    t.btSecond = quint8(second);
    return t;
}

QByteArray minutes(const QList<int>& channels)
{
    QByteArray p(1, char(channels.size()));
    for (int c : channels)
        p += char(c) + QByteArray(1440, '\x01');
    return p;
}

QByteArray video(int channel, quint32 ms, int bytes = 100, bool key = false)
{
    return packet(kStream, unit(channel, (key ? 0x80 : 0) | 1, ms, QByteArray(bytes, char('a' + channel))));
}

QByteArray sound(int channel, quint32 ms, char fill)
{
    return packet(kStream, unit(channel, 2, ms, QByteArray(160, fill)));
}

class FocusVod : public ::testing::Test
{
protected:
    FocusVod()
    {
        vod.setClock([this] { return now; });
        vod.setSendHookForTest([this](const QByteArray& p) { sent.append(p); });
        login();
    }

    void login()
    {
        vod.resetForTest();
        vod.feedForTest(packet(0xAA000001, loginReply(0, 0)) + packet(0xAA07000A)
                        + packet(0xAA070002, deviceInfo(4, 0, {"A", "B", "C", "D"}, {0, 0, 0, 0}))
                        + packet(0xAA07000F, cameraStatus({1, 1, 1, 1})) + packet(0xAA040004, minutes({0, 1})));
    }

    void streams(int channel) { vod.feedForTest(packet(kStream, properties({.channel = channel}))); }
    // Channel 0 opened at 12:00:00 and playing forward.
    void playChannel0()
    {
        vod.playControl(1);
        vod.selectChannels(false, 0x1);
        vod.playTime(at(0));
        opened(0);
        streams(0);
    }
    void opened(int channel) { vod.feedForTest(packet(0xAA000002, QByteArray(1, char(channel)))); }

    // What the link has sent since the last call: the code and the channel byte of each packet.
    QStringList requests()
    {
        QCoreApplication::processEvents();
        QStringList out;
        for (const QByteArray& p : sent)
            out.append(QString::fromLatin1(p.first(4).toHex()) + "/"
                       + QString::number(quint8(p[p.startsWith(QByteArray::fromHex("0a000002")) ? 15 : 12])));
        sent.clear();
        return out;
    }

    qint64 read(STREAM_FRAME_HEADER* h = nullptr)
    {
        STREAM_FRAME_HEADER local;
        STREAM_FRAME_HEADER* out = h ? h : &local;
        return vod.readVideo(0, out) ? qint64(out->dwSeconds) * 1000 + out->wMilliseconds - kFileStart : -1;
    }

    bool appReady = (TestLoop::ensureApp(), true);
    QClientSocketFocus client;
    FocusVodLink& vod = client.VodForTest();
    qint64 now = 1'000'000;
    QList<QByteArray> sent;
};

}

TEST_F(FocusVod, BackupSkipsBeforeTheRangeDeliversInTimeOrderAndEndsPastIt)
{
    ASSERT_TRUE(vod.loggedIn());
    requests();
    // Channel 2 is chosen but has no recording that day: only 0 and 1 are opened.
    // The range 12:00:02 to 12:00:04, its last second whole.
    vod.backup(at(2), at(4), 0x7, true);
    EXPECT_EQ(requests(), QStringList({"0a000002/0", "0a000002/1"}));
    EXPECT_EQ(vod.play().state(), 16);
    opened(0);
    opened(1);
    streams(0);
    streams(1);
    vod.feedForTest(video(0, 1000, 100, true) + video(0, 2500) + video(0, 3000) + video(0, 5000)
                    + sound(0, 2100, 'x') + sound(0, 2600, 'y'));
    EXPECT_EQ(read(), -1) << "the entry before the range is skipped";
    EXPECT_EQ(read(), -1) << "waits for channel 1";
    vod.feedForTest(video(1, 2200, 100, true) + video(1, 4000) + video(1, 4900) + video(1, 6000));

    STREAM_FRAME_HEADER h;
    EXPECT_EQ(read(&h), 2200);
    EXPECT_EQ(h.dwFrameKind, 12u);
    EXPECT_EQ(h.btChannel, 1);
    EXPECT_EQ(read(), 2500);
    // Backup sound trails the pictures by 200 ms and comes as stored.
    const char* data = vod.readAudio(0, &h);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(h.dwFrameKind, 22u);
    EXPECT_EQ(qint64(h.dwSeconds) * 1000 + h.wMilliseconds - kFileStart, 2100);
    EXPECT_EQ(QByteArray(data, h.wBlockSize), QByteArray(160, 'x'));
    EXPECT_EQ(vod.readAudio(0, &h), nullptr);

    EXPECT_EQ(read(), 3000);
    EXPECT_EQ(read(), 4000) << "channel 0 has passed the end";
    EXPECT_EQ(read(), 4900) << "the last second of the range";
    EXPECT_FALSE(vod.backupEnded());
    EXPECT_EQ(read(), -1);
    EXPECT_TRUE(vod.backupEnded()) << "every channel has passed the end";
}

// The sound of a backup's last 200 ms comes after its last picture: every unit of the range is handed out before
// the connection closes, which is how the window hears of the end. Two channels, a picture every 100 ms and a
// sound unit every 40 ms, read as the windows read: a picture per turn, and the sound while it is due. The recorder
// sends each picture ahead of the sound up to its time, so the range's last sound follows the first pictures past
// it; on a loaded machine it can arrive after the reads have found every picture out and the rings drained.
TEST_F(FocusVod, BackupHandsOutEverySoundUnitOfTheRangeBeforeItsEnd)
{
    for (const bool trailingSoundLate : {false, true}) {
        SCOPED_TRACE(trailingSoundLate ? "the last sound arrives after the rings drained" : "all fed at once");
        login();
        vod.backup(at(2), at(3), 0x3, true); // 12:00:02 to 12:00:03, its last second whole
        opened(0);
        opened(1);
        streams(0);
        streams(1);
        QByteArray recorded;
        qsizetype pastTheEnd = 0; // where the sound after the first pictures past the range begins
        for (quint32 ms = 2000; ms <= 4100; ms += 100) {
            for (int c = 0; c < 2; ++c) {
                recorded += video(c, ms, 100, ms == 2000);
                if (ms == 4000 && c == 1)
                    pastTheEnd = recorded.size();
                for (quint32 s = ms == 2000 ? ms : ms - 80; s <= ms; s += 20)
                    if (s % 40 == 0)
                        recorded += sound(c, s, char('s' + c));
            }
        }
        // Channel 0's trailing sound goes with channel 1's, behind both pictures past the end.
        const QByteArray late = recorded.mid(pastTheEnd);
        vod.feedForTest(trailingSoundLate ? recorded.first(pastTheEnd) : recorded);

        std::array<QList<qint64>, 2> heard;
        int pictures = 0;
        bool closedBeforeItsSound = false;
        bool lateFed = !trailingSoundLate;
        for (int turn = 0; turn < 1000 && vod.loggedIn(); ++turn) {
            pictures += read() >= 0;
            STREAM_FRAME_HEADER h;
            while (vod.audioDue() && vod.readAudio(0, &h) && h.btChannel < 2)
                heard[h.btChannel].append(qint64(h.dwSeconds) * 1000 + h.wMilliseconds - kFileStart);
            QCoreApplication::processEvents();
            closedBeforeItsSound |= !vod.loggedIn() && heard[0].size() < 50;
            if (!lateFed && vod.backupEnded()) {
                vod.feedForTest(late);
                lateFed = true;
            }
        }
        EXPECT_TRUE(vod.backupEnded());
        EXPECT_FALSE(vod.loggedIn()) << "the backup ends once its sound is out";
        EXPECT_FALSE(closedBeforeItsSound);
        EXPECT_EQ(pictures, 2 * 20);
        QList<qint64> range;
        for (qint64 ms = 2000; ms < 4000; ms += 40)
            range.append(ms);
        for (const QList<qint64>& channel : heard) {
            EXPECT_EQ(channel.size(), range.size());
            EXPECT_EQ(channel, range);
        }
    }
}

TEST_F(FocusVod, BackupThatCannotRunEndsWithoutWaiting)
{
    vod.backup(at(2), at(5), 0xC, false);
    EXPECT_TRUE(vod.backupEnded()) << "no chosen channel is recorded";

    login();
    vod.backup(at(2), at(5), 0x3, false);
    // Channel 1 is refused; channel 0 has no file after its first.
    vod.feedForTest(packet(0xAA000002, QByteArray(1, '\1'), 5));
    EXPECT_FALSE(vod.backupEnded());
    vod.feedForTest(packet(0xAA060008, QByteArray(1, '\0'), 5));
    EXPECT_TRUE(vod.backupEnded());
}

TEST_F(FocusVod, PlaybackAudioTrailsThePicturesAndIsRegroupedApart)
{
    vod.playControl(1);
    vod.selectChannels(false, 0x3);
    vod.audio(0x1);
    vod.playTime(at(0));
    ASSERT_EQ(vod.play().state(), 6) << "a paused connection plays forward from the new time";
    opened(0);
    opened(1);
    streams(0);
    streams(1);
    vod.feedForTest(video(0, 0, 100, true) + video(0, 1000) + sound(0, 100, 'a') + sound(1, 150, 'b')
                    + sound(0, 200, 'c') + sound(0, 300, 'd') + sound(0, 650, 'e'));
    EXPECT_EQ(read(), -1) << "not due yet";
    now += 1;
    EXPECT_EQ(read(), 0);
    STREAM_FRAME_HEADER h;
    EXPECT_EQ(vod.readAudio(0, &h), nullptr) << "sound waits 400 ms behind the pictures";
    EXPECT_FALSE(vod.audioDue());

    now += 1000;
    EXPECT_EQ(read(), 1000);
    EXPECT_TRUE(vod.audioDue());
    EXPECT_EQ(vod.readAudio(0, &h), nullptr) << "the first of a group of two";
    EXPECT_EQ(vod.readAudio(0, &h), nullptr) << "channel 1 is not listened to: passed over";
    const char* group = vod.readAudio(0, &h);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(h.wBlockCount, 2);
    EXPECT_EQ(h.wBlockSize, 160);
    EXPECT_EQ(h.dwFrameKind, 21u);
    EXPECT_EQ(QByteArray(group, 320), QByteArray(160, 'a') + QByteArray(160, 'c'));
    EXPECT_EQ(vod.readAudio(0, &h), nullptr) << "the next group begins";
    EXPECT_EQ(vod.readAudio(0, &h), nullptr) << "650 ms is not 400 ms behind the picture at 1000 ms";
    EXPECT_FALSE(vod.audioDue());

    vod.playControl(1);
    EXPECT_EQ(vod.readAudio(0, &h), nullptr) << "paused";
}

// A sound block begun just before its file's start is stamped below zero, wrapped to a count 49 days on. Read as
// that, it would wait behind the pictures for ever and hold back the sound after it.
struct SoundStamp {
    quint32 stamp;
    qint64 heardAt; // from the file's start
};

void PrintTo(const SoundStamp& s, std::ostream* out)
{
    *out << "stamp " << s.stamp << ", heard at " << s.heardAt << " ms";
}

class FocusVodSoundStamp : public FocusVod, public ::testing::WithParamInterface<SoundStamp>
{
};

TEST_P(FocusVodSoundStamp, IsHeardWhereItWasSampled)
{
    vod.audio(0x1);
    playChannel0();
    vod.feedForTest(video(0, 0, 100, true) + video(0, 1500) + sound(0, GetParam().stamp, 'z') + sound(0, 1040, 'a'));
    now += 1;
    ASSERT_EQ(read(), 0);
    now += 1500;
    ASSERT_EQ(read(), 1500);
    STREAM_FRAME_HEADER h;
    EXPECT_EQ(vod.readAudio(0, &h), nullptr) << "the first of a group of two";
    const char* group = vod.readAudio(0, &h);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(qint64(h.dwSeconds) * 1000 + h.wMilliseconds - kFileStart, GetParam().heardAt);
    EXPECT_EQ(QByteArray(group, 320), QByteArray(160, 'z') + QByteArray(160, 'a'));
}

INSTANTIATE_TEST_SUITE_P(Stamps, FocusVodSoundStamp,
                         ::testing::Values(SoundStamp {0, 0}, SoundStamp {999, 999}, SoundStamp {0xFFFFFFF9, -7},
                                           SoundStamp {0xFFFFFC18, -1000}, SoundStamp {0xFFFFFC17, -1001}));

TEST_F(FocusVod, FlowControlThenEndOfFileToTheNextFile)
{
    playChannel0();
    requests();
    // 22 pictures of 100,000 bytes: above two thirds of the 3 MiB ring.
    QByteArray burst;
    for (int i = 0; i < 22; ++i)
        burst += video(0, quint32(i * 40), 100000, i == 0);
    vod.feedForTest(burst);
    vod.flowControl();
    EXPECT_EQ(requests(), QStringList({"0a020008/0"}));
    EXPECT_EQ(vod.play().streamState(0), 1);
    now += 10000;
    for (int i = 0; i < 11; ++i)
        ASSERT_EQ(read(), i * 40);
    vod.flowControl();
    EXPECT_TRUE(requests().isEmpty()) << "still above a third";
    ASSERT_EQ(read(), 440);
    vod.flowControl();
    EXPECT_EQ(requests(), QStringList({"0a020008/0"})) << "resumed below a third";
    EXPECT_EQ(vod.play().streamState(0), 15);

    // The file ends while the channel is held: once the ring is drained the next file is asked for, once.
    vod.streamControl({0, FocusPlayControl::PauseChannel, 0});
    EXPECT_EQ(requests(), QStringList({"0a020008/0"}));
    vod.feedForTest(packet(kStream, QByteArray::fromHex("0001"), 0xF00A0006));
    vod.feedForTest(packet(kStream, QByteArray::fromHex("0001"), 0xF00A0006));
    for (int i = 12; i < 22; ++i)
        ASSERT_EQ(read(), i * 40);
    EXPECT_EQ(read(), -1);
    EXPECT_EQ(read(), -1);
    EXPECT_EQ(requests(), QStringList({"0a060008/0"}));
    // The next file's properties: the channel is resumed, told its direction again and plays on.
    streams(0);
    EXPECT_EQ(requests(), QStringList({"0a020008/0", "0a060007/0"}));
    EXPECT_EQ(vod.play().streamState(0), 15);
    vod.feedForTest(video(0, 9000, 100, true));
    EXPECT_EQ(read(), 9000);
}

// The backup window reads on the client's own thread while the socket's thread stores what arrives.
TEST_F(FocusVod, BackupReadWhileFramesArriveOnAnotherThread)
{
    vod.backup(at(2), at(39), 0x3, false);
    opened(0);
    opened(1);
    streams(0);
    streams(1);
    std::atomic<int> frames {0};
    std::atomic<bool> ordered {true};
    std::atomic<bool> stop {false};
    std::thread window([&] {
        STREAM_FRAME_HEADER h;
        qint64 last = 0;
        while (!vod.backupEnded() && !stop) {
            if (!vod.readVideo(0, &h)) {
                std::this_thread::yield();
                continue;
            }
            const qint64 t = qint64(h.dwSeconds) * 1000 + h.wMilliseconds;
            if (t < last)
                ordered = false;
            last = t;
            ++frames;
        }
    });
    for (int second = 0; second < 45; ++second) {
        QByteArray burst;
        for (int ms = 0; ms < 1000; ms += 100)
            burst += video(0, quint32(second * 1000 + ms), 100, ms == 0) + video(1, quint32(second * 1000 + ms + 50));
        vod.feedForTest(burst, 700);
        QCoreApplication::processEvents();
    }
    const bool ended = TestLoop::waitFor([&] { return vod.backupEnded(); }, 10000);
    stop = true;
    window.join();
    ASSERT_TRUE(ended);
    EXPECT_EQ(frames.load(), 2 * 380) << "seconds 2 to 39 of both channels, the last one whole";
    EXPECT_TRUE(ordered.load());
}

namespace {

// The windows' loop: the client's pass notifies, and each notification reads one frame, as the search and backup
// windows do. Frames shown are kept as milliseconds from the file start.
class FocusVodWindow : public FocusVod
{
protected:
    FocusVodWindow()
    {
        QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyVideo, &client, [this](unsigned short) {
            STREAM_FRAME_HEADER h;
            if (vod.readVideo(0, &h))
                shown.append(qint64(h.dwSeconds) * 1000 + h.wMilliseconds - kFileStart);
        });
    }

    // Passes of the client's thread over `ms` of the wall clock, 5 ms apart.
    void run(int ms)
    {
        for (int t = 0; t < ms; t += 5) {
            now += 5;
            if (now / 1000 != second) {
                second = now / 1000;
                sentThisSecond = 0;
            }
            vod.pacePass(now, &sentThisSecond);
            QCoreApplication::processEvents();
        }
    }

    static QByteArray pictures(int from, int to)
    {
        QByteArray out;
        for (int i = from; i < to; ++i)
            out += video(0, quint32(i * 100), 100, i % 10 == 0);
        return out;
    }

    QList<qint64> shown;
    qint64 second = -1;
    int sentThisSecond = 0;
};

}

TEST_F(FocusVodWindow, OneCameraBackupCrossesAFileBoundaryToTheRangeEnd)
{
    vod.backup(at(0), at(19), 0x1, false); // 12:00:00 to 12:00:19, its last second whole
    opened(0);
    streams(0);
    vod.feedForTest(pictures(0, 100) + packet(kStream, QByteArray::fromHex("0001"), 0xF00A0006));
    requests();
    run(3000);
    ASSERT_EQ(shown.size(), 100);
    EXPECT_TRUE(requests().contains("0a060008/0")) << "the drained channel asks for its next file";

    streams(0);
    vod.feedForTest(pictures(100, 201));
    run(3000);
    ASSERT_EQ(shown.size(), 200) << "the frame past the range's last second is not part of the backup";
    EXPECT_EQ(shown.last(), 19900);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_TRUE(vod.backupEnded());
}

TEST_F(FocusVodWindow, SeekShowsNoFrameFromBeforeIt)
{
    playChannel0();
    // 16 s buffered ahead of the picture.
    vod.feedForTest(pictures(0, 160));
    run(1000);
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_LT(shown.last(), 2000);

    shown.clear();
    TIMESTRUCT later = at(0);
    later.btMinute = 1;
    vod.playTime(later);
    // What the recorder sent before it took the seek, then its close and open replies and the new position.
    vod.feedForTest(pictures(160, 170) + packet(0xAA090000, QByteArray(1, '\0')));
    opened(0);
    streams(0);
    vod.feedForTest(pictures(600, 640));
    run(3000);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_GE(*std::min_element(shown.begin(), shown.end()), 60000) << shown.size() << " frames, first " << shown.first();
}

// The pause came between the cameras' pictures of one moment: camera 1 shows 200 ms, camera 2 still 100 ms. The step
// forward asks the recorder to play from just past 100 ms, so that camera 2's next picture is not passed over, and
// camera 1 passes over its 200 ms picture that comes again: each camera shows the picture after its own.
TEST_F(FocusVod, AStepForwardAfterAPauseBetweenTheCamerasPicturesMovesEachOnePicture)
{
    vod.playControl(1);
    vod.selectChannels(false, 0x3);
    vod.playTime(at(0));
    opened(0);
    opened(1);
    streams(0);
    streams(1);
    vod.feedForTest(video(0, 0, 100, true) + video(1, 0, 100, true) + video(0, 100) + video(1, 100) + video(0, 200)
                    + video(1, 200));
    now += 1;
    STREAM_FRAME_HEADER h;
    QStringList shown;
    // Takes the next due picture, if any, as "<channel>@<ms>".
    const auto readOne = [&] {
        const qint64 ms = read(&h);
        if (ms >= 0)
            shown.append(QStringLiteral("%1@%2").arg(h.btChannel).arg(ms));
        return ms >= 0;
    };
    const auto readAll = [&] {
        while (readOne()) {
        }
    };
    readAll();
    now += 100;
    readAll();
    now += 100;
    readOne();
    ASSERT_EQ(shown, QStringList({"0@0", "1@0", "0@100", "1@100", "0@200"}));

    vod.playControl(1);
    requests();
    vod.playControl(8);
    QCoreApplication::processEvents();
    QMap<int, quint32> from;
    for (const QByteArray &p : sent)
        if (p.startsWith(QByteArray::fromHex("0a060007")))
            from[quint8(p[12])] = qFromBigEndian<quint32>(p.constData() + 13);
    sent.clear();
    EXPECT_EQ(from, (QMap<int, quint32> {{0, 101}, {1, 101}})) << "each channel plays from just past 100 ms";

    // The recorder answers the play of each channel and sends what follows 101 ms.
    for (const int channel : {0, 1})
        vod.feedForTest(packet(0xAA060007, QByteArray(1, char(channel))));
    vod.feedForTest(video(0, 200) + video(1, 200) + video(0, 300) + video(1, 300));
    shown.clear();
    for (int pass = 0; pass < 20 && shown.size() < 2; ++pass) {
        now += 50;
        readAll();
    }
    EXPECT_EQ(shown, QStringList({"1@200", "0@300"})) << "each camera one picture on";
}
