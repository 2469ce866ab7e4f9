#pragma once

#include "client/net/velmar/PrtcReceiver.h"
#include "client/net/velmar/PrtcRequestBuilder.h"
#include "plumosetup/ClientEvent.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/LiveContinuity.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// The setup tool's side of one PRTC connection, without the socket: it builds the requests, reads
// the recorder's frames, keeps the image and the device block and reports events. The socket owner
// feeds it the bytes that arrive and closes the link once `running()` turns false.
class SetupClientCore : private PrtcReceiver::Sink
{
public:
    // Writes a whole frame; false when it could not be queued.
    using SendFn = std::function<bool(const QByteArray& frame)>;
    using EventFn = std::function<void(const ClientEvent& event)>;
    // Seconds of a monotonic clock; injectable so the keep-alive is testable without waiting.
    using ClockFn = std::function<qint64()>;

    static constexpr qsizetype kReceiveBytes = 0xE10000;
    static constexpr int kImageBytes = 65536;
    static constexpr int kDayMapBytes = 46080;
    static constexpr int kKeepAliveSeconds = 20;
    // A recorder that leaves the login or a setup request without any byte for this long has stopped: the connection
    // ends instead of waiting for ever. Live pictures are not awaited: a channel without signal sends nothing, and
    // the recorder neither answers the keep-alive nor repeats an unchanged status, so a healthy recorder can stay
    // silent while the zone editor waits for a picture. An idle connection awaits nothing and stays.
    static constexpr int kAnswerSeconds = 10;
    static constexpr int kMaxRecordedDays = 100000;

    struct RecordedDay {
        quint16 year = 0;
        quint8 month = 0;
        quint8 day = 0;
    };

    SetupClientCore(SendFn send, EventFn events, ClockFn clock);
    ~SetupClientCore() override;

    // The TCP link is up: sends the device status request and the login. The password only goes into
    // the digest, and the copies made on the way are wiped.
    void start(const QString& address, int port, const QString& user, QString password,
               const QByteArray& loginConstant);
    void receive(QByteArrayView bytes);
    // Sends the keep-alive when more than 20 whole seconds passed since the last send; ends a connection whose
    // awaited answer has not come (END_SILENT).
    void tick();
    // Ends the connection with the given end state and reports CE_CLOSED, once.
    void stop(int endState);

    bool requestLive(quint32 channelMask);
    bool requestSetup();
    // False for an image of the wrong size or a connection that is not up.
    bool sendSetup(QByteArrayView image);

    bool running() const { return m_running; }
    int endState() const { return m_endState; }
    int connectionState() const { return m_connectionState; }
    quint8 sequence() const { return m_requests.sequence(); }
    const DeviceInfoBlock& deviceInfo() const { return m_info; }
    const QByteArray& setupImage() const { return m_image; }
    const QList<RecordedDay>& recordedDays() const { return m_days; }
    const QByteArray& dayMap() const { return m_dayMap; }

private:
    PrtcReceiver::Route route(const PrtcHeader& header) override;
    char* mediaBuffer(const PrtcHeader& header) override;
    void mediaComplete(const PrtcHeader& header) override;
    void controlFrame(const PrtcHeader& header, QByteArrayView payload) override;
    void protocolError(const QString& reason) override;

    bool send(const QByteArray& frame);
    void raise(int type, quint32 value = 0, QByteArray record = {}, QByteArray data = {});
    void onLogin(const PrtcHeader& header, QByteArrayView payload);
    void loginAccepted();
    void onStatus(const PrtcHeader& header);
    void onLiveVideo(const PrtcHeader& header, QByteArrayView payload);
    void onRecordedRange(const PrtcHeader& header);
    void onMonth(const PrtcHeader& header);
    void onDayMap(const PrtcHeader& header, QByteArrayView payload);
    void onSetupData(const PrtcHeader& header, QByteArrayView payload);
    void onClientLimit(const PrtcHeader& header);
    bool linkUp() const { return m_running; }
    bool awaiting() const { return m_loginPending || m_setupPending; }
    void await();

    SendFn m_send;
    EventFn m_events;
    ClockFn m_clock;
    std::unique_ptr<PrtcReceiver> m_receiver;
    PrtcRequestBuilder m_requests;
    LiveContinuity m_live;
    DeviceInfoBlock m_info;
    QByteArray m_image = QByteArray(kImageBytes, '\0');
    QByteArray m_connectionRecord;
    QList<RecordedDay> m_days;
    QByteArray m_dayMap;
    quint32 m_dayWord = 0;
    bool m_running = false;
    bool m_inReceive = false;
    bool m_closedRaised = true; // nothing to close before the first start
    int m_endState = END_BY_CLIENT;
    int m_connectionState = 0;
    quint32 m_videoPresent = 0;
    quint32 m_motion = 0;
    quint8 m_lastMonthSequence = 0;
    qint64 m_lastSend = 0;
    qint64 m_lastReceive = 0;
    qint64 m_awaitStart = 0;
    bool m_loginPending = false;
    bool m_setupPending = false;
};
