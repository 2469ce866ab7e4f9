#pragma once

#include "client/media/record/BackupTarget.h"
#include "client/search/SoundHoldBack.h"

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class AviFileWriter;
class BackupFileWriter;
class QCodecMgr;
struct STREAM_FRAME_HEADER;

namespace platform {
class DiskSpace;
}

// Writes the frames of one remote backup into per-channel AVI files or into backup block files. Frames come on
// the backup client's thread; Finish comes on the GUI thread. One lock orders them, so no frame is being
// written while the writers are closed, and nothing is written after Finish.
//
// Recorders send sound apart from the pictures, some seconds or minutes ahead of them: sound is held back until the
// pictures reach its time, so that block files get their records in time order (no picture lies behind a record of
// the next minute, which would start a new block, and a player meets them in order) and an AVI file gets its sound
// once it knows where the sound's second lies.
class BackupRecorder
{
public:
    enum class Type { Avi, Local };
    // Held sound beyond this waits in a temporary file.
    static constexpr qint64 HeldSoundMemory = qint64(4) << 20;
    // Block files: pictures wait this long, by their own time, for the sound a recorder sends after them, so that
    // a block holds its records in time order (the player places sound later than that by its time).
    static constexpr qint64 PictureHoldMs = 4000;
    static constexpr qint64 HeldPictureMemory = qint64(32) << 20;
    // A camera whose pictures lie further apart than this, and than HoleSteps of its shortest step, inside the range
    // has lost some: the backup is not whole.
    static constexpr qint64 HoleMs = 5000;
    static constexpr int HoleSteps = 3;

    struct Setup
    {
        Type type = Type::Local;
        quint32 channelMask = 0;
        quint32 rangeSeconds = 59;
        // The range's first and last second on the two clocks a client may stamp its frames by: [0] the
        // wall-clock fields read as UTC (frames without the local-time flag), [1] the same fields read as this
        // computer's local time (frames with it). An end of 0 is not checked.
        std::array<qint64, 2> rangeStartSeconds {};
        std::array<qint64, 2> rangeEndSeconds {};
        QString aviFolder;   // AVI: folder of the per-channel files
        QString aviBaseName; // AVI: files are "<base>_<channel + 1>"
        BACKUP_TARGET target; // Local
        const platform::DiskSpace *space = nullptr; // null: the system's
        qint64 blockBytes = 0;                      // Local: roll-over size of a block; 0 the writer's own
        bool sound = false; // the recorder was asked for the range's sound too
    };

    // Interrupted: the files were closed cleanly, but the written video, or the sound asked for, stops short of the
    // range's end.
    enum class Ending { Completed, NoData, Failed, Interrupted };
    struct Result
    {
        Ending ending = Ending::NoData;
        QString error; // the first write failure, when Failed
        // Time of the last written video frame, on the frames' clock; 0: none. When the video is short, the time
        // up to which every camera's pictures are whole (the earliest camera's last picture, or the start of the
        // first hole).
        qint64 lastVideoMs = 0;
        bool localStamps = false; // the frames carry the local-time flag: lastVideoMs is read as local time
        bool videoShort = false;  // the written video stops before the range's end
        qint64 lastSoundMs = 0;   // the newest sound the recorder sent, on the same clock; 0: none
        bool soundShort = false;  // the sound was asked for and stops before the range's end (or never came)
        QString file;           // Local: the block file written last
        QStringList files;      // every file written that exists after closing (AVI parts, block files), in order
        QStringList unfinished; // Local: block files left without their end (a failed write), which no player opens
        QStringList setAside;   // Local: blocks of an earlier, killed run found unfinished and renamed as such
    };

    BackupRecorder();
    ~BackupRecorder();

    // Makes the writers; an error text when they cannot start (nothing is then written).
    QString Start(const Setup &setup);
    // Client thread. Drops frames of unticked channels (audio too), of bad bounds and after a failure.
    void WriteVideo(const STREAM_FRAME_HEADER &header, const char *data);
    void WriteAudio(const STREAM_FRAME_HEADER &header, const char *data);
    // The recorder's client said the whole range was sent: the backup counts as complete wherever it ended.
    void MarkComplete() { m_completeSaid = true; }
    // GUI thread: stops delivery, closes the writers and tells how the writing went.
    Result Finish();

    bool IsRunning() const { return m_running.load(); }
    int Percent() const { return m_percent.load(); }
    // Called on the writing thread: a new percentage (only ever growing), an AVI failure the backup goes on after.
    std::function<void(int)> onPercent;
    std::function<void(int channel, QString message)> onAviError;
    // Called once, on the writing thread, when writing has failed for good: the backup should be stopped.
    std::function<void(QString error)> onFailure;

private:
    void WriteAviVideo(const STREAM_FRAME_HEADER &header, const char *data);
    void WriteAviAudio(const STREAM_FRAME_HEADER &header, const char *data);
    void WriteLocalVideo(const STREAM_FRAME_HEADER &header, const char *data);
    void WriteLocalAudio(const STREAM_FRAME_HEADER &header, const char *data);
    bool OpenAviFile(int channel);
    void WriteSound(const STREAM_FRAME_HEADER &header, const char *data);
    // Writes the held sound whose time is not after `untilMs`.
    void WriteHeldSound(qint64 untilMs);
    // Writes the held pictures whose time is not after `untilMs`, each with the held sound it reaches.
    void WriteHeldPictures(qint64 untilMs);
    void ReportAviError(int channel, bool fatal);
    // Closes every AVI file and removes those without a picture.
    void StopAviFiles();
    void Progress(quint32 seconds);
    void VideoWritten(const STREAM_FRAME_HEADER &header);
    // The frames of a kind, the newest at `lastMs`, reach the range's end, `slackMs` short of it at most.
    bool ReachedRangeEnd(qint64 lastMs, qint64 slackMs) const;
    void Fail(const QString &error);
    void NoteWritten(const QString &path);

    std::mutex m_lock; // the writers, the numbering and the conversion buffer
    Setup m_setup;
    std::unique_ptr<AviFileWriter> m_avi;
    std::unique_ptr<BackupFileWriter> m_local;
    std::unique_ptr<QCodecMgr> m_audioDecoder;
    std::vector<char> m_audioBuffer;
    std::array<int, 16> m_gopNumber;
    std::array<int, 16> m_frameNumber;
    quint32 m_firstSeconds = 0;
    qint64 m_lastVideoMs = 0;
    qint64 m_firstVideoMs = 0;
    bool m_localStamps = false; // the local-time flag of the first written video frame
    std::array<qint64, 16> m_channelLastMs {};
    std::array<qint64, 16> m_channelStepMs {};    // the shortest step between two of the camera's pictures
    std::array<qint64, 16> m_channelGapMs {};     // the longest
    std::array<qint64, 16> m_channelGapFromMs {}; // the picture before that one
    SoundHoldBack m_heldSound {HeldSoundMemory};
    SoundHoldBack m_heldPictures {HeldPictureMemory, SoundHoldBack::Holds::Pictures}; // held like sound: in the order they came, by their time
    qint64 m_arrivedPictureMs = 0; // time of the picture that came last
    qint64 m_lastPictureMs = -1; // time of the picture written last; -1: none yet
    qint64 m_lastSoundMs = 0; // the newest sound frame given, held or written; 0: none
    bool m_soundLocalStamps = false;
    qint64 m_frameIntervalMs = 0; // the shortest step seen between two video frames of one channel
    std::atomic<bool> m_completeSaid {false};
    bool m_aviStopped = false;
    bool m_wroteVideo = false;
    QString m_failure;
    QStringList m_written; // the files frames went into, each once
    QStringList m_setAside;
    std::atomic<bool> m_running {false};
    std::atomic<int> m_percent {0};
};
