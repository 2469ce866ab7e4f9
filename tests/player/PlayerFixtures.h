#pragma once

// Backup block files for the player's tests: ffmpeg media written through the block writer, and
// variants patched in from the parsed records (other trailer versions, garbage, event records, cuts).

#include "client/media/record/BackupBlockReader.h"
#include "client/media/record/BackupFrameInfo.h"
#include "client/media/record/BackupTarget.h"
#include "player/IPlayerScreen.h"
#include "player/IPlayerSound.h"
#include "player/PlayClock.h"

#include "tests/client/media/MediaFixtures.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <functional>
#include <map>
#include <tuple>
#include <memory>
#include <vector>

namespace playertest {

inline constexpr quint32 kBaseSeconds = 1700000000;

struct Recording
{
    int channels = 2;
    int frames = 30;       // per channel, 10 per second
    int gop = 10;
    int width = 352;
    int height = 240;
    int codec = 2;         // VIDEO_CODEC_TYPE written into the records
    bool audio = false;    // µ-law tone on channel 0, 320 bytes every 40 ms
    QString baseName = QStringLiteral("REC");
    QByteArray sourceId = "{5c3b7a8e-0000-4000-8000-000000000001}";
    quint32 startSeconds = kBaseSeconds;
};

// Frames of one H.264 stream (key frames repeat their parameter sets), made once per size and group.
const std::vector<VideoFrame> &H264Frames(int width, int height, int frames, int gop);
// Raw RGB24 pictures of that stream scaled by ffmpeg with fast bilinear to w x h, frame after frame.
QByteArray ReferencePictures(int width, int height, int frames, int gop, int w, int h);

// A sound record for the block writer: 8 kHz mono µ-law `payload` of `channel`, `ms` after `startSeconds`.
BACKUP_FRAME_INFO SoundFrame(int channel, quint32 startSeconds, qint64 ms, const QByteArray &payload);

// A single-backup target of 4 channels in dir's folder "Backup".
BACKUP_TARGET SingleBackupTarget(const QString &dir, const QString &baseName, const QByteArray &sourceId);

// Writes the recording into dir through the block writer; returns the block's path or an empty string.
QString WriteRecording(const QString &dir, const Recording &r);

// A parsed block with its records, rewritten with changes.
struct Block
{
    QByteArray bytes;
    std::vector<record::BackupBlockReader::Record> records;
    BACKUP_FILE_HEADER header;
    BACKUP_FILE_TRAILER trailer;
    BACKUP_INDEX_TRAILER indexTrailer;
    QList<BACKUP_INDEX_ENTRY> entries;
};
bool ParseBlock(const QString &path, Block &out);

struct Rewrite
{
    quint16 version = 256;
    std::map<int, QByteArray> garbageBefore; // record number -> bytes put in front of it
    std::map<int, int> otherBefore;          // record number -> payload length of a 0xABBC record put in front
    quint32 extraFlags = 0;                  // or'ed into the trailer flags
    bool index = true;
    std::function<void(int, BACKUP_FRAME_HEADER &)> edit; // changes record i's header before it is written
};
// Writes the block again with the changes; every offset (index, previous records, trailer) follows.
QByteArray RewriteBlock(const Block &b, const Rewrite &w);
bool WriteFile(const QString &path, const QByteArray &bytes);

// A finished single-file block laid out byte by byte as the format describes, without the block writer (as a
// recorder or another program writes one): H.264 in groups (of ten) at 10 frames a second per channel, frames
// `firstFrame` to `lastFrame` (mid-group when the first is not a multiple of ten), records in time order.
// Event entries go into the index in time order with the key frames' entries, each before the first record at
// or after its time; those after the last record close the index.
struct BlockLayout
{
    int channels = 1;
    int firstFrame = 0;
    int lastFrame = 29;
    int width = 352;
    int height = 240;
    bool audio = false;              // µ-law on channel 0, 320 bytes every 40 ms
    std::vector<qint64> eventsMs;    // times of the event entries, ms after kBaseSeconds
    quint16 version = 256;           // 258: 8-byte index entries
    QString name = QStringLiteral("EVENT.vqb");
    int gop = 10;                    // frames of a group
    bool higherChannelFirst = false; // the channels' frames at one time, the highest channel first (as a Brenik
                                     // backup writes them); otherwise channel c c ms late
    int recorderChannels = 4;        // the channel count of the recorder, in the trailer
};
struct LaidOutBlock
{
    QString path;
    int frames = 0;              // frames written per channel
    std::vector<qint64> keys;    // file offsets of the key-frame records, in order
    std::vector<qint64> offsets; // file offsets of every record, in order
};
LaidOutBlock WriteLaidOutBlock(const QString &dir, const BlockLayout &layout);

// One channel whose index opens with an event entry (one frame after the first record) before the first key
// frame's entry.
using EventFirstBlock = LaidOutBlock;
EventFirstBlock WriteEventFirstBlock(const QString &dir, int firstFrame = 4, int lastFrame = 29);

// The pictures of a block's channels as ffmpeg decodes them, each scaled with fast bilinear (as the player scales)
// to the size of the tile that shows it: what a tile must show for the frame time it shows.
class ReferenceDecode
{
public:
    bool open(const QString &blockPath);
    // The channel's picture of its frame at `ms` (since 1970) at `size`; null when the channel has no frame then.
    QImage picture(int channel, qint64 ms, QSize size);

private:
    QTemporaryDir m_dir;
    std::map<int, std::vector<qint64>> m_times; // per channel, the time of each of its frames in order
    std::map<std::tuple<int, int, int>, QByteArray> m_pictures; // (channel, width, height): RGB24 frames
};
// Peak signal-to-noise ratio of two pictures, in dB over their RGB bytes; 0 when their sizes differ.
double PicturePsnr(const QImage &a, const QImage &b);

// A screen of four 176x120 tiles (2x2) that keeps every picture handed to it.
class FakeScreen : public IPlayerScreen
{
public:
    struct Shot
    {
        int tile = 0;
        quint32 sec = 0;
        int msec = 0;
        QImage image;
    };
    QRect rects[64];
    std::atomic<int> layout{1};
    std::atomic<int> clears{0};

    FakeScreen();
    QRect GetTileRect(int tile) const override;
    int GetLayout() const override { return layout.load(); }
    int GetZoomMode() const override { return 0; }
    void SetTileImage(int layout, int tile, int width, int height, const uchar *rgb24, int srcWidth, int srcHeight,
                      int sec, int msec, bool localTime) override;
    void ClearAllTileImages() override { ++clears; }
    void ClearAllTileTexts() override {}

    std::vector<Shot> shots() const;
    int count() const;

private:
    mutable std::mutex m_lock;
    std::vector<Shot> m_shots;
};

class CaptureSound : public IPlayerSound
{
public:
    void open(const Format &f) override;
    void write(const char *pcm, qint64 bytes) override;
    void close() override;
    void playOut() override;
    bool isOpen() const override { return m_open; }
    QByteArray played() const;
    // Each write with the clock's time then (set `clock` before the playback thread starts).
    struct Write
    {
        qint64 atMs = 0;
        QByteArray pcm;
    };
    std::vector<Write> writes() const;
    // Everything the speaker was told, in order, each with the clock's time then.
    struct Event
    {
        enum Kind { Open, Pcm, Close, PlayOut } kind = Pcm;
        qint64 atMs = 0;
        QByteArray pcm;
    };
    std::vector<Event> events() const;

    Format format;
    std::atomic<int> opens{0};
    std::atomic<int> closes{0};
    std::shared_ptr<PlayClock> clock;

private:
    std::atomic<bool> m_open{false};
    mutable std::mutex m_lock;
    QByteArray m_played;
    std::vector<Write> m_writes;
    std::vector<Event> m_events;
    void note(Event::Kind kind, QByteArray pcm = {});
};

// Time that moves only when the playback thread sleeps (a yield counts one millisecond).
class FakeClock : public PlayClock
{
public:
    qint64 nowMs() const override { return m_now.load(); }
    void sleepMs(int ms) override { m_now.fetch_add(ms > 0 ? ms : 1); }
    void advance(qint64 ms) { m_now.fetch_add(ms); }

private:
    std::atomic<qint64> m_now{1'000'000};
};

} // namespace playertest
