#pragma once

#include "client/net/StreamFrameHeader.h"

#include <QByteArray>
#include <QTemporaryFile>

#include <deque>
#include <memory>

// Sound frames a backup holds back until its pictures reach their time, in the order they came. The first ones are
// kept in memory within a budget; what comes while the budget is spent waits in a temporary file and moves into
// memory as the front is taken. A recorder that sends a long range's sound far ahead of its pictures (a Pellam
// recorder sends each at the speed of its own connection) so costs disk, not memory, and loses nothing.
class SoundHoldBack
{
public:
    struct Frame
    {
        STREAM_FRAME_HEADER header;
        QByteArray data; // what the header's data offset points into
    };

    explicit SoundHoldBack(qint64 memoryBytes);
    ~SoundHoldBack();
    SoundHoldBack(const SoundHoldBack &) = delete;
    SoundHoldBack &operator=(const SoundHoldBack &) = delete;

    // Holds a copy of the frame's `length` bytes of data; false when it cannot (its file cannot be written), and the
    // caller writes the frame at once.
    bool push(const STREAM_FRAME_HEADER &header, const char *data, qint64 length);
    bool empty() const { return m_memory.empty() && m_inFile == 0; }
    // Takes the frame that came first when its time is not after `untilMs` (milliseconds of the frames' clock).
    bool takeFront(qint64 untilMs, Frame &frame);
    void clear();

    static qint64 timeOf(const STREAM_FRAME_HEADER &header)
    {
        return qint64(header.dwSeconds) * 1000 + header.wMilliseconds;
    }

private:
    void refill();
    bool spill(const STREAM_FRAME_HEADER &header, const char *data, qint64 length);

    const qint64 m_budget;
    std::deque<Frame> m_memory;
    qint64 m_memoryBytes = 0;
    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_readAt = 0;
    qint64 m_writeAt = 0;
    qint64 m_inFile = 0; // frames waiting in the file
};
