#pragma once

#include "tools/recsim/SimSession.h"
#include "tools/recsim/VisionWire.h"

// What the simulated Vision camera (ModelType 3) reports and sends.
struct VisionProfile : SessionOptions {
    bool refuseAuth = false;
    int sensors = 1;
    int alarms = 1;
    int audio = 0;
    VisionWire::Media media; // codec, resolution code and PAL bit of the stream
    int eventPeriodMs = 3000;
};

// A connection to the camera's stream port: AUTH, device information, START and STOP, and the
// pictures while started.
class VisionStreamSession : public SimSession
{
    Q_OBJECT
public:
    VisionStreamSession(QTcpSocket* socket, int id, const VisionProfile& profile, CameraBank& bank, RecorderState& state,
                        QObject* parent = nullptr);

protected:
    void receive(const QByteArray& bytes) override;
    QByteArray oversizeHead() const override;

private:
    void handle(quint32 command, const QByteArray& payload);
    void onVideo(int channel, const QByteArray& data, bool key, qint64 ms);

    const VisionProfile& m_profile;
    QByteArray m_inbox;
    bool m_loggedIn = false;
};

// A connection to the camera's event port: the camera only talks, a motion, alarm-input or user
// event at every period.
class VisionEventSession : public SimSession
{
    Q_OBJECT
public:
    VisionEventSession(QTcpSocket* socket, int id, const VisionProfile& profile, CameraBank& bank, RecorderState& state,
                       QObject* parent = nullptr);

protected:
    void receive(const QByteArray&) override {}
    QByteArray oversizeHead() const override;

private:
    QTimer m_timer;
    quint32 m_step = 0;
};
