#pragma once

#include "tools/recsim/SessionOptions.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <array>
#include <deque>
#include <memory>

class CameraBank;
class QTcpSocket;
class RecorderState;

// What every simulated connection does alike whatever the family: owns its socket, closes it
// after a silence, keeps the cameras it watches encoding, drops video up to the next key frame
// when the client falls behind, writes the media it sends to a dump folder, cuts writes into
// small pieces on request and stages the faults of the options once the client has logged in.
class SimSession : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxChannels = 32;

    SimSession(QTcpSocket* socket, int id, const SessionOptions& options, CameraBank& bank, RecorderState& state,
               QObject* parent = nullptr);
    ~SimSession() override;

signals:
    void finished();

protected:
    // Called with every batch of received bytes (the idle timer is already restarted).
    virtual void receive(const QByteArray& bytes) = 0;
    // The start of a frame of the family that announces more bytes than any client accepts.
    virtual QByteArray oversizeHead() const = 0;

    void write(const QByteArray& bytes);
    // Bytes written but not yet passed to the network, small pieces still queued included.
    qint64 backlog() const;
    void close(const QString& why);
    // Hands what was written to the system at once, so that a close right after it loses none of it.
    void flush();
    bool stalled() const { return m_stalled; }
    bool connected() const;
    void log(const QString& text) const;
    // This connection is never closed for silence (a playback connection, which the client keeps open without a
    // keep-alive while the operator looks at a paused picture).
    void keepWhenSilent();
    // Starts the staged faults; called once the client has logged in.
    void startFaults();
    // Watches exactly the cameras of the two masks (bit n = camera n); a newly watched camera
    // waits for its next key frame.
    void watch(quint32 videoMask, quint32 audioMask);
    quint32 videoMask() const { return m_videoMask; }
    quint32 audioMask() const { return m_audioMask; }
    // True when a video frame of the camera goes out now: the camera is watched, the frame is a
    // key frame or follows one already sent, and the client keeps up.
    bool takeVideo(int channel, bool key);
    // The dump file of a camera and media kind (its file name ending), or null without a dump folder.
    QFile* dumpFile(int channel, const QString& suffix);

    QTcpSocket* socket() const { return m_socket; }
    int id() const { return m_id; }
    CameraBank& bank() const { return m_bank; }
    RecorderState& state() const { return m_state; }

private:
    static constexpr qint64 kCongested = 16 * 1024 * 1024;

    void onReadyRead();
    void applyFault(const SessionOptions::Fault& fault);
    // Keeps a bounded backlog of junk queued while the flood fault runs.
    void flood();
    void drainPieces();

    QTcpSocket* m_socket;
    int m_id;
    const SessionOptions& m_options;
    CameraBank& m_bank;
    RecorderState& m_state;
    QTimer m_idle;
    QTimer m_pieceTimer;
    std::deque<QByteArray> m_pieces;
    qint64 m_pieceBytes = 0;
    bool m_stalled = false;
    bool m_keepWhenSilent = false;
    bool m_faultsStarted = false;
    bool m_flooding = false;
    quint32 m_videoMask = 0;
    quint32 m_audioMask = 0;
    std::array<bool, kMaxChannels> m_waitKey {};
    std::vector<std::pair<QString, std::unique_ptr<QFile>>> m_dump;
};
