#pragma once

#include "client/net/QClientMgr.h"
#include "tools/probe/ProbeChannelTrack.h"

#include <QFile>
#include <QObject>
#include <QTimer>

#include <array>
#include <atomic>
#include <memory>

// The probe's backup mode: a backup client (connection kind 3) that asks the recorder for a time range,
// writes each channel's video to its own file and its decoded sound to a WAVE file and, when the client reports
// the end of the backup by its disconnection, prints the frame counts and times as JSON. Any family whose client offers backups can run it.
class ProbeBackup : public QObject
{
    Q_OBJECT
public:
    struct Options {
        int modelType = 8;
        DEVICEINFO device;
        quint32 videoMask = 0x1;
        bool audio = false;
        TIMESTRUCT from;
        TIMESTRUCT to;
        int timeoutSeconds = 60; // for the whole backup
        QString outDir;
    };

    explicit ProbeBackup(const Options& options, QObject* parent = nullptr);
    ~ProbeBackup() override;

    void start();

signals:
    void finished(int exitCode);

public slots:
    // Names and parameter lists are those the client manager connects a backup window by.
    void OnVodConnectedEvent(unsigned short) {}
    void OnVodLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER* pSystemInfoHeader);
    void OnVodDisconnectedEvent(unsigned short wDeviceID);
    void OnVodSocketErrorEvent(unsigned short wDeviceID, QString strSocketError, QString strClientError);
    void OnVodReceiveDataNotifyVideo(unsigned short wDeviceID);
    void OnVodReceiveDataNotifyAudio(unsigned short wDeviceID);
    void OnVodReceiveDataNotifyRecDates(unsigned short) {}
    void OnVodReceiveDataNotifyRecHours(unsigned short wDeviceID, int iYear, int iMonth, int iDay);
    void OnVodReceiveBackupSize(unsigned short, unsigned long long*) {}
    void OnVodCompleteBackup(unsigned short) {}
    void OnReceiveBytesPerSecondEventVod(unsigned short, int, int) {}

private:
    static constexpr int kChannels = 32;
    struct Output {
        std::unique_ptr<QFile> video;
        std::atomic<int> videoFrames {0};
        std::atomic<int> audioFrames {0};
        ProbeChannelTrack track;
    };

    void end(int exitCode, bool disconnected);
    void requestBackup(unsigned short wDeviceID);
    void sound(const STREAM_FRAME_HEADER& header, const char* data);

    Options m_options;
    QClientMgr m_manager;
    QClientSocket* m_client = nullptr;
    QTimer m_deadline;
    std::array<Output, kChannels> m_outputs;
    std::atomic<bool> m_fileError {false};
    bool m_ended = false;
    bool m_backupAsked = false;
};
