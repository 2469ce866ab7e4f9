/*
 * Connects the signals of a client to the slots of a window, picking the signals and their
 * delivery from a fixed table by connection kind. Connect checks its arguments, builds one Router
 * and passes it each table row. For a row that applies, the Router looks the slot up by name in
 * the receiver's meta-object and connects a lambda that invokes it. The gate is the context object
 * of each connection, so its thread decides where queued and automatic deliveries run, while the
 * receiver is only reached through a guarded pointer.
 */
#include "client/net/QClientWiring.h"

#include "client/net/NetLog.h"
#include "client/net/QClientSocket.h"
#include "client/net/TsanAnnotate.h"

#include <QDebug>
#include <QMetaMethod>
#include <QPointer>
#include <array>

namespace {

// Qt publishes a new connection to a signal emitted on another thread with atomics the sanitizer cannot see.
char g_connectionsPublished;

// How one signal reaches the window per connection kind; None: not connected for that kind.
enum Link { None, Auto, Direct, Queued };
using Kinds = std::array<Link, 5>;

// Holds what the table rows have in common, so that a row states just signal, slot name and
// delivery. It lives for a single Connect call and owns none of the objects it points to.
class Router
{
public:
    Router(QClientSocket *client, QObject *receiver, int kind, QObject *gate)
        : m_client(client), m_receiver(receiver), m_kind(kind), m_gate(gate)
    {
    }

    int made() const { return m_made; }

    // Finds the slot at run time, so the receiver can be any QObject class whose slots are known
    // to the meta-object system; a plain member function with the right name is not found.
    template <typename... Args>
    void route(void (QClientSocket::*signal)(Args...), const char *slotName, Kinds byKind)
    {
        // Kinds count from 1 and the array from 0: backup, kind 3, reads entry 2. Connect has
        // already checked the range.
        const Link link = byKind[m_kind - 1];
        if (link == None)
            return;
        const QMetaMethod sig = QMetaMethod::fromSignal(signal);
        // The slot must take the signal's full parameter list, because the lookup string is built
        // from the signal's own types. Normalizing matters since indexOfMethod compares text, and
        // a stray space or a const reference would otherwise miss.
        const QByteArray signature =
            QMetaObject::normalizedSignature(QByteArray(slotName) + '(' + sig.parameterTypes().join(',') + ')');
        const QMetaObject *rmo = m_receiver->metaObject();
        const int index = rmo->indexOfMethod(signature.constData());
        // A missing slot costs only its own row: it is logged, not counted, and the rows after it
        // are still connected.
        if (index < 0) {
            qCWarning(lcNet) << "QClientMgr: receiver" << rmo->className() << "has no" << signature;
            return;
        }
        const QMetaMethod target = rmo->method(index);
        // The receiver can be destroyed while the gate and the client live on. The lambda then
        // finds a null pointer and drops the signal.
        const QPointer<QObject> receiver(m_receiver);
        m_made += bool(QObject::connect(
            m_client, signal, m_gate,
            [receiver, target](Args... args) {
                // Pairs with the Release after the connect call and tells the sanitizer that the
                // captured values were written before this thread reads them.
                TsanAnnotate::Acquire(&g_connectionsPublished);
                if (receiver)
                    target.invoke(receiver.data(), Qt::DirectConnection,
                                  QGenericArgument(QMetaType::fromType<Args>().name(), &args)...);
            },
            link == Direct ? Qt::DirectConnection : link == Queued ? Qt::QueuedConnection : Qt::AutoConnection));
        // Must use the same address as the Acquire in the lambda, otherwise the sanitizer sees no
        // order between the two threads.
        TsanAnnotate::Release(&g_connectionsPublished);
    }

private:
    QClientSocket *m_client;
    QObject *m_receiver;
    int m_kind;
    QObject *m_gate;
    int m_made = 0;
};

} // namespace

// Call it once per client and receiver: nothing here detects an existing connection, so a second
// call would make each slot run twice per signal.
int QClientWiring::Connect(QClientSocket *client, QObject *receiver, int iConnectType, QObject *gate)
{
    // A null pointer or a kind outside 1 to 5 connects nothing and returns 0. The range check also
    // protects the array index in route.
    if (!client || !receiver || !gate || iConnectType < 1 || iConnectType > 5)
        return 0;
    Router r(client, receiver, iConnectType, gate);
    using C = QClientSocket;
    // Frame notifications of the live window and the backup tab are direct, so decoding and file writing run on
    // the client's worker thread. The live window's error events are queued: their slots open dialogs, which must
    // not run inside the client's socket handler.
    //                                                                                   live    search  backup  upgrade log
    r.route(&C::sig_ReceivedDeviceType, "OnReceivedDeviceType",                         {Queued, None,   None,   None,   None});
    r.route(&C::sig_LiveConnectedEvent, "OnLiveConnectedEvent",                         {Queued, None,   None,   Queued, Queued});
    // Auto is resolved at each emit: direct when the emitting thread is the gate's thread, queued
    // otherwise.
    r.route(&C::sig_LiveLogInInfoEvent, "OnLiveLogInInfoEvent",                         {Auto,   None,   None,   Auto,   Auto});
    r.route(&C::sig_LiveDisconnectedEvent, "OnLiveDisconnectedEvent",                   {Queued, None,   None,   Queued, Queued});
    r.route(&C::sig_LiveSocketErrorEvent, "OnLiveSocketErrorEvent",                     {Queued, None,   None,   Queued, Queued});
    r.route(&C::sig_LiveReceiveNotifyVideo, "OnLiveReceiveDataNotifyVideo",             {Direct, None,   None,   None,   None});
    r.route(&C::sig_LiveReceiveNotifyAudio, "OnLiveReceiveDataNotifyAudio",             {Direct, None,   None,   None,   None});
    r.route(&C::sig_LiveReceiveNotifyMotion, "OnEventMotionStatusEvent",                {Auto,   None,   None,   None,   None});
    r.route(&C::sig_LiveReceiveNotifySensor, "OnEventSensorStatusEvent",                {Auto,   None,   None,   None,   None});
    r.route(&C::sig_LiveReceiveNotifyVideoloss, "OnEventVideolossStatusEvent",          {Auto,   None,   None,   None,   None});
    r.route(&C::sig_LiveReceiveNotifyAlarm, "OnEventAlarmStatusEvent",                  {Auto,   None,   None,   None,   None});
    r.route(&C::sig_ReceiveBytesPerSecondEventLive, "OnReceiveBytesPerSecondEventLive", {Queued, None,   None,   None,   None});
    r.route(&C::sig_LiveTwoWayAudioConnectedEvent, "OnLiveTwoWayAudioConnectedEvent",   {Queued, None,   None,   None,   None});
    r.route(&C::sig_LiveTwoWayAudioDisconnectedEvent, "OnLiveTwoWayAudioDisconnectedEvent", {Queued, None, None, None,   None});
    r.route(&C::sig_LiveTwoWayAudioErrorEvent, "OnLiveTwoWayAudioErrorEvent",           {Queued, None,   None,   None,   None});
    r.route(&C::sig_UpgradeStatus, "OnLiveUpgradeStatus",                               {None,   None,   None,   Auto,   None});
    // Direct runs the log slot in the thread that emits the signal, so it may not touch widgets
    // unless that is the GUI thread.
    r.route(&C::sig_ReceivedLogData, "OnLiveReceivedLogData",                           {None,   None,   None,   None,   Direct});
    r.route(&C::sig_VodConnectedEvent, "OnVodConnectedEvent",                           {None,   Queued, Queued, None,   None});
    r.route(&C::sig_VodReceiveNotifyRecDates, "OnVodReceiveDataNotifyRecDates",         {None,   Queued, Queued, None,   None});
    r.route(&C::sig_VodReceiveNotifyRecHours, "OnVodReceiveDataNotifyRecHours",         {None,   Queued, Queued, None,   None});
    r.route(&C::sig_VodLogInInfoEvent, "OnVodLogInInfoEvent",                           {None,   Auto,   Auto,   None,   None});
    r.route(&C::sig_VodDisconnectedEvent, "OnVodDisconnectedEvent",                     {None,   Queued, Queued, None,   None});
    r.route(&C::sig_VodSocketErrorEvent, "OnVodSocketErrorEvent",                       {None,   Queued, Queued, None,   None});
    // The search window gets its frames queued into the gate's thread, while the backup tab
    // handles the same signal in the emitting thread.
    r.route(&C::sig_VodReceiveNotifyVideo, "OnVodReceiveDataNotifyVideo",               {None,   Queued, Direct, None,   None});
    r.route(&C::sig_VodReceiveNotifyAudio, "OnVodReceiveDataNotifyAudio",               {None,   Queued, Direct, None,   None});
    r.route(&C::sig_VodReceiveBackupSize, "OnVodReceiveBackupSize",                     {None,   Auto,   Auto,   None,   None});
    r.route(&C::sig_VodCompleteBackup, "OnVodCompleteBackup",                           {None,   Auto,   Auto,   None,   None});
    r.route(&C::sig_ReceiveBytesPerSecondEventVod, "OnReceiveBytesPerSecondEventVod",   {None,   Queued, Queued, None,   None});
    // With every slot found and connected this is 15 for live, 11 for search or backup and 5 for
    // upgrade or log; a new table row changes these numbers.
    return r.made();
}
