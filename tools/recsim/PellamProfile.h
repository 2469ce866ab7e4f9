#pragma once

#include "tools/recsim/SessionOptions.h"

#include <QHash>
#include <QPointer>

class PellamSession;

// The simulated Pellam recorder (ModelType 4) and what its connections share: the stream ids it
// hands out, so that a command naming a stream finds it, and the recorded span.
struct PellamProfile : SessionOptions {
    PellamProfile() { user = QStringLiteral("ADMIN"); }

    int cameras = 4;
    quint8 deviceType = 12;     // 12-21 H.264 recorders, 0-11 MPEG-4
    qint64 recordedFromSec = 0; // UTC seconds; recordings run from here to the present
    int backupCutSeconds = 0;   // when above 0, a backup closes after this many recorded seconds
    quint16 videoLossMask = 0;  // channels reported without video in every frame header
    int audioChannels = 16;     // the first n cameras have a microphone: the others send no sound, live or recorded
    // The play-state index sent with the picture of a step backward: 25, the backward twin of a step forward (9),
    // or 17, backward play at normal speed, as some recorders report it.
    int stepBackwardState = 25;
    // A backup range goes out as a recorder sends one: its pictures and its sound each as fast as their own
    // connection takes them, apart from each other, and each connection closes after the range.
    bool rangeAtOnce = false;
    // With rangeAtOnce: seconds of a backup's sound, of its pictures, sent each second; 0: as fast as taken.
    int soundPace = 0;
    int picturePace = 0;
};

class PellamStreams
{
public:
    // The recorded span a backup stream sends, milliseconds since 1970 (end excluded).
    struct Range {
        qint64 fromMs = 0;
        qint64 endMs = 0;
    };

    // A new video stream's id (1 to 99); its audio stream goes under the id plus 100.
    int add(PellamSession* session)
    {
        const int id = 1 + (m_next++ % 99);
        m_streams.insert(id, session);
        m_ranges.remove(id);
        return id;
    }
    // Kept after the video stream has gone: its sound may be asked for later.
    void setRange(int id, Range range) { m_ranges.insert(id, range); }
    Range range(int id) const { return m_ranges.value(id); }
    void addAt(int id, PellamSession* session) { m_streams.insert(id, session); }
    void remove(int id) { m_streams.remove(id); }
    PellamSession* find(int id) const { return m_streams.value(id); }

private:
    QHash<int, QPointer<PellamSession>> m_streams;
    QHash<int, Range> m_ranges;
    int m_next = 1;
};
