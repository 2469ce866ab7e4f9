#pragma once

#include "client/net/ExchangeRecords.h"
#include "client/net/vision/VisionMotionState.h"
#include "client/net/vision/VisionReceiver.h"

#include <QAbstractSocket>
#include <QObject>
#include <QTimer>

#include <functional>

class QTcpSocket;

// The event connection of a Vision camera: it only receives. Motion events become a motion state that is
// reported when it starts and again when it ends; alarm-input and user events are traced only.
// Lives on the thread of the Vision client that owns it.
class QClientSocketVisionEvent : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCheckMs = 1000;

    QClientSocketVisionEvent();
    ~QClientSocketVisionEvent() override;

    void ConnectToServerEvent(unsigned short wDeviceID, const QString &strName, const QString &strAddress,
                              int iServicePort, int iEventPort, const QByteArray &user, const QByteArray &password);
    void DisconnectToServerEvent();
    bool IsOpen() const;

    // Tests drive the motion state with their own clock (milliseconds since 1970).
    void SetClockForTest(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // The bytes of one notification, as the socket would give them.
    void ReceiveForTest(const VisionReceiver::ReadFn &read, qint64 budget) { m_receiver.Receive(read, budget); }

signals:
    void sig_EventConnectedEvent(unsigned short wDeviceID);
    void sig_EventLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER *pSystemInfoHeader);
    void sig_EventAlarmStatusEvent(unsigned short wDeviceID, ALARM_STATUS_HEADER alarmStatusHeader);
    void sig_EventVideolossStatusEvent(unsigned short wDeviceID, VIDEOLOSS_STATUS_HEADER videolossStatusHeader);
    void sig_EventMotionStatusEvent(unsigned short wDeviceID, MOTION_STATUS_HEADER motionStatusHeader);
    void sig_EventSensorStatusEvent(unsigned short wDeviceID, SENSOR_STATUS_HEADER sensorStatusHeader);
    void sig_EventSocketErrorEvent(unsigned short wDeviceID, QString strSocketError);
    void sig_EventDisconnectedEvent(unsigned short wDeviceID);

public slots:
    void OnEventConnected();
    void OnEventDisconnected();
    void OnEventReadyRead();
    void OnEventSocketError(QAbstractSocket::SocketError error);
    void OnReceiveEventCheck();

private:
    void onPacket(QByteArrayView payload);
    void emitMotion(std::uint32_t mask);

    QTcpSocket *m_socket;
    VisionReceiver m_receiver;
    VisionMotionState m_motion;
    QTimer m_check;
    std::function<qint64()> m_clock;
    unsigned short m_deviceId = 0;
    QString m_address;
    quint16 m_eventPort = 0;
    QString m_lastError;
    bool m_resumeQueued = false;
};
