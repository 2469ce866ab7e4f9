#pragma once

#include <QObject>
#include <QTimer>

// What the whole simulated recorder shares between its connections: event inputs, alarm
// outputs and the number of logged-in clients.
class RecorderState : public QObject
{
    Q_OBJECT
public:
    RecorderState(int channels, int motionPeriodMs, QObject* parent = nullptr);

    int channels() const { return m_channels; }
    quint32 motionMask() const { return m_motion; }
    quint32 sensorMask() const { return m_sensor; }
    quint32 alarmMask() const { return m_alarm; }
    quint32 videoPresentMask() const;
    void setAlarm(int output, bool on);

    int loggedIn() const { return m_loggedIn; }
    void addLoggedIn(int delta) { m_loggedIn += delta; }

signals:
    void statusChanged();

private:
    void toggleMotion();

    int m_channels;
    quint32 m_motion = 0;
    quint32 m_sensor = 0;
    quint32 m_alarm = 0;
    int m_loggedIn = 0;
    int m_motionStep = 0;
    QTimer m_motionTimer;
};
