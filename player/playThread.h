#pragma once

#include "player/BackupFileReader.h"
#include "player/CPlayerCodecMgr.h"
#include "player/IPlayerScreen.h"
#include "player/IPlayerSound.h"
#include "player/PlayClock.h"
#include "player/PlayCommand.h"

#include <QImage>
#include <QThread>

#include <array>
#include <mutex>
#include <semaphore>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>

// The player's playback engine: executes queued play commands one at a time against the open block
// file, paces forward and backward play against the clock at thirteen speeds, decodes into the screen's
// tiles and the speaker, and reports each finished command with playEventResultSignal.
//
// The GUI thread queues commands and reads the getters; everything else belongs to the playback thread.
// The getters read values published as atomics (the file name under a small lock); redrawing and saving
// the tiles' pictures work under the decoder manager's lock of the channel.
class playThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int kChannels = 64;

    explicit playThread(QObject *parent = nullptr, std::unique_ptr<IPlayerSound> sound = {},
                        std::shared_ptr<PlayClock> clock = {});
    ~playThread() override;

    void stopThread();
    // Before start(): the screen the pictures go to (not owned).
    void setDrawScreen(IPlayerScreen *screen) { m_screen = screen; }
    // Before start(): called on this thread before each picture meant for a tile is decoded, with the channel
    // and the frame time in ms since 1970; tests hold the thread there.
    void setPictureHook(std::function<void(int channel, qint64 frameMs)> hook) { m_beforePicture = std::move(hook); }
    void setChannelMask(quint64 mask) { m_channelMask.store(mask); }
    quint64 channelMask() const { return m_channelMask.load(); }
    bool isAudioOn(int channel) const;
    int getPlayCommand() const { return m_command.load(); }
    qint64 getPlayPosition() const;
    qint64 getPlayDuration() const;
    int getIndexCount() const { return m_indexCount.load(); }
    quint32 getTrailerValue() const { return m_trailerValue.load(); }
    QString getFileName() const;
    // The file the last open refused and why (empty path after a successful open).
    struct Refused
    {
        QString path;
        BackupFileReader::Refusal why = BackupFileReader::Refusal::None;
    };
    Refused getRefused() const;
    int getSpeed() const { return m_speedPublished.load(); }
    IPlayerSound *getAudioOutput() const { return m_sound.get(); }
    // Any thread. The picture the tile was last given, again at width x height, handed to the tile with its
    // own time; false when the tile was given none since the tiles were last cleared.
    bool redrawTile(int tile, int width, int height);
    // Any thread. That picture at its own size; null without one.
    QImage getTilePicture(int tile) { return m_codec.GetPicture(tile); }
    // Any thread. The tiles are being cleared: no picture given before is drawn or saved again. Call it before
    // clearing them, so that a redraw that got in first puts its picture on a tile the clear then empties.
    void forgetTilePictures() { m_codec.ForgetTilePictures(); }
    // Any thread. The open file is being closed: no picture of it reaches a tile after this returns, also one the
    // thread is still decoding, and none given before is drawn or saved again. Call it before the close is queued
    // and the tiles are cleared.
    void closeTiles() { m_codec.CloseTiles(); }

public slots:
    void playCommandQueueAdd(PLAY_COMMAMD playCommand, long long ivalue1, long long ivalue2,
                             QStringList *pstrListFilePath);

signals:
    void playEventResultSignal(int iPlayCommand, int iValue);

protected:
    void run() override;

private:
    enum class Shown { Done, OutOfSequence, Hidden, Refused };

    void execute(const PlayCommandItem &item);
    void enqueue(PlayCommandItem item);
    bool commandPending() const;
    // A command that moves to another place (or to another file) waits in the queue; orPlay: or one that plays
    // or steps on from here.
    bool moveQueued(bool orPlay = false) const;
    void result(int command, qint64 value) { emit playEventResultSignal(command, int(value)); }
    void setCurrent(PLAY_COMMAMD command);
    void resumePlay(qint64 audioValue = 0);
    void soundOff();
    // The play list goes on to the next file: the sound of this one's end is still heard.
    void letSoundPlayOut();
    // The reader was moved elsewhere: the next play starts at the place moved to, not where play stopped.
    void forgetPlace();
    void clearTiles();
    void allAudioOff();
    void openFile(const PlayCommandItem &item);
    void publishHeader();
    qint64 positionNow() const;

    // Frame-level steps.
    int decodeCurrentFrame(bool audioAllowed, bool keyFramesOnly);
    bool readNextFrame();
    void moveFirst();
    void moveLast();
    bool movePlayPosition(qint64 seconds, quint64 mask);
    bool LoadDataInfoPrev();
    // offPage: a channel whose tile is not on the page is decoded all the same (its picture is not converted).
    Shown showVideo(const BACKUP_FRAME_HEADER &h, bool keyFramesOnly, bool handOver, bool offPage = false);
    // The reader stands on a key frame just moved to: every channel of the page is decoded up to that instant
    // and shows its last picture there; the reader then stands on the instant's last record. While paused, the
    // channels off the page are decoded too and keep their pictures for a layout change that brings them on.
    // Returns how the key frame itself went.
    Shown showEveryChannel();
    // Play stopped here: the channels whose tiles are off the page, which play passed over, are decoded up to this
    // instant from their own key frames and keep their pictures for a layout change that brings them on. The reader
    // stays where it stands.
    void keepOffPagePictures();
    // The record is one the last move decoded already, which forward reading comes to again.
    bool alreadyShown(const BACKUP_FRAME_HEADER &h) const;
    CPlayerCodecMgr::Deliver toTile(const BACKUP_FRAME_HEADER &h);
    // A channel off the page keeps its last decoded picture, with this frame's time, for a redraw.
    void keepOffPage(const BACKUP_FRAME_HEADER &h);
    // The channels the file's trailer names (16 when it names none).
    int fileChannels() const;
    bool decodeVideo(const BACKUP_FRAME_HEADER &h, const uchar *payload, const QRect &tile, bool handOver);
    bool stepBackForward(const BACKUP_FRAME_HEADER &target, const QRect &tile, bool handOver);
    void playAudio(const BACKUP_FRAME_HEADER &h, const char *data, int bufferSize);
    // Sound read by a position of its own and handed to the speaker at its own time, wherever the file holds it;
    // lastW becomes the scaled wall time of the last record handed. Sound of a moment before m_soundFrom is not
    // played: it was heard already, or passed over silently (at another speed, or before a move).
    void feedSound(qint64 w0, qint64 f0, qint64 &lastW);
    // The next sound record is read and waits for its time; false while none is at hand (yet).
    bool soundAtHand();
    // The pictures ended: the sound the file still holds plays on at its time, up to a gap.
    void drainSound(bool started, qint64 w0, qint64 f0);
    void playForward();
    void playBackward();
    bool anyAudioFlag() const;

    // Queue.
    mutable std::mutex m_mutex;
    std::counting_semaphore<> m_wake{0}; // one release per queued item
    std::deque<PlayCommandItem> m_queue;
    std::atomic<int> m_queued{0};
    std::atomic<bool> m_exit{false};
    // Set as the loop ends: the hand-over to the destructor made visible to the thread checker, which does
    // not see QThread::wait.
    std::atomic<bool> m_loopDone{false};

    // Shared with the GUI thread.
    std::atomic<quint64> m_channelMask{0xFFFF};
    std::array<std::atomic<bool>, kChannels> m_audio{};
    std::atomic<int> m_command{PC_Pause};
    std::atomic<int> m_speedPublished{6};
    std::atomic<qint64> m_headerSeconds{0};
    std::atomic<qint64> m_startMs{0};
    std::atomic<qint64> m_endMs{0};
    std::atomic<int> m_indexCount{0};
    std::atomic<quint32> m_trailerValue{0};
    mutable std::mutex m_nameLock;
    QString m_fileName;
    Refused m_refused;
    // The time and source size of the picture each channel's tile was last given, for redrawing it: the
    // screen may not hold them, as it drops a picture handed over for a layout it has just left. Written and
    // read only inside the decoder manager's deliveries, under its lock of the channel, so a redraw always
    // takes the time of the picture it draws.
    struct TileFrame
    {
        int sec = 0;
        int msec = 0;
        bool local = false;
        int srcWidth = 0;
        int srcHeight = 0;
    };
    std::array<TileFrame, kChannels> m_tileFrames{};
    static TileFrame tileFrameOf(const BACKUP_FRAME_HEADER &h);

    // Playback thread only.
    PlayCommandItem m_current;
    int m_speed = 6;
    qint64 m_position = 0;
    bool m_keepDecoders = false;
    // The tile epoch the open file's pictures are asked for under.
    quint64 m_fileEpoch = 0;
    std::array<int, kChannels> m_sequence{};
    // Per channel, the file position up to which a move decoded the channel's frames ahead of the reader; -1: none.
    std::array<qint64, kChannels> m_decodedThrough{};
    std::array<int, kChannels> m_width{};
    std::array<int, kChannels> m_height{};
    std::array<int, kChannels> m_rewriteA{};
    std::array<int, kChannels> m_rewriteB{};
    BACKUP_FILE_HEADER m_headerCopy;
    BACKUP_FILE_TRAILER m_trailerCopy;
    BackupFileReader m_reader;
    QFile *m_file = nullptr;
    CPlayerCodecMgr m_codec;
    std::vector<int16_t> m_pcm;
    struct SoundCursor
    {
        qint64 position = 0;
        BACKUP_FRAME_HEADER header;
        QByteArray payload;
        bool pending = false; // header and payload are read and wait for their time
        bool ended = true;
        // Set while it stands where the last play with sound left it, nothing having moved or played since.
        bool live = false;
    };
    SoundCursor m_soundCursor;
    qint64 m_soundFrom = 0;
    // The moment forward play stopped at (frame time of the last picture shown or sound handed, ms since 1970);
    // -1 after a move. Play that starts again goes on from there.
    qint64 m_stoppedAt = -1;
    bool m_soundPlaysOut = false; // the speaker was let play out, and a close still silences it
    IPlayerScreen *m_screen = nullptr;
    std::function<void(int, qint64)> m_beforePicture;
    std::unique_ptr<IPlayerSound> m_sound;
    std::shared_ptr<PlayClock> m_clock;
};
