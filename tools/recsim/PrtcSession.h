#pragma once

#include "tools/recsim/PrtcLog.h"
#include "tools/recsim/PrtcPlayback.h"
#include "tools/recsim/PrtcProfile.h"
#include "tools/recsim/PrtcWire.h"
#include "tools/recsim/SimSession.h"

#include <QElapsedTimer>
#include <QList>

#include <array>
#include <memory>

// One client connection to the simulated PRTC recorder: login, live media, events, PTZ,
// keep-alive and the staged faults.
class PrtcSession : public SimSession
{
    Q_OBJECT
public:
    PrtcSession(QTcpSocket* socket, int id, const PrtcProfile& profile, CameraBank& bank, RecorderState& state,
                QObject* parent = nullptr);
    ~PrtcSession() override;

protected:
    void receive(const QByteArray& bytes) override;
    QByteArray oversizeHead() const override;

private:
    void handle(const PrtcWire::Head& head, const QByteArray& payload);
    void handleLogin(const PrtcWire::Head& head, const QByteArray& payload);
    // Stores a written setup image (when accepted) and answers it.
    void writeSetup(const PrtcWire::Head& head, const QByteArray& payload);
    void handleLiveStream(const PrtcWire::Head& head);
    void handleTalkData(const QByteArray& payload);
    void handlePlayback(const PrtcWire::Head& head);
    void handleLog(const PrtcWire::Head& head);
    void handleUpgrade(const PrtcWire::Head& head, const QByteArray& payload);
    PrtcPlayback& playback();
    void send(const PrtcWire::Head& head, const QByteArray& payload = {});
    void sendStatus();
    void onVideo(int channel, const QByteArray& data, bool key, qint64 ms);
    void onAudio(int channel, const QByteArray& data, qint64 ms);
    QByteArray loginReplyPayload() const;
    QByteArray setupImage() const;
    // Camera n's title: the one given on the command line or "CAM nn".
    QString cameraTitle(int camera) const;
    QByteArray deviceStatus() const;

    const PrtcProfile& m_profile;
    QByteArray m_inbox;
    bool m_loggedIn = false;
    quint8 m_liveSeq = 0;
    std::array<quint8, kMaxChannels> m_frameSeq {};
    std::unique_ptr<PrtcPlayback> m_playback;
    std::unique_ptr<PrtcLog> m_log;
    quint32 m_upgradeAnnounced[4] = {};
    quint64 m_upgradeReceived[4] = {};
    bool m_upgradeHeaderTaken = false;
    // Written images still to be answered, oldest first: one connection answers in the order it was asked.
    QList<std::pair<PrtcWire::Head, QByteArray>> m_setupPending;
    int m_setupWrites = 0;
    QElapsedTimer m_setupClock;
    qint64 m_lastSetupDue = 0;
};
