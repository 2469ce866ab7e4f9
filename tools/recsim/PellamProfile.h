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
};

class PellamStreams
{
public:
    // A new video stream's id (1 to 99); its audio stream goes under the id plus 100.
    int add(PellamSession* session)
    {
        const int id = 1 + (m_next++ % 99);
        m_streams.insert(id, session);
        return id;
    }
    void addAt(int id, PellamSession* session) { m_streams.insert(id, session); }
    void remove(int id) { m_streams.remove(id); }
    PellamSession* find(int id) const { return m_streams.value(id); }

private:
    QHash<int, QPointer<PellamSession>> m_streams;
    int m_next = 1;
};
