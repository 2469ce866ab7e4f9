#include "client/media/audio/device/FakeAudioDevices.h"
#include "client/media/record/BackupFileWriter.h"
#include "client/media/record/BackupTarget.h"
#include "player/PlayPacing.h"
#include "player/PlayerSound.h"
#include "player/playThread.h"

#include "PlayerFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

using namespace playertest;

namespace {

using Result = std::pair<int, int>;

// A started playback thread on a fake clock, screen and speaker, with its results collected.
struct Player
{
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    FakeScreen screen;
    CaptureSound *sound = nullptr;
    std::unique_ptr<playThread> thread;
    // Written by the playback thread only; a result is published by the count that follows it.
    std::vector<Result> log = std::vector<Result>(20000);
    std::atomic<size_t> written{0};
    size_t taken = 0;

    std::vector<Result> pending() const
    {
        const size_t n = written.load(std::memory_order_acquire);
        return std::vector<Result>(log.begin() + long(taken), log.begin() + long(n));
    }

    // The clock's time at which each picture went to its tile, by the picture's own time (ms since 1970).
    mutable std::mutex shownLock;
    std::map<qint64, qint64> shownAt;
    std::vector<qint64> showTimes; // of every picture, in order
    // Commands given as the picture of a moment goes to its tile, as a user would give them while it shows.
    std::map<qint64, std::vector<std::pair<PLAY_COMMAMD, qint64>>> sendAt;

    Player()
    {
        auto s = std::make_unique<CaptureSound>();
        sound = s.get();
        sound->clock = clock;
        thread = std::make_unique<playThread>(nullptr, std::move(s), clock);
        thread->setDrawScreen(&screen);
        thread->setPictureHook([this](int, qint64 frameMs) {
            std::vector<std::pair<PLAY_COMMAMD, qint64>> now;
            {
                std::lock_guard lock(shownLock);
                shownAt.emplace(frameMs, clock->nowMs());
                showTimes.push_back(clock->nowMs());
                if (auto it = sendAt.find(frameMs); it != sendAt.end()) {
                    now = std::move(it->second);
                    sendAt.erase(it);
                }
            }
            for (const auto &[command, value] : now)
                send(command, value);
        });
        QObject::connect(thread.get(), &playThread::playEventResultSignal, thread.get(),
                         [this](int c, int v) {
                             const size_t n = written.load(std::memory_order_relaxed);
                             if (n < log.size()) {
                                 log[n] = {c, v};
                                 written.store(n + 1, std::memory_order_release);
                             }
                         },
                         Qt::DirectConnection);
        thread->start();
    }
    // The playback thread ends, and is seen by the thread checker to have ended, before the log and the maps it
    // writes go.
    ~Player() { thread.reset(); }
    void send(PLAY_COMMAMD c, qint64 v1 = 0, qint64 v2 = 0, QStringList paths = {})
    {
        thread->playCommandQueueAdd(c, v1, v2, paths.isEmpty() ? nullptr : &paths);
    }
    // Waits until a result passes `done` (the playback thread runs on its own; this bounds a hang only).
    std::vector<Result> waitFor(const std::function<bool(const std::vector<Result> &)> &done)
    {
        QElapsedTimer t;
        t.start();
        for (;;) {
            const std::vector<Result> now = pending();
            if (done(now) || t.elapsed() > 60000)
                return now;
            QThread::msleep(2);
        }
    }
    std::vector<Result> waitForResult(Result r)
    {
        return waitFor([r](const std::vector<Result> &v) { return std::find(v.begin(), v.end(), r) != v.end(); });
    }
    std::vector<Result> take()
    {
        std::vector<Result> now = pending();
        taken += now.size();
        return now;
    }
    // Plays forward to the end and returns the clock time it took.
    qint64 playToEnd()
    {
        take();
        const qint64 t0 = clock->nowMs();
        send(PC_ForwardPlay);
        waitForResult({PC_ForwardPlay, -1});
        return clock->nowMs() - t0;
    }
};

// What a listener hears of sound records that carry their own moment in their first bytes: a speaker plays the
// blocks it is given one after another, blockMs each; a close silences it at once, together with any speaker let
// play out before; one let play out plays on what it holds.
struct HeardBlock
{
    qint64 moment = 0;
    qint64 fromMs = 0;
    qint64 untilMs = 0;
    bool whole = true;
};
std::vector<HeardBlock> Listen(const std::vector<CaptureSound::Event> &events, qint64 blockMs)
{
    std::vector<HeardBlock> heard;
    std::vector<size_t> playing;
    qint64 end = 0;
    for (const CaptureSound::Event &e : events) {
        switch (e.kind) {
        case CaptureSound::Event::Open:
        case CaptureSound::Event::PlayOut:
            end = 0;
            break;
        case CaptureSound::Event::Close:
            for (size_t i : playing) {
                HeardBlock &b = heard[i];
                if (b.untilMs > e.atMs) {
                    b.whole = false;
                    b.untilMs = qMax(b.fromMs, e.atMs);
                }
            }
            playing.clear();
            end = 0;
            break;
        case CaptureSound::Event::Pcm: {
            HeardBlock b;
            std::memcpy(&b.moment, e.pcm.constData(), size_t(qMin<qsizetype>(e.pcm.size(), sizeof b.moment)));
            b.fromMs = qMax(e.atMs, end);
            b.untilMs = end = b.fromMs + blockMs;
            playing.push_back(heard.size());
            heard.push_back(b);
            break;
        }
        }
    }
    return heard;
}

class PlayThread : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = WriteRecording(dir.path(), Recording{});
        ASSERT_FALSE(path.isEmpty());
    }
    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(PlayThread, CommandsGiveTheirResults)
{
    Player p;
    // Without a file, commands that need one are dropped without a result.
    p.send(PC_Pause, 5);
    p.send(PC_First);
    p.send(PC_ChangePlaySpeed, 8);
    p.send(PC_FileOpen, 1, 0, {dir.filePath("missing.vqb")});
    p.send(PC_FileOpen, 1, 0, {path});
    p.send(PC_First);
    p.send(PC_Next);
    p.send(PC_Last);
    p.send(PC_PlayPosMove, 1);
    p.send(PC_LAYOUT_2X2, 5);
    p.send(PC_AudioUse, 0, 1);
    p.send(PC_AudioUse, 0, 0);
    p.send(PC_Pause, 7);
    p.send(PC_FileOpen, 0);
    p.send(PC_Last);
    p.send(PC_ChangePlaySpeed, 4);
    const std::vector<Result> want = {{PC_ChangePlaySpeed, 8}, {PC_FileOpen, 0}, {PC_FileOpen, PC_FileOpen},
                                      {PC_First, 0},          {PC_First, 0},     {PC_Last, 2},
                                      {PC_PlayPosMove, 1},    {PC_LAYOUT_2X2, 5}, {PC_AudioUse, 1},
                                      {PC_AudioUse, 0},       {PC_Pause, 7},     {PC_ChangePlaySpeed, 4}};
    const auto got = p.waitForResult({PC_ChangePlaySpeed, 4});
    EXPECT_EQ(got, want);
    EXPECT_EQ(p.thread->getSpeed(), 4);
    EXPECT_EQ(p.thread->getPlayCommand(), PC_FileOpen);
    EXPECT_EQ(p.thread->getFileName(), QString());
}

TEST_F(PlayThread, PlayReportsPositionsAndEnds)
{
    Player p;
    p.send(PC_FileOpen, 1, 0, {path});
    p.send(PC_First);
    p.waitFor([](const auto &v) { return v.size() == 3; });
    EXPECT_EQ(p.thread->getPlayDuration(), 2);
    EXPECT_EQ(p.thread->getIndexCount(), 6);
    EXPECT_EQ(p.thread->getTrailerValue(), 4u);
    p.playToEnd();
    EXPECT_EQ(p.take(), (std::vector<Result>{{PC_ForwardPlay, 0}, {PC_ForwardPlay, 1}, {PC_ForwardPlay, 2},
                                             {PC_ForwardPlay, -1}}));
    // Both channels showed every frame once, in order.
    int perChannel[2] = {};
    for (const auto &s : p.screen.shots())
        ++perChannel[s.tile];
    EXPECT_EQ(perChannel[0], 30) << "the first frame by PC_First, the others in play";
    EXPECT_EQ(perChannel[1], 30);
    p.send(PC_BackwardPlay);
    const auto back = p.waitForResult({PC_BackwardPlay, -1});
    EXPECT_EQ(back, (std::vector<Result>{{PC_BackwardPlay, 2}, {PC_BackwardPlay, 1}, {PC_BackwardPlay, 0},
                                         {PC_BackwardPlay, -1}}));
}

// Cameras whose pictures stop while their microphones go on: the writer tests its block's size only after a
// picture, so the block grows with the sound until the next picture, here past the block size and the size of the
// largest records after it. TessarPlayer opens what the writer wrote: every sound record is there to be read, and
// the pictures play.
TEST(PlayThreadLongSound, ABlockWhoseSoundRanOnPastItsSizeOpensAndPlays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<VideoFrame> &pictures = H264Frames(352, 240, 2, 10);
    ASSERT_EQ(pictures.size(), 2u);
    constexpr int kSoundBytes = 64 << 10;
    // 1 GiB and 32 MiB are passed by 64 MiB.
    constexpr qint64 kSoundFrames = ((qint64(1) << 30) + (qint64(96) << 20)) / kSoundBytes;
    QByteArray sound(kSoundBytes, '\x55');
    BACKUP_TARGET t =
        SingleBackupTarget(dir.path(), QStringLiteral("LONG"), "{5c3b7a8e-0000-4000-8000-000000000002}");
    QString path;
    {
        BackupFileWriter writer;
        ASSERT_EQ(writer.Start(t, true), BackupFileWriter::Written);
        for (int i = 0; i < 2; ++i) {
            BACKUP_FRAME_INFO f;
            f.kind = BACKUP_FRAME_INFO::Video;
            f.seconds = quint32(kBaseSeconds + i);
            f.coding = 2;
            f.gopPosition = quint16(i);
            f.width = 352;
            f.height = 240;
            f.length = quint32(pictures[size_t(i)].bytes.size());
            f.payload = pictures[size_t(i)].bytes.constData();
            ASSERT_EQ(writer.WriteFrame(f), BackupFileWriter::Written);
        }
        for (qint64 n = 0; n < kSoundFrames; ++n) {
            const qint64 ms = 1200 + n * 40;
            qToLittleEndian<quint32>(quint32(n), sound.data()); // each record tells its number
            const BACKUP_FRAME_INFO f = SoundFrame(int(n % 4), kBaseSeconds, ms, sound);
            ASSERT_EQ(writer.WriteFrame(f), BackupFileWriter::Written);
        }
        path = writer.currentBlockPath();
        ASSERT_EQ(writer.Close(), BackupFileWriter::Written);
    }
    ASSERT_GT(QFileInfo(path).size(), (qint64(1) << 30) + 2 * (24 + (16 << 20)) + 104 + (qint64(32) << 20));

    BackupFileReader reader;
    QFile *file = reader.Open(path);
    ASSERT_TRUE(file) << "refused: " << int(reader.LastRefusal());
    EXPECT_EQ(reader.GetIndexCount(file), 1);
    qint64 position = record::backup::DataStart;
    qint64 heard = 0;
    BACKUP_FRAME_HEADER header;
    QByteArray payload;
    for (BackupFileReader::SoundRead r; (r = reader.ReadSound(file, position, header, payload)) != BackupFileReader::SoundRead::End;) {
        if (r != BackupFileReader::SoundRead::Found)
            continue;
        ASSERT_EQ(payload.size(), kSoundBytes);
        ASSERT_EQ(qFromLittleEndian<quint32>(payload.constData()), quint32(heard)) << "a record missed or repeated";
        ++heard;
    }
    EXPECT_EQ(heard, kSoundFrames);
    reader.Close(file);

    Player p;
    p.send(PC_FileOpen, 1, 0, {path});
    p.send(PC_First);
    // PC_First answers as it starts and again at the first picture.
    const auto opened = p.waitFor([](const auto &v) { return v.size() == 3; });
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].first, PC_FileOpen);
    EXPECT_NE(opened[0].second, 0) << "refused";
    EXPECT_EQ(opened[1], Result(PC_First, 0));
    EXPECT_EQ(opened[2], Result(PC_First, 0));
    p.send(PC_Next);
    EXPECT_EQ(p.waitForResult({PC_Next, 1}).back(), Result(PC_Next, 1));
    const auto shots = p.screen.shots();
    ASSERT_EQ(shots.size(), 2u) << "both pictures";
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].tile, 0);
        EXPECT_EQ(shots[i].sec, kBaseSeconds + i);
        EXPECT_FALSE(shots[i].image.isNull());
    }
}

// Sound that runs on between two pictures until the block would pass its ceiling rolls it over: the blocks after
// it start with sound, one of them holds sound alone. TessarPlayer opens each of them: their sound comes back
// record by record, in the order written, and the picture of the block that starts with sound plays.
TEST(PlayThreadLongSound, BlocksThatStartWithSoundOpenAndPlay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const VideoFrame &picture = H264Frames(352, 240, 1, 10).front();
    constexpr int kSoundBytes = 64 << 10;
    constexpr qint64 kCeiling = 1 << 20;
    constexpr int kSoundFrames = 40; // 2.5 MiB: a block of the first picture and sound, one of sound, one of both
    QByteArray sound(kSoundBytes, '\x55');
    BACKUP_TARGET t =
        SingleBackupTarget(dir.path(), QStringLiteral("ROLL"), "{5c3b7a8e-0000-4000-8000-000000000003}");
    QStringList blocks;
    {
        BackupFileWriter writer(nullptr, {qint64(1) << 30, 0, kCeiling});
        ASSERT_EQ(writer.Start(t, true), BackupFileWriter::Written);
        const auto writePicture = [&](quint32 seconds) {
            BACKUP_FRAME_INFO f;
            f.kind = BACKUP_FRAME_INFO::Video;
            f.seconds = seconds;
            f.coding = 2;
            f.width = 352;
            f.height = 240;
            f.length = quint32(picture.bytes.size());
            f.payload = picture.bytes.constData();
            return writer.WriteFrame(f);
        };
        ASSERT_EQ(writePicture(kBaseSeconds), BackupFileWriter::Written);
        blocks << writer.currentBlockPath();
        for (int n = 0; n < kSoundFrames; ++n) {
            const qint64 ms = 40 + n * 40;
            qToLittleEndian<quint32>(quint32(n), sound.data()); // each record tells its number
            const BACKUP_FRAME_INFO f = SoundFrame(int(n % 4), kBaseSeconds, ms, sound);
            const int r = writer.WriteFrame(f);
            ASSERT_TRUE(r == BackupFileWriter::Written || r == BackupFileWriter::BlockFull) << r;
            if (r == BackupFileWriter::BlockFull)
                blocks << writer.currentBlockPath();
        }
        ASSERT_EQ(writePicture(kBaseSeconds + 2), BackupFileWriter::Written);
        ASSERT_EQ(writer.Close(), BackupFileWriter::Written);
    }
    ASSERT_EQ(blocks.size(), 3);

    qint64 heard = 0;
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(blocks[b].toStdString());
        EXPECT_LE(QFileInfo(blocks[b]).size(), kCeiling);
        BackupFileReader reader;
        QFile *file = reader.Open(blocks[b]);
        ASSERT_TRUE(file) << "refused: " << int(reader.LastRefusal());
        EXPECT_EQ(reader.GetIndexCount(file), b == 1 ? 0 : 1);
        qint64 position = record::backup::DataStart;
        BACKUP_FRAME_HEADER header;
        QByteArray payload;
        for (BackupFileReader::SoundRead r; (r = reader.ReadSound(file, position, header, payload)) != BackupFileReader::SoundRead::End;) {
            if (r != BackupFileReader::SoundRead::Found)
                continue;
            ASSERT_EQ(qFromLittleEndian<quint32>(payload.constData()), quint32(heard)) << "a record missed or repeated";
            ++heard;
        }
        reader.Close(file);
    }
    EXPECT_EQ(heard, kSoundFrames);

    Player p;
    p.send(PC_FileOpen, 1, 0, {blocks[1]});
    EXPECT_NE(p.waitFor([](const auto &v) { return !v.empty(); }).at(0), Result(PC_FileOpen, 0)) << "sound alone refused";
    p.take();
    p.send(PC_FileOpen, 1, 0, {blocks[2]});
    p.send(PC_First);
    // PC_First tells its place once as it starts, and again where it stopped.
    const auto opened = p.waitFor([](const auto &v) { return v.size() == 3; });
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].first, PC_FileOpen);
    EXPECT_NE(opened[0].second, 0) << "refused";
    EXPECT_EQ(opened[1], Result(PC_First, 0));
    EXPECT_EQ(opened[2].first, PC_First);
    const auto shots = p.screen.shots();
    ASSERT_EQ(shots.size(), 1u) << "the picture after the sound";
    EXPECT_EQ(shots[0].sec, kBaseSeconds + 2);
    EXPECT_FALSE(shots[0].image.isNull());
}

// A recorder's block whose index opens with an event entry and whose channel starts mid-group opens and plays
// from its first key frame to its last record.
TEST_F(PlayThread, EventEntryFirstAndMidGroupStartPlays)
{
    const EventFirstBlock b = WriteEventFirstBlock(dir.path(), 4, 29);
    ASSERT_FALSE(b.path.isEmpty());
    Player p;
    p.send(PC_FileOpen, 1, 0, {b.path});
    p.send(PC_First);
    const auto opened = p.waitFor([](const auto &v) { return v.size() >= 2; });
    ASSERT_GE(opened.size(), 2u);
    EXPECT_NE(opened[0], (Result{PC_FileOpen, 0})) << "the file opens";
    p.playToEnd();
    // Frames 10 to 29: the first key frame by PC_First, the others in play; the frames before it cannot be shown.
    int shown = 0;
    for (const auto &s : p.screen.shots())
        shown += s.tile == 0;
    EXPECT_EQ(shown, 20);
    ASSERT_FALSE(p.screen.shots().empty());
    EXPECT_EQ(p.screen.shots().front().sec, kBaseSeconds + 1);
    EXPECT_EQ(p.screen.shots().back().sec, kBaseSeconds + 2);
    EXPECT_EQ(p.screen.shots().back().msec, 900);
}

TEST_F(PlayThread, PacingFollowsTheSpeedOnTheClock)
{
    Player p;
    p.send(PC_FileOpen, 1, 0, {path});
    struct Case { int speed; qint64 lo, hi; };
    // 30 frames 100 ms apart: 2.9 s of stream time.
    const Case cases[] = {{6, 2850, 3000}, {7, 1400, 1550}, {9, 330, 420}, {5, 5750, 5950}, {3, 23100, 23500}};
    for (const Case &c : cases) {
        p.send(PC_First);
        p.send(PC_ChangePlaySpeed, c.speed);
        p.waitForResult({PC_ChangePlaySpeed, c.speed});
        const qint64 took = p.playToEnd();
        EXPECT_GE(took, c.lo) << "speed " << c.speed;
        EXPECT_LE(took, c.hi) << "speed " << c.speed;
    }
    // The slowest and the fastest three indices pace alike.
    for (qint64 w : {0, 15, 16, 1600, 47999}) {
        EXPECT_EQ(PlayPacing::ScaledWall(0, w), PlayPacing::ScaledWall(2, w));
        EXPECT_EQ(PlayPacing::ScaledStream(10, w), PlayPacing::ScaledStream(12, w));
        EXPECT_EQ(PlayPacing::ScaledWall(1, w), w / 16);
        EXPECT_EQ(PlayPacing::ScaledStream(11, w), w / 16);
    }
}

TEST_F(PlayThread, GapsRestartPacingAndLateRecordsWaitForKeyFrames)
{
    Block block;
    ASSERT_TRUE(ParseBlock(path, block));
    // Channel 0 only after frame 15: a minute's gap; or 10 s back in time (late at once).
    Rewrite gap, late;
    gap.edit = [](int i, BACKUP_FRAME_HEADER &h) { if (i >= 30) h.seconds += 60; };
    late.edit = [](int i, BACKUP_FRAME_HEADER &h) { if (i >= 30) h.seconds -= 10; };
    const QString gapFile = dir.filePath("gap.vqb"), lateFile = dir.filePath("late.vqb");
    ASSERT_TRUE(WriteFile(gapFile, RewriteBlock(block, gap)));
    ASSERT_TRUE(WriteFile(lateFile, RewriteBlock(block, late)));

    Player p;
    p.send(PC_FileOpen, 1, 0, {gapFile});
    p.send(PC_First);
    p.waitFor([](const auto &v) { return v.size() == 3; });
    const qint64 took = p.playToEnd();
    EXPECT_LT(took, 2900 + 3100) << "a gap costs at most three seconds";
    EXPECT_GT(took, 2900);

    Player q;
    q.send(PC_FileOpen, 1, 0, {lateFile});
    q.send(PC_First);
    q.playToEnd();
    int shown = 0;
    for (const auto &s : q.screen.shots())
        shown += s.tile == 0;
    // Frames 0-14; of the late ones only the key frame 20 shows.
    EXPECT_EQ(shown, 15 + 1);
}

TEST_F(PlayThread, SoundOnlyAtNormalSpeed)
{
    Recording r;
    r.audio = true;
    r.baseName = "AUD";
    const QString file = WriteRecording(dir.path(), r);
    ASSERT_FALSE(file.isEmpty());
    for (int speed : {6, 8, 4}) {
        Player p;
        p.send(PC_FileOpen, 1, 0, {file});
        p.send(PC_AudioUse, 0, 1);
        p.send(PC_First);
        p.send(PC_ChangePlaySpeed, speed);
        p.waitForResult({PC_ChangePlaySpeed, speed});
        p.playToEnd();
        const QByteArray played = p.sound->played();
        if (speed == 6) {
            // 75 blocks of 320 µ-law bytes; the first one three times over as the output starts.
            EXPECT_EQ(played.size(), (75 + 2) * 640);
            EXPECT_EQ(p.sound->format.sampleRate, 8000);
            EXPECT_EQ(p.sound->format.bufferBytes, 6400);
        } else {
            EXPECT_TRUE(played.isEmpty()) << "speed " << speed;
        }
    }
}

// Sound goes to the speaker with the pictures of its time wherever the file holds it: in time order, seconds behind
// its pictures, or all after them, as recorders that send it late leave it in a block. Each moment is heard once and
// with its pictures, also when play starts again after a pause, a move or a faster stretch, and the end of a file is
// heard before the play list goes on to the next.
TEST_F(PlayThread, SoundPlaysWithItsPicturesWhereverTheBlockHoldsIt)
{
    Recording r;
    r.channels = 1;
    r.frames = 100;
    r.audio = true;
    r.baseName = "LATE";
    const QString written = WriteRecording(dir.path(), r);
    Block block;
    ASSERT_TRUE(ParseBlock(written, block));
    // Every sound record carries its own time in its first bytes, as linear PCM handed to the speaker unchanged.
    const auto ms = [](const BACKUP_FRAME_HEADER &h) { return qint64(h.seconds) * 1000 + h.milliseconds; };
    for (auto &rec : block.records) {
        if (!rec.header.isAudio())
            continue;
        rec.header.flags = quint8(rec.header.flags & ~0x0F);
        const qint64 t = ms(rec.header);
        rec.payload.fill('\0');
        std::memcpy(rec.payload.data(), &t, sizeof t);
    }
    constexpr qint64 kBlockMs = 40; // the sound of one record
    const qint64 base = qint64(kBaseSeconds) * 1000;
    struct Case
    {
        const char *what;
        qint64 lateMs; // each sound record follows the pictures up to this much after its time
    };
    const Case cases[] = {
        {"in time order", 0}, {"3 s behind", 3000}, {"after all its pictures", 1000000}, {"1 s ahead", -1000}};
    using Commands = std::vector<std::pair<PLAY_COMMAMD, qint64>>;
    const Commands play = {{PC_Pause, 0}, {PC_ChangePlaySpeed, 6}, {PC_ForwardPlay, 0}}; // ▶, as the window sends it
    struct Row
    {
        const char *what;
        std::map<qint64, Commands> at; // given as the picture of that moment (ms into the file) shows
        std::vector<int> seconds;      // whose sound is heard in step with its picture
        qint64 quietFrom = 0, quietTo = 0; // moments not heard (ms into the file)
        bool pauses = false;               // ▶ follows, after a while, the pause the row's commands make
    };
    const Row rows[] = {
        {"from the first picture to the end", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"after ❚❚ then ▶", {{3500, {{PC_Pause, 0}, {PC_ChangePlaySpeed, 6}}}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 0, true},
        {"after a seek", {{3500, {{PC_PlayPosMove, 6}, {PC_PlayPosMoveStop, 6}}}}, {1, 2, 3, 7, 8, 9}, 3600, 6000},
        {"after ×2 then ▶", {{3500, {{PC_ChangePlaySpeed, 7}}}, {5500, play}}, {1, 2, 3, 6, 7, 8, 9}, 3600, 5500},
    };
    for (const Case &c : cases) {
        Block late = block;
        std::stable_sort(late.records.begin(), late.records.end(), [&](const auto &a, const auto &b) {
            return ms(a.header) + (a.header.isAudio() ? c.lateMs : 0) < ms(b.header) + (b.header.isAudio() ? c.lateMs : 0);
        });
        const QString file = dir.filePath(QStringLiteral("late%1.vqb").arg(c.lateMs));
        ASSERT_TRUE(WriteFile(file, RewriteBlock(late, Rewrite{})));
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(c.what) + ", " + row.what);
            const bool whole = row.at.empty();
            Player p;
            {
                std::lock_guard lock(p.shownLock);
                for (const auto &[at, commands] : row.at)
                    p.sendAt[base + at] = commands;
            }
            p.send(PC_FileOpen, 1, 0, {file});
            p.send(PC_AudioUse, 0, 1);
            p.send(PC_First);
            p.take();
            p.send(PC_ForwardPlay);
            if (row.pauses) {
                p.waitForResult({PC_ChangePlaySpeed, 6});
                p.clock->advance(2000); // the pause lasts: the speaker plays out what it holds
                for (const auto &[command, value] : play)
                    p.send(command, value);
            }
            p.waitForResult({PC_ForwardPlay, -1});
            const size_t firstFile = p.sound->events().size();
            size_t firstShows = 0;
            if (whole) {
                {
                    std::lock_guard lock(p.shownLock);
                    firstShows = p.showTimes.size();
                }
                // The play list goes on to the next file, as the window asks at the end of one; its sound is
                // switched on again.
                const QString next = dir.filePath(QStringLiteral("next%1.vqb").arg(c.lateMs));
                ASSERT_TRUE(QFile::copy(file, next));
                p.take();
                p.send(PC_FileOpen, 2, 0, {next});
                p.send(PC_AudioUse, 0, 1);
                p.send(PC_First);
                p.send(PC_ForwardPlay);
                p.waitForResult({PC_ForwardPlay, -1});
            }
            const std::vector<CaptureSound::Event> events = p.sound->events();
            const std::vector<HeardBlock> all = Listen(events, kBlockMs);
            const size_t firstBlocks = size_t(std::count_if(events.begin(), events.begin() + long(firstFile),
                                                            [](const auto &e) { return e.kind == CaptureSound::Event::Pcm; }));
            ASSERT_LE(firstBlocks, all.size());
            const std::vector<HeardBlock> heard(all.begin(), all.begin() + long(firstBlocks));
            // Each moment is heard once; the first block of a speaker three times as it opens.
            std::map<qint64, int> times, allowed;
            for (size_t i = 0; i < firstFile; ++i) {
                if (events[i].kind != CaptureSound::Event::Open)
                    continue;
                for (size_t j = i + 1; j < firstFile; ++j) {
                    if (events[j].kind == CaptureSound::Event::Pcm) {
                        qint64 t = 0;
                        std::memcpy(&t, events[j].pcm.constData(), sizeof t);
                        allowed[t] += 2;
                        break;
                    }
                }
            }
            std::map<qint64, qint64> heardAt;
            for (const HeardBlock &b : heard) {
                ++times[b.moment];
                heardAt.emplace(b.moment, b.fromMs);
                EXPECT_TRUE(b.moment < base + row.quietFrom || b.moment >= base + row.quietTo)
                    << "the sound of " << b.moment - base << " ms, passed over silently, is heard";
            }
            for (const auto &[moment, n] : times)
                EXPECT_EQ(n, 1 + allowed[moment]) << "the sound of " << moment - base << " ms";
            std::lock_guard lock(p.shownLock);
            for (int second : row.seconds) {
                const qint64 t = base + second * 1000;
                ASSERT_TRUE(p.shownAt.count(t)) << "second " << second;
                ASSERT_TRUE(heardAt.count(t)) << "the sound of second " << second << " is missing";
                // The speaker is at most its opening blocks behind the pictures.
                EXPECT_GE(heardAt[t] - p.shownAt[t], -10) << "second " << second;
                EXPECT_LE(heardAt[t] - p.shownAt[t], 2 * kBlockMs + 20) << "second " << second;
            }
            if (!whole)
                continue;
            // Second 0 opens with its picture, shown before play starts; every later moment is heard.
            EXPECT_GE(heardAt.size(), 247u);
            EXPECT_EQ(p.sound->writes().size() - (all.size() - heard.size()), heardAt.size() + 2);
            // The end of the file is heard, whole, before the sound of the next one starts.
            ASSERT_FALSE(heard.empty());
            ASSERT_GT(all.size(), heard.size()) << "the next file is heard";
            for (const HeardBlock &b : heard)
                EXPECT_TRUE(b.whole) << "the sound of " << b.moment - base << " ms is cut off";
            ASSERT_GT(p.showTimes.size(), firstShows);
            EXPECT_GE(p.showTimes[firstShows], heard.back().untilMs);
            EXPECT_GE(all[heard.size()].fromMs, heard.back().untilMs);
        }
    }
}

TEST_F(PlayThread, SteppingBackShowsWhatForwardPlayShowed)
{
    Recording r;
    r.codec = 5;
    r.channels = 1;
    r.frames = 20;
    r.baseName = "C5";
    const QString file = WriteRecording(dir.path(), r);
    ASSERT_FALSE(file.isEmpty());
    Player p;
    p.send(PC_FileOpen, 1, 0, {file});
    p.send(PC_First);
    p.send(PC_ChangePlaySpeed, 12);
    p.waitForResult({PC_ChangePlaySpeed, 12});
    p.playToEnd();
    std::map<std::pair<quint32, int>, QImage> forward;
    for (const auto &s : p.screen.shots())
        forward[{s.sec, s.msec}] = s.image;
    ASSERT_EQ(forward.size(), 20u);
    const int before = p.screen.count();
    p.send(PC_BackwardPlay);
    p.waitForResult({PC_BackwardPlay, -1});
    const auto shots = p.screen.shots();
    ASSERT_EQ(int(shots.size()) - before, 19) << "frames 18 down to 0";
    for (size_t i = size_t(before); i < shots.size(); ++i) {
        const auto &s = shots[i];
        const QImage &f = forward[{s.sec, s.msec}];
        ASSERT_EQ(s.image.size(), f.size());
        EXPECT_GT(Psnr(s.image.constBits(), f.constBits(), size_t(f.sizeInBytes())), 60.0) << s.sec << "." << s.msec;
    }
}

TEST_F(PlayThread, ContinuationKeepsDecoders)
{
    Recording second;
    second.baseName = "NEXT";
    second.startSeconds = kBaseSeconds + 3;
    const QString next = WriteRecording(dir.path(), second);
    ASSERT_FALSE(next.isEmpty());
    Player p;
    p.send(PC_FileOpen, 1, 0, {path});
    p.send(PC_First);
    p.waitFor([](const auto &v) { return v.size() == 3; });
    p.take();
    p.send(PC_FileOpen, 2, 0, {next});
    p.send(PC_First);
    EXPECT_EQ(p.waitForResult({PC_First, 0}), (std::vector<Result>{{PC_FileOpen, PC_First}, {PC_First, 0}}))
        << "one result after moving";
    // Another recording: decoders start again and PC_First reports before and after moving.
    Recording other;
    other.baseName = "OTHER";
    other.sourceId = "{another}";
    const QString third = WriteRecording(dir.path(), other);
    p.take();
    p.send(PC_FileOpen, 2, 0, {third});
    p.send(PC_First);
    p.waitFor([](const auto &v) { return v.size() == 3; });
    EXPECT_EQ(p.take(), (std::vector<Result>{{PC_FileOpen, PC_First}, {PC_First, 0}, {PC_First, 0}}));
}

// The speaker let play out goes on playing what it holds, on its own thread's loop, until the output ran dry and
// the sound had its time; a close silences it at once.
TEST(PlayerSpeaker, PlaysOutWhatItHoldsUnlessClosed)
{
    int argc = 1;
    char name[] = "test_player_thread";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const auto devices = std::make_shared<FakeAudioDevices>();
    PlayerSound speaker(devices);
    IPlayerSound::Format format; // 16-bit mono at 8000 Hz: 16000 bytes a second
    const QByteArray second(16000, '\x11'), tenSeconds(160000, '\x11');
    const auto waitFor = [](const std::function<bool()> &done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    };
    for (const bool closes : {false, true}) {
        SCOPED_TRACE(closes ? "closed while it plays out" : "played out");
        devices->played.clear();
        speaker.open(format);
        ASSERT_TRUE(waitFor([&] { return devices->sink != nullptr; }));
        const QByteArray &sound = closes ? tenSeconds : second;
        speaker.write(sound.constData(), sound.size());
        ASSERT_TRUE(waitFor([&] { return devices->played.size() == sound.size(); }));
        FakeAudioDevices::FakeSink *sink = devices->sink;
        sink->state_ = QAudio::ActiveState; // the card is still playing it
        QElapsedTimer since;
        since.start();
        speaker.playOut();
        EXPECT_FALSE(speaker.isOpen());
        if (closes) {
            speaker.close();
            EXPECT_TRUE(waitFor([&] { return devices->sink == nullptr; }));
            EXPECT_LT(since.elapsed(), 5000) << "silenced at once, not after its ten seconds";
            continue;
        }
        // It plays on while the card plays, for the time its sound takes and beyond.
        waitFor([&] { return devices->sink != sink || since.elapsed() > 1200; });
        ASSERT_EQ(devices->sink, sink);
        sink->state_ = QAudio::IdleState; // ran dry
        EXPECT_TRUE(waitFor([&] { return devices->sink == nullptr; }));
        // Ran dry before its sound had its time, it still plays that long.
        speaker.open(format);
        ASSERT_TRUE(waitFor([&] { return devices->sink != nullptr; }));
        since.restart();
        speaker.write(second.constData(), second.size());
        speaker.playOut();
        EXPECT_TRUE(waitFor([&] { return devices->sink == nullptr; }));
        EXPECT_GE(since.elapsed(), 990);
    }
}

// At a resume the speaker is given its first records at once, more than the sound card has room for: every record
// handed over is heard, once and in order, whether it waited for the output to exist or came from the playback
// thread once the output plays.
TEST(PlayerSpeaker, EveryRecordHandedOverAtAResumeIsHeard)
{
    int argc = 1;
    char name[] = "test_player_thread";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const auto devices = std::make_shared<FakeAudioDevices>();
    devices->room = 1600; // 0.1 s of sound
    PlayerSound speaker(devices);
    IPlayerSound::Format format; // 16-bit mono at 8000 Hz: 640 bytes a 40 ms record
    const auto waitFor = [](const std::function<bool()> &done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    };
    // Six records, each with its own sample value, for each stretch of play.
    const auto records = [](char first) {
        QList<QByteArray> all;
        for (char i = 0; i < 6; ++i)
            all.append(QByteArray(640, char(first + i)));
        return all;
    };
    const auto hearAll = [&](qsizetype bytes) {
        return waitFor([&] {
            devices->playHeld();
            return devices->played.size() >= bytes;
        });
    };
    for (const bool fromPlayback : {false, true}) {
        SCOPED_TRACE(fromPlayback ? "from the playback thread once the output plays" : "before the output exists");
        devices->played.clear();
        devices->playHeld();
        QByteArray expected;
        speaker.open(format);
        for (const QByteArray &record : records(1)) {
            speaker.write(record.constData(), record.size());
            expected += record;
        }
        ASSERT_TRUE(hearAll(expected.size()));
        speaker.playOut(); // ❚❚
        ASSERT_TRUE(waitFor([&] { return devices->sink == nullptr; }));

        speaker.open(format); // ▶
        const QList<QByteArray> resumed = records(11);
        if (fromPlayback) {
            ASSERT_TRUE(waitFor([&] { return devices->sink != nullptr; }));
            QThread *playback = QThread::create([&] {
                for (const QByteArray &record : resumed)
                    speaker.write(record.constData(), record.size());
            });
            playback->start();
            playback->wait();
            delete playback;
        } else {
            for (const QByteArray &record : resumed)
                speaker.write(record.constData(), record.size());
        }
        for (const QByteArray &record : resumed)
            expected += record;
        EXPECT_TRUE(hearAll(expected.size()));
        EXPECT_TRUE(devices->played == expected)
            << "every record once, in order: " << devices->played.size() << " of " << expected.size() << " bytes";
        speaker.close();
        ASSERT_TRUE(waitFor([&] { return devices->sink == nullptr; }));
    }
}
