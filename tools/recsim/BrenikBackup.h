#pragma once

#include "tools/recsim/BrenikSound.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <functional>

// The recorded side of a Brenik backup, second by second: the index entry of a channel's second (a running
// byte count and the place of the second's header list), the header list (336-byte records: video frames at
// `fps` with a key frame at every even second, and on the sound channel, whose number is the camera count, the
// sound records that begin in the second, one for each block of the recorded sound), and each frame's data. Everything is recorded on storage unit 0; the other units hold
// nothing. Data is made on demand and is the same every time it is asked for.
class BrenikBackup
{
public:
    struct Options {
        qint64 recordedFromMs = 0; // 0: nothing recorded
        int channels = 4;
        int width = 352;
        int height = 288;
        int fps = 10;
        int kbitPerSecond = 400;
        int modelCode = 8;
        bool noise = false; // a noisy picture keeps the encoder at its bit rate
    };
    using Logger = std::function<void(const QString&)>;

    BrenikBackup(const Options& options, Logger log);

    // COMMAND_REQ_INFO_FILE with sub-code 18 asking about one time (bytes 32-35 = 16).
    static bool isTimeQuery(const QByteArray& request);
    QByteArray timeQuery(const QByteArray& request);
    // COMMAND_REQ_SSF_DATA2: a header list (no more of it than the bytes asked for) or one frame's data, as a
    // COMMAND_RES_SSF_DATA2 frame; empty when the request names nothing recorded. *isData tells a frame's data.
    QByteArray ssfData(const QByteArray& request, bool* isData);

    int dataReplies() const { return m_dataReplies; }

private:
    struct Frame {
        int ms = 0;
        bool key = false;
        QByteArray data;
    };

    bool recorded(qint64 second) const;
    const QList<Frame>& secondOf(int channel, qint64 second);
    QList<Frame> encodeGroup(int channel, qint64 firstSecond);
    QList<Frame> soundOf(qint64 second) const;
    // A running count of the bytes recorded on the channel up to the end of the second.
    quint64 bytesUpTo(int channel, qint64 second) const;
    QByteArray headerList(int channel, qint64 second);

    Options m_options;
    Logger m_log;
    BrenikSound m_sound;
    QHash<QPair<int, qint64>, QList<Frame>> m_seconds;
    int m_dataReplies = 0;
};
