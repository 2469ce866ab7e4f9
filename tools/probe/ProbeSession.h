#pragma once

#include "client/net/DeviceInfo.h"
#include "client/net/ExchangeRecords.h"
#include "client/net/QClientMgr.h"
#include "tools/probe/ProbeChannelTrack.h"

#include <QFile>
#include <QObject>
#include <QTimer>

#include <array>
#include <atomic>
#include <memory>

// Plays the part of the main window for one device: logs in through a client manager, asks for
// live video (and audio) and writes what arrives, one elementary stream file per channel, and the sound
// as the window plays it, decoded, in a WAVE file.
class ProbeSession : public QObject
{
    Q_OBJECT
public:
    struct Options {
        int modelType = 8;
        DEVICEINFO device;
        quint32 videoMask = 0;
        quint32 audioMask = 0;
        int streamType = 0;
        int seconds = 5;
        int connectTimeoutSeconds = 10;
        QString outDir;
        bool events = false;
        bool deviceTypeOnly = false; // ask the device-type probe and print GetDeviceType
    };

    explicit ProbeSession(const Options& options, QObject* parent = nullptr);
    ~ProbeSession() override;

    void start();

signals:
    void finished(int exitCode);

public slots:
    // Names and parameter lists are those the client manager connects a live window by.
    void OnLiveConnectedEvent(unsigned short wDeviceID);
    void OnLiveLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER* pSystemInfoHeader);
    void OnLiveDisconnectedEvent(unsigned short wDeviceID);
    void OnLiveSocketErrorEvent(unsigned short wDeviceID, QString strSocketError, QString strClientError);
    void OnLiveReceiveDataNotifyVideo(unsigned short wDeviceID);
    void OnLiveReceiveDataNotifyAudio(unsigned short wDeviceID);
    void OnEventMotionStatusEvent(unsigned short wDeviceID, MOTION_STATUS_HEADER motionStatusHeader);
    void OnEventSensorStatusEvent(unsigned short wDeviceID, SENSOR_STATUS_HEADER sensorStatusHeader);
    void OnEventVideolossStatusEvent(unsigned short wDeviceID, VIDEOLOSS_STATUS_HEADER videolossStatusHeader);
    void OnEventAlarmStatusEvent(unsigned short wDeviceID, ALARM_STATUS_HEADER alarmStatusHeader);
    void OnReceivedDeviceType(unsigned short wDeviceID);
    // The rest of a live window's connections, unused by the probe.
    void OnReceiveBytesPerSecondEventLive(unsigned short, int, int) {}
    void OnLiveTwoWayAudioConnectedEvent(unsigned short) {}
    void OnLiveTwoWayAudioDisconnectedEvent(unsigned short) {}
    void OnLiveTwoWayAudioErrorEvent(unsigned short, QString, QString) {}

private:
    static constexpr int kChannels = 32;

    struct ChannelOutput {
        std::unique_ptr<QFile> video;
        std::unique_ptr<QFile> audio;
        std::atomic<int> videoFrames {0};
        std::atomic<int> audioFrames {0};
        std::atomic<qint64> videoBytes {0};
        ProbeChannelTrack track;
    };

    void stop(int exitCode);
    void finish();
    // The channel's output file, named after the stream kind (the first frame's codec for video).
    QFile* output(int channel, bool audio, int codec = 0);
    static QString extension(bool audio, int codec);
    // The WAVE file of the channel's decoded sound, or an empty path without an output folder.
    QString wavePath(int channel) const;
    void printEvent(const char* kind, unsigned short id, quint32 mask);

    Options m_options;
    QClientMgr m_manager;
    QClientSocket* m_client = nullptr;
    QTimer m_deadline;
    std::array<ChannelOutput, kChannels> m_outputs;
    std::atomic<bool> m_fileError {false};
    bool m_loggedIn = false;
    bool m_stopping = false;
    int m_exitCode = 0;
};
