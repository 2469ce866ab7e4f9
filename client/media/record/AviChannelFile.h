#pragma once

#include "client/media/record/AviRecordingFormat.h"
#include "client/media/record/HeldSound.h"
#include "client/media/record/PositionedFile.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>
#include <deque>
#include <memory>
#include <utility>

namespace platform {
class DiskSpace;
}

namespace record {

// The recording of one camera channel into a series of AVI parts: paces the video at a nominal 30 chunks
// per second with empty chunks, each picture in the chunk of its time in its second, collects the index in a
// temporary side file and completes the file's headers and idx1 chunk when it is closed.
//
// Sound is placed by its time, not by its arrival: a frame is held back until the pictures reach its second,
// then written where that second lies in the file, with silence for any span the sound does not cover. The
// sound stream so starts at the file's time origin (the start of the first picture's second) and stays in
// step with the pictures however early or late the sound came.
class AviChannelFile
{
public:
    enum State { Recording = 0, NotOpen = 1, TimeLimit = 2, SizeLimit = 3, DiskFull = 4, WriteError = 5,
                 SizeChanged = 6, PartLimit = 7 };
    static constexpr int MaxParts = 998;
    // Sound held back while the pictures have not reached it; beyond this the oldest is dropped.
    static constexpr qint64 MaxHeldSoundBytes = qint64(2) << 20;

    AviChannelFile(const platform::DiskSpace &space, const AviLimits &limits, AviRecordingFormat &format);
    ~AviChannelFile();

    bool open(const QString &folder, const QString &baseName, int timeLimitMinutes, AviStart start);
    bool writeVideo(const char *data, int length, int width, int height, int gopPosition, uint seconds,
                    int milliseconds);
    // Takes the sound of a time (held back until the pictures reach it); false only when the file is not
    // usable. A written chunk also sets the writer-wide audio format to the given one.
    bool writeAudio(const char *data, int length, uint seconds, int milliseconds, int channels, int sampleRate,
                    int bitsPerSample);
    void stop();

    bool isOpen() const { return m_file.isOpen(); }
    int state() const { return m_state; }
    QString fileName() const { return m_file.path(); }
    // The current part holds a picture (a file that only waited for its first key picture holds none).
    bool holdsPictures() const { return m_file.isOpen() && m_videoChunks > 0; }

private:
    bool openPart();
    void closePart();
    bool writeChunk(const char *fourcc, const char *data, int length, quint32 indexFlags, bool video);
    bool writeEmptyChunks(int count);
    bool continueInNextPart();
    bool startNextPart();
    bool fail(State s);
    void resetCounters();

    struct Sound
    {
        QByteArray pcm;
        quint16 channels = 1;
        quint32 rate = 8000;
        quint16 bits = 16;
    };
    bool writeHeldSound();
    int chunkInSecond(int milliseconds) const;
    qint64 chunkOfSecond(uint second) const;
    bool placeSound(qint64 firstChunk, qint64 ms, const Sound &sound);
    bool writeSilence(qint64 bytes, int align, int bits);

    const platform::DiskSpace &m_space;
    const AviLimits &m_limits;
    AviRecordingFormat &m_format;

    PositionedFile m_file;
    std::unique_ptr<QTemporaryFile> m_side;
    QString m_folder;
    QString m_baseName;
    int m_timeLimit = -1;
    AviStart m_start = AviStart::NextWholeSecond;
    int m_parts = 0;
    int m_state = Recording;

    quint32 m_moviSize = 0; // "movi" fourcc and chunks
    quint32 m_indexSize = 0;
    quint32 m_videoChunks = 0;
    quint32 m_audioChunks = 0;
    quint64 m_audioBytes = 0;
    bool m_moviWritten = false;
    bool m_sawFirstSecond = false;
    uint m_firstSecond = 0;
    bool m_videoStarted = false;
    uint m_firstVideoSec = 0;
    int m_firstVideoMs = 0;
    bool m_wroteVideo = false;
    uint m_lastSecond = 0;
    int m_lastPosition = -1;
    qint64 m_groupStart = -1;  // where the part's last key picture was written
    qint64 m_largestGroup = 0; // the most bytes a group of pictures (with its sound) took so far
    int m_chunksThisSecond = 0;
    int m_frameRate = 30;
    int m_width = 0;
    int m_height = 0;

    HeldSound<Sound> m_heldSound {MaxHeldSoundBytes};
    bool m_droppedHeldSound = false;
    // Where each recent second of pictures begins in the file: its first chunk. Sound finds its place here.
    std::deque<std::pair<uint, quint32>> m_secondChunks;
};

} // namespace record
