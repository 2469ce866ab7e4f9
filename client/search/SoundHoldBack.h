#pragma once

#include "client/net/StreamFrameHeader.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <deque>
#include <memory>

// Sound frames a backup holds back until its pictures reach their time, in the order they came. The first ones are
// kept in memory within a budget; what comes while the budget is spent waits in a temporary file and moves into
// memory as the front is taken. A recorder that sends a long range's sound far ahead of its pictures (a Pellam
// recorder sends each at the speed of its own connection) so costs disk, not memory, and loses nothing. The file
// grows with the range; it leaves the temporary folder's disk the room a recording writer leaves its own. A hold
// that cannot be written, read back or grown has failed for good: its error tells why, naming the folder.
namespace platform {
class DiskSpace;
}

class SoundHoldBack
{
public:
    struct Frame
    {
        STREAM_FRAME_HEADER header;
        QByteArray data; // what the header's data offset points into
    };

    // What the hold holds, for the operator's reason when it fails.
    enum class Holds { Sound, Pictures };

    explicit SoundHoldBack(qint64 memoryBytes, Holds holds = Holds::Sound);
    ~SoundHoldBack();
    SoundHoldBack(const SoundHoldBack &) = delete;
    SoundHoldBack &operator=(const SoundHoldBack &) = delete;

    // Holds a copy of the frame's `length` bytes of data; false when it cannot, and the hold has failed.
    bool push(const STREAM_FRAME_HEADER &header, const char *data, qint64 length);
    bool empty() const { return m_memory.empty() && m_inFile == 0; }
    // Takes the frame that came first when its time is not after `untilMs` (milliseconds of the frames' clock);
    // false also when the frames waiting in the file cannot be read back, and the hold has failed.
    bool takeFront(qint64 untilMs, Frame &frame);
    // Empties the hold and forgets a failure; `space` (null: the system's) tells the temporary folder's free space.
    void clear(const platform::DiskSpace *space = nullptr);
    // Why the hold failed, for the operator; empty while it holds.
    const QString &error() const { return m_error; }

    static qint64 timeOf(const STREAM_FRAME_HEADER &header)
    {
        return qint64(header.dwSeconds) * 1000 + header.wMilliseconds;
    }

private:
    void refill();
    bool spill(const STREAM_FRAME_HEADER &header, const char *data, qint64 length);
    bool roomFor(qint64 length);
    bool fail(const QString &error);
    QString readBackFailure(const QString &why) const;

    const qint64 m_budget;
    const Holds m_holds;
    std::deque<Frame> m_memory;
    qint64 m_memoryBytes = 0;
    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_readAt = 0;
    qint64 m_writeAt = 0;
    qint64 m_inFile = 0; // frames waiting in the file
    const platform::DiskSpace *m_space = nullptr;
    QString m_folder;       // the temporary folder the file is in
    qint64 m_roomUntil = 0; // the file may grow to this without asking for the folder's free space again
    QString m_error;
};
