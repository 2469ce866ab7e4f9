#pragma once

#include "client/media/audio/AudioConverter.h"
#include "client/net/StreamFrameHeader.h"

#include <QFile>
#include <QJsonObject>
#include <QMap>
#include <QMutex>

#include <memory>

// What one channel of the probe saw and heard, by the frames' own time stamps: how many pictures fell into each
// second, and the sound as a window plays it (how much of it is stamped in each second), decoded block by block by the client's own converter and kept in a
// WAVE file. Pictures and sound may arrive on different threads of the client.
class ProbeChannelTrack
{
public:
    ProbeChannelTrack() = default;
    ~ProbeChannelTrack();

    ProbeChannelTrack(const ProbeChannelTrack&) = delete;
    ProbeChannelTrack& operator=(const ProbeChannelTrack&) = delete;

    void picture(const STREAM_FRAME_HEADER& header);
    // Decodes one audio frame; the WAVE file (when a path is given) is opened on the first one, in the format the
    // frame announces. False when the file cannot be written.
    bool sound(const STREAM_FRAME_HEADER& header, const char* data, const QString& wavePath);
    // Completes the WAVE file; later frames are no longer written.
    bool close();

    // picturesPerSecond (from the first picture's second to the last's), firstPictureMs, lastPictureMs,
    // soundSeconds, soundMsPerSecond (the milliseconds of sound of the frames stamped in each second, from the
    // first sound frame's second), soundFirstMs, soundEndMs (the end of the last sound frame) and soundFile.
    QJsonObject json() const;

private:
    static qint64 timeOf(const STREAM_FRAME_HEADER& header);
    bool openWave(const QString& path);

    mutable QMutex m_lock;
    QMap<qint64, int> m_perSecond;
    qint64 m_firstPictureMs = -1;
    qint64 m_lastPictureMs = -1;
    AudioConverter m_converter;
    int m_rate = 0;
    int m_channels = 1;
    int m_bits = 16;
    qint64 m_soundBytes = 0;
    QMap<qint64, qint64> m_soundBytesPerSecond;
    qint64 m_soundFirstMs = -1;
    qint64 m_soundEndMs = -1;
    std::unique_ptr<QFile> m_wave;
    bool m_waveFailed = false;
};
