#pragma once

#include "tools/recsim/PrtcProfile.h"
#include "tools/recsim/PrtcWire.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <array>
#include <memory>

class CameraBank;
class QTcpSocket;
class RecorderState;

// One client connection to the simulated PRTC recorder: login, live media, events, PTZ,
// keep-alive and the staged faults.
class PrtcSession : public QObject
{
    Q_OBJECT
public:
    PrtcSession(QTcpSocket* socket, int id, const PrtcProfile& profile, CameraBank& bank, RecorderState& state,
                QObject* parent = nullptr);
    ~PrtcSession() override;

signals:
    void finished();

private:
    static constexpr int kMaxChannels = 32;
    static constexpr qint64 kCongested = 16 * 1024 * 1024;

    void onReadyRead();
    void handle(const PrtcWire::Head& head, const QByteArray& payload);
    void handleLogin(const PrtcWire::Head& head, const QByteArray& payload);
    void handleLiveStream(const PrtcWire::Head& head);
    void send(const PrtcWire::Head& head, const QByteArray& payload = {});
    void sendStatus();
    void onVideo(int channel, const QByteArray& data, bool key, qint64 ms);
    void onAudio(int channel, const QByteArray& data, qint64 ms);
    void applyFault(const PrtcProfile::Fault& fault);
    void setWatched(quint32 videoMask, quint32 audioMask);
    QFile* dumpFile(int channel, bool audio);
    QByteArray loginReplyPayload() const;
    QByteArray setupImage() const;
    void log(const QString& text) const;

    QTcpSocket* m_socket;
    int m_id;
    const PrtcProfile& m_profile;
    CameraBank& m_bank;
    RecorderState& m_state;
    QByteArray m_inbox;
    QTimer m_idle;
    bool m_loggedIn = false;
    bool m_stalled = false;
    quint8 m_liveSeq = 0;
    quint32 m_videoMask = 0;
    quint32 m_audioMask = 0;
    std::array<bool, kMaxChannels> m_waitKey {};
    std::array<quint8, kMaxChannels> m_frameSeq {};
    std::array<std::unique_ptr<QFile>, 2 * kMaxChannels> m_dump;
};
