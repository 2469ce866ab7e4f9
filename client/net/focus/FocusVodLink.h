#pragma once

#include "client/net/DeviceConnection.h"
#include "client/net/SystemInfoHeader.h"
#include "client/net/focus/FocusLiveStream.h"
#include "client/net/focus/FocusPlayControl.h"
#include "client/net/focus/FocusPlayPacer.h"
#include "client/net/focus/FocusReceiver.h"
#include "client/net/focus/FocusRecordDays.h"

#include <QAbstractSocket>
#include <QObject>

#include <array>
#include <atomic>
#include <memory>
#include <functional>

class QClientSocketFocus;
class QTcpSocket;

// The playback connection of a Focus client: its own login and the recorded days and minutes.
//
// Threads: the object and its socket belong to the client's thread; the client hands it every request there.
class FocusVodLink : public QObject, private FocusReceiver::Sink
{
    Q_OBJECT

public:
    explicit FocusVodLink(QClientSocketFocus& client);
    ~FocusVodLink() override;

    void connectTo(const DEVICEINFO& device, const TIMESTRUCT& start);
    // Closes without waiting; sig_VodDisconnectedEvent follows when the socket has closed.
    void disconnect();

    const TIMESTRUCT_LIST* recDates() const { return &m_days.dates(); }
    const RECORD_TABLE* recHours() const { return &m_days.table(); }
    quint32 recordedMask() const { return m_days.recordedMask(); }
    void requestRecDates();
    void requestRecHours(const TIMESTRUCT& day);
    void selectChannels(bool secondStream, quint32 bits);
    void audio(quint32 mask) { m_audioMask = mask; }
    void playTime(const TIMESTRUCT& t);
    void playControl(int code);
    // Runs a per-channel command on the socket's thread, whichever thread asks.
    void streamControl(const FocusPlayControl::Command& command);
    const FocusPlayControl& play() const { return m_play; }
    const char* readVideo(int reader, STREAM_FRAME_HEADER* header);
    // Pending bytes of the open channels' video rings for a reader, and the pass of the client thread that keeps
    // each ring between a third and two thirds full.
    int pendingVideo(int reader) const;
    void flowControl();
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // Tests end the day scan at a date of their own.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

public slots:
    void OnVodConnected();
    void OnVodDisconnected();
    void OnVodReadyRead();
    void OnVodSocketError(QAbstractSocket::SocketError error);

private:
    void send(const QByteArray& packet);
public:
    bool loggedIn() const override { return m_loggedIn.load(); }

private:
    void reply(quint32 code, quint32 returnCode, QByteArrayView payload) override;
    void properties(QByteArrayView payload) override;
    char* mediaBuffer(int channel, quint8 unitFlags, quint32 timestamp, int length) override;
    void mediaComplete() override;
    void streamReport(int channel, quint32 returnCode) override;
    void unknownBeforeLogin(quint32 code) override;
    void protocolError(const QString& reason) override;

    QClientSocketFocus& m_client;
    DeviceConnection m_connection;
    QTcpSocket* m_socket = nullptr;
    FocusReceiver m_receiver;
    FocusRecordDays m_days;
    FocusPlayControl m_play;
    FocusPlayPacer m_pacer;
    FocusStreamProperties m_properties;
    std::array<std::unique_ptr<FocusLiveStream>, FocusPlayControl::kChannels> m_streams;
    FocusLiveStream* m_openStream = nullptr;
    std::array<std::atomic<bool>, FocusPlayControl::kChannels> m_endOfFile {};
    std::array<std::atomic<bool>, FocusPlayControl::kChannels> m_nextFileAsked {};
    SYSTEMINFO_HEADER m_systemInfo;
    quint32 m_protectedMask = 0;
    TIMESTRUCT m_backupStart;
    bool m_readerFresh = false;
    bool m_repassQueued = false;
    std::function<QDate()> m_today;
    std::atomic<bool> m_loggedIn {false};
    std::atomic<quint32> m_audioMask {0};
    std::function<qint64()> m_clock;
};
