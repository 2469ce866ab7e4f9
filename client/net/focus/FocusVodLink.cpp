#include "client/net/focus/FocusVodLink.h"

#include "client/net/NetLog.h"
#include "platform/ThreadMailbox.h"
#include "client/net/focus/FocusLogin.h"
#include "client/net/focus/FocusPacket.h"
#include "client/net/focus/FocusRequests.h"
#include "client/net/focus/QClientSocketFocus.h"

#include <QDateTime>
#include <QDebug>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstring>

using namespace FocusPacket;

namespace {
// The recorder's date and time as its wall clock reads it, counted as UTC (the clock of a backup's frames); 0 for a
// date that does not exist.
qint64 wallMs(const TIMESTRUCT& t)
{
    const QDateTime at(QDate(t.wYear, t.btMonth, t.btDay), QTime(t.btHour, t.btMinute, t.btSecond), Qt::UTC);
    return at.isValid() ? at.toMSecsSinceEpoch() : 0;
}
}

FocusVodLink::FocusVodLink(QClientSocketFocus& client)
    : QObject(&client)
    , m_client(client)
    , m_receiver(*this, FocusReceiver::kCapacity, true)
    , m_today([] { return QDate::currentDate(); })
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
    , m_calls(new ThreadMailbox(this))
    , m_holdRetry(new QTimer(this))
{
    for (auto& stream : m_streams)
        stream = std::make_unique<FocusLiveStream>(0x300000, 0x80000, &m_properties);
    // A unit waiting for room in its ring is read as soon as the backup's reader, on another thread, has made it;
    // the socket meanwhile holds the recorder back.
    m_holdRetry->setSingleShot(true);
    m_holdRetry->setInterval(2);
    connect(m_holdRetry, &QTimer::timeout, this, &FocusVodLink::OnVodReadyRead);
}

FocusVodLink::~FocusVodLink()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    m_connection.Wipe();
}

void FocusVodLink::send(const QByteArray& packet)
{
    if (m_sendHook && !packet.isEmpty())
        m_sendHook(packet);
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
        m_socket->write(packet);
        m_socket->flush();
    }
}

void FocusVodLink::resetState()
{
    m_systemInfo = SYSTEMINFO_HEADER {};
    m_loggedIn = false;
    m_closing = false;
    m_cameras = 0;
    m_readerFresh = false;
    m_receiver.reset();
    m_play.reset();
    m_pacer.anchor(0, 0);
    m_audioMask = 0;
    m_properties.clear();
    m_openStream = nullptr;
    for (int c = 0; c < FocusPlayControl::kChannels; ++c) {
        m_streams[size_t(c)]->reset();
        m_endOfFile[size_t(c)] = false;
        m_nextFileAsked[size_t(c)] = false;
    }
    for (FocusAudioGroup& group : m_audioGroups)
        group.reset();
    m_commands = 0;
    m_playedMs = 0;
    m_audioWaitMs = 0;
    m_backupMask = 0;
    m_backupAudio = false;
    m_backupEnding = false;
    m_backupFinished = false;
    m_backupFrameLost = false;
    m_heldVideo = 0;
    m_heldAudio = 0;
    m_inFlight = 0;
    m_heldBack = false;
    m_holdRetry->stop();
    keepBackupEntries(0, 0);
    m_soundHeard = 0;
    m_soundThrough = 0;
    m_backupEndingMs = 0;
    m_backupStartMs = m_backupEndMs = 0;
    publish();
}

void FocusVodLink::publish()
{
    m_shared.state = m_play.state();
    m_shared.speed = m_play.speed();
    m_shared.open = m_play.openMask();
    m_shared.play = m_play.playMask();
    for (int c = 0; c < FocusPlayControl::kChannels; ++c)
        m_shared.stream[size_t(c)] = m_play.streamState(c);
}

void FocusVodLink::connectTo(const DEVICEINFO& device, const TIMESTRUCT& start)
{
    m_backupStart = start;
    m_connection.Wipe();
    m_connection = DeviceConnection::From(device);
    resetState();
    qCDebug(lcNet).noquote() << "m_pClientSocketVod->connectToHost" << m_connection.address << m_connection.port;
    if (!m_socket) {
        m_socket = new QTcpSocket(this);
        m_socket->setReadBufferSize(platform::PeerInput::kSocketBufferBytes);
        connect(m_socket, &QTcpSocket::connected, this, &FocusVodLink::OnVodConnected);
        connect(m_socket, &QTcpSocket::disconnected, this, &FocusVodLink::OnVodDisconnected);
        connect(m_socket, &QTcpSocket::readyRead, this, &FocusVodLink::OnVodReadyRead);
        connect(m_socket, &QTcpSocket::errorOccurred, this, &FocusVodLink::OnVodSocketError);
    }
    if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        const QSignalBlocker quiet(m_socket);
        m_socket->abort();
    }
    m_open = false;
    m_socket->connectToHost(m_connection.address, m_connection.port, QIODevice::ReadWrite);
}

void FocusVodLink::disconnect()
{
    m_loggedIn = false;
    m_receiver.reset();
    // The recorder may still be sending: what comes now lies mid-stream and is no one's, not an unknown packet.
    m_closing = true;
    if (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->disconnectFromHost(); // disconnected() follows; nothing waits for it
}

void FocusVodLink::OnVodConnected()
{
    m_open = true;
    emit m_client.sig_VodConnectedEvent(m_connection.deviceId);
    // The recorder takes the password in the clear; this packet is never logged.
    QByteArray login = FocusRequests::login(m_connection.user, m_connection.password);
    send(login);
    login.fill('\0');
}

void FocusVodLink::OnVodDisconnected()
{
    m_open = false;
    m_loggedIn = false;
    m_receiver.reset();
    emit m_client.sig_VodDisconnectedEvent(m_connection.deviceId);
}

void FocusVodLink::OnVodSocketError(QAbstractSocket::SocketError)
{
    qCDebug(lcNet).noquote() << m_connection.name << m_socket->errorString() << "Focus OnVodSocketError";
    emit m_client.sig_VodSocketErrorEvent(m_connection.deviceId, m_socket->errorString(), QString());
}

void FocusVodLink::unknownBeforeLogin(quint32 code)
{
    qCDebug(lcNet) << "Can not support protocal" << Qt::hex << code;
    emit m_client.sig_VodSocketErrorEvent(m_connection.deviceId, m_socket ? m_socket->errorString() : QString(),
                                          QClientSocketFocus::tr("Can not support protocal"));
}

void FocusVodLink::protocolError(const QString& reason)
{
    qCDebug(lcNet) << "FocusVodLink: closing the playback connection:" << reason;
    emit m_client.sig_VodSocketErrorEvent(m_connection.deviceId, QString(),
                                          QClientSocketFocus::tr("Invalid data from the device"));
    if (m_socket)
        m_socket->abort();
}

void FocusVodLink::OnVodReadyRead()
{
    m_repassQueued = false;
    if (m_closing) {
        m_socket->readAll();
        return;
    }
    const qint64 budget = m_socket->bytesAvailable();
    QTcpSocket* socket = m_socket;
    receive([socket](char* dest, qint64 n) { return socket->read(dest, n); }, budget);
    m_inFlight = m_socket->bytesAvailable();
    m_heldBack = m_receiver.held();
    if (m_receiver.held()) {
        if (!m_holdRetry->isActive())
            m_holdRetry->start();
        return;
    }
    if (m_socket->bytesAvailable() > 0 && !m_repassQueued && !m_receiver.failed()) {
        m_repassQueued = true;
        QTimer::singleShot(0, this, &FocusVodLink::OnVodReadyRead);
    }
}

void FocusVodLink::receive(const FocusReceiver::ReadFn& read, qint64 budget)
{
    if (!m_readerFresh) {
        m_readerFresh = true;
        m_receiver.reset();
    }
    if (budget > 0 && !m_receiver.failed())
        m_receiver.receive(read, budget);
}

void FocusVodLink::feedForTest(QByteArrayView bytes, qsizetype chunk)
{
    qsizetype at = 0;
    qsizetype end = 0;
    const FocusReceiver::ReadFn read = [&](char* dest, qint64 n) {
        const qint64 k = std::min<qint64>(n, end - at);
        std::memcpy(dest, bytes.data() + at, size_t(k));
        at += k;
        return k;
    };
    while (at < bytes.size() && !m_receiver.failed()) {
        const qsizetype before = at;
        end = chunk > 0 ? std::min(bytes.size(), at + chunk) : bytes.size();
        receive(read, end - at);
        if (at == before)
            break;
    }
}

void FocusVodLink::requestRecDates()
{
    send(m_days.start());
}

void FocusVodLink::requestRecHours(const TIMESTRUCT& day)
{
    send(m_days.minutesRequest(day, m_systemInfo.btCameraCount));
}

void FocusVodLink::reply(quint32 code, quint32 returnCode, QByteArrayView payload)
{
    handleReply(code, returnCode, payload);
    publish();
}

void FocusVodLink::handleReply(quint32 code, quint32 returnCode, QByteArrayView payload)
{
    const unsigned short id = m_connection.deviceId;
    switch (code) {
    case RSP_LOGIN: {
        m_protectedMask = 0;
        // Reported on the playback signal: the search and backup windows listen to that one only.
        if (returnCode != kSuccess)
            return emit m_client.sig_VodSocketErrorEvent(id, QString(), QClientSocketFocus::tr("failed login"));
        const FocusLogin::LoginReply login = FocusLogin::parseLogin(payload);
        m_protectedMask = login.protectedMask;
        m_systemInfo.dwUserRights = login.rights;
        return send(FocusRequests::bare(REQ_LOGIN_CONTINUE));
    }
    case RSP_LOGIN_CONTINUE:
        return send(FocusRequests::bare(REQ_DEVICE_INFO));
    case RSP_DEVICE_INFO:
        if (returnCode == kSuccess && FocusLogin::applyDeviceInfo(payload, m_protectedMask, &m_systemInfo))
            FocusLogin::applyAudioFormat(&m_systemInfo);
        return send(FocusRequests::bare(REQ_CAMERA_STATUS));
    case RSP_CAMERA_STATUS:
        if (returnCode != kSuccess || m_loggedIn)
            return;
        FocusLogin::applyCameraStatus(payload, &m_systemInfo);
        m_play.setCameras(m_systemInfo.btCameraCount, m_systemInfo.dwCameraMask);
        m_cameras = std::min<int>(m_systemInfo.btCameraCount, FocusPlayControl::kChannels);
        m_loggedIn = true;
        return emit m_client.sig_VodLogInInfoEvent(id, &m_systemInfo);
    case RSP_FIRST_DATE: {
        const FocusRecordDays::Step step = m_days.onFirstDate(returnCode, payload, m_today());
        send(step.request);
        if (step.done)
            emit m_client.sig_VodReceiveNotifyRecDates(id);
        return;
    }
    case RSP_MONTH_DAYS: {
        const FocusRecordDays::Step step = m_days.onMonth(returnCode, payload);
        send(step.request);
        if (step.done)
            emit m_client.sig_VodReceiveNotifyRecDates(id);
        return;
    }
    case RSP_CHANNEL_OPEN: {
        const int channel = u8(payload, 0);
        QList<FocusPlayControl::Command> resume;
        for (const QByteArray& p : m_play.onOpen(returnCode, channel, &resume))
            send(p);
        if (returnCode != kSuccess && channel < FocusPlayControl::kChannels)
            dropFromBackup(1u << channel);
        if (returnCode == kSuccess && channel < FocusPlayControl::kChannels) {
            // A fresh open starts a file of its own: an end reported for the old one no longer applies.
            m_endOfFile[size_t(channel)] = false;
            m_nextFileAsked[size_t(channel)] = false;
            // A backup reads from its first frame; the backup window may already be reading on another thread.
            if (m_play.state() != FocusPlayControl::Backup)
                resetWindowReader(channel);
        }
        for (const FocusPlayControl::Command& c : resume)
            streamControl(c);
        return;
    }
    case RSP_CHANNEL_CLOSE:
        m_play.onClose(returnCode, u8(payload, 0));
        if (returnCode == kSuccess && m_play.state() != FocusPlayControl::Backup)
            resetWindowReader(u8(payload, 0));
        return;
    case RSP_GOTO:
        if (returnCode != kSuccess) {
            qCDebug(lcNet) << "===== Received Error ParsingVODGotoTime Ch = " << u8(payload, 0);
            return;
        }
        if (u8(payload, 0) < FocusPlayControl::kChannels && m_play.streamState(u8(payload, 0)) == 1)
            streamControl({u8(payload, 0), FocusPlayControl::ResumeChannel, 0});
        // A backup keeps what it has fetched: its window may be reading the channel on another thread.
        if (m_play.state() != FocusPlayControl::Backup)
            resetWindowReader(u8(payload, 0));
        return;
    case RSP_PLAY:
    case RSP_FAST_PLAY:
        if (code == RSP_PLAY) {
            m_play.onPlay(returnCode);
        } else {
            qCDebug(lcNet) << "===== Received Vod Play Fast" << u8(payload, 0) << u32(payload, 1);
            m_play.onFastPlay(returnCode);
        }
        // A step, or a new direction or stream, shows what the recorder sends from the play's position on; what
        // the channel sent before the answer (pictures of the old play) is passed over.
        if (u8(payload, 0) < FocusPlayControl::kChannels && (m_playAnswersDue.load() & (1u << u8(payload, 0)))) {
            if (returnCode == kSuccess)
                resetWindowReader(u8(payload, 0));
            m_playAnswersDue.fetch_and(~(1u << u8(payload, 0)));
        }
        return;
    case RSP_PLAY_COMMAND:
        // A backup channel with no further file will never reach the end of the range.
        if (returnCode != kSuccess && u8(payload, 0) < FocusPlayControl::kChannels)
            dropFromBackup(1u << u8(payload, 0));
        return;
    case RSP_REC_MINUTES:
        if (m_days.onMinutes(returnCode, payload)) {
            m_play.setRecorded(m_days.recordedMask());
            const TIMESTRUCT& day = m_days.requestedDay();
            emit m_client.sig_VodReceiveNotifyRecHours(id, day.wYear, day.btMonth, day.btDay);
        }
        return;
    default:
        return;
    }
}

void FocusVodLink::selectChannels(bool secondStream, quint32 bits)
{
    const quint32 openBefore = m_play.openMask();
    const bool streamChanged = secondStream != m_play.secondStream();
    for (const QByteArray& p : m_play.selectChannels(secondStream, bits))
        send(p);
    // The channels this call closes.
    for (int c = 0; c < FocusPlayControl::kChannels; ++c)
        if ((openBefore & (1u << c)) && (streamChanged || !(m_play.playMask() & (1u << c))))
            resetWindowReader(c);
    publish();
}

void FocusVodLink::resetWindowReader(int channel)
{
    if (channel < 0 || channel >= FocusPlayControl::kChannels)
        return;
    qCDebug(lcNet) << "GetReadSequenceVodInitVideo CH = " << channel;
    m_streams[size_t(channel)]->videoRing().ResetReader(FrameRing::kWindowReader);
    m_streams[size_t(channel)]->audioRing().ResetReader(FrameRing::kWindowReader);
}

void FocusVodLink::playTime(const TIMESTRUCT& t)
{
    ++m_commands;
    m_steps.reset();
    m_playAnswersDue = 0;
    for (const QByteArray& p : m_play.playTime(t, m_clock()))
        send(p);
    // Everything buffered belongs to the old position; the close and open replies drop what is still in flight.
    for (int c = 0; c < FocusPlayControl::kChannels; ++c)
        resetWindowReader(c);
    m_pacer.anchor(m_play.referencePosition(), m_play.referenceClock());
    played(m_play.position());
    publish();
}

void FocusVodLink::playControl(int code)
{
    ++m_commands;
    const int speedBefore = m_play.speed();
    const FocusPlayControl::Transport t = m_play.transport(code);
    const bool playsAll = std::any_of(t.commands.begin(), t.commands.end(), [](const FocusPlayControl::Command& c) {
        return c.channel < 0 && (c.command == FocusPlayControl::Play || c.command == FocusPlayControl::FastPlay);
    });
    if (code == FocusPlayControl::StepForward || code == FocusPlayControl::StepBackward) {
        m_steps.step(code == FocusPlayControl::StepForward ? 1 : -1, m_play.openMask());
    } else {
        m_steps.stop();
        m_playAnswersDue = 0;
    }
    // A play that starts the channels again, from a step's picture or in a new direction or stream, shows only what
    // they send after answering it.
    if (playsAll)
        m_playAnswersDue = m_play.openMask() & m_days.recordedMask();
    // A new speed without a request paces on from the picture shown, not from where the last play started.
    if (t.commands.isEmpty() && m_play.speed() != speedBefore)
        m_pacer.anchor(m_pacer.position(), m_clock());
    publish();
    for (const FocusPlayControl::Command& c : t.commands)
        streamControl(c);
    if (t.notifyVideo)
        emit m_client.sig_VodReceiveNotifyVideo(m_connection.deviceId);
}

void FocusVodLink::backup(const TIMESTRUCT& from, const TIMESTRUCT& to, quint32 bits, bool audio)
{
    m_backupAudio = audio;
    m_backupStart = from;
    m_backupStartMs = wallMs(from);
    // The range holds its last second whole: the frames of hh:mm:59 are part of it.
    m_backupEndMs = wallMs(to) + 1000;
    m_backupEnding = false;
    m_backupFinished = false;
    m_backupFrameLost = false;
    m_soundHeard = 0;
    m_soundThrough = 0;
    for (const QByteArray& p : m_play.startBackup(from, bits & ~m_protectedMask, m_clock()))
        send(p);
    m_pacer.anchor(m_play.referencePosition(), m_play.referenceClock());
    played(m_backupStartMs);
    publish();
    m_backupMask = m_play.openMask();
    keepBackupEntries(m_play.openMask(), audio ? m_play.openMask() : 0);
    qCDebug(lcNet) << "Focus backup of channels" << Qt::hex << m_play.openMask();
    // Nothing recorded among the chosen channels: the window hears the end at once instead of waiting for frames.
    if (m_backupMask == 0) {
        endBackup();
        finishBackup();
    }
}

void FocusVodLink::dropFromBackup(quint32 bits)
{
    if (m_play.state() != FocusPlayControl::Backup || !(m_backupMask & bits))
        return;
    // Nothing more comes on these channels: their sound is as far as it gets.
    m_soundThrough |= bits;
    if ((m_backupMask &= ~bits) == 0)
        endBackup();
}

void FocusVodLink::endBackup()
{
    if (m_backupEnding.load())
        return;
    m_backupEndingMs = m_clock();
    m_backupEnding = true;
    // Without sound nothing trails the pictures.
    if (!m_backupAudio)
        finishBackup();
}

void FocusVodLink::finishBackup()
{
    if (m_backupFinished.exchange(true))
        return;
    // The reader may be on another thread: the socket is closed on its own.
    m_calls->post([this] { disconnect(); });
}

qint64 FocusVodLink::stepStart() const
{
    const bool forward = m_steps.direction() > 0;
    qint64 from = -1;
    for (int c = 0; c < FocusPlayControl::kChannels; ++c) {
        const qint64 shown = m_steps.shownMs(c);
        if (!(m_play.openMask() & (1u << c)) || shown < 0)
            continue;
        if (from < 0 || (forward ? shown < from : shown > from))
            from = shown;
    }
    return from < 0 ? m_pacer.position() : from;
}

void FocusVodLink::streamControl(const FocusPlayControl::Command& command)
{
    postStreamControl(command, m_steps.direction());
}

void FocusVodLink::postStreamControl(const FocusPlayControl::Command& command, int stepDirection)
{
    // Queued even from this thread, so that stream requests leave in the order they were asked for.
    m_calls->post([this, command, stepDirection] {
        const bool playsAll = command.channel < 0
                              && (command.command == FocusPlayControl::Play || command.command == FocusPlayControl::FastPlay);
        if (!playsAll) {
            m_play.setPosition(m_pacer.position());
            for (const QByteArray& p : m_play.streamControl(command, m_clock()))
                send(p);
            publish();
            return;
        }
        // A step's play starts just past the picture shown, so that the recorder's first picture is the one after
        // it (or before it) rather than that picture again. A pause can come between the channels' pictures of one
        // moment: a step forward then starts past the earliest picture shown, a step backward before the latest,
        // so that no camera passes over a picture; a camera already past it is given the repeats to pass over.
        // Any other play (a new direction or stream) starts each camera at the picture it shows, and the pacing
        // at the earliest of them forward, the latest backward, so that the cameras go on side by side.
        const bool step = stepDirection != 0 && command.command == FocusPlayControl::Play;
        std::array<qint64, FocusPlayControl::kChannels> from;
        from.fill(step ? stepStart() + stepDirection : -1);
        qint64 common = step ? from[0] : -1;
        if (!step) {
            for (int c = 0; c < FocusPlayControl::kChannels; ++c) {
                const qint64 shown = m_steps.shownMs(c);
                if (!(m_play.openMask() & (1u << c)) || shown < 0)
                    continue;
                from[size_t(c)] = shown;
                if (common < 0 || (command.direction > 0 ? shown < common : shown > common))
                    common = shown;
            }
            if (common < 0)
                common = m_pacer.position();
        }
        m_play.setPosition(common);
        quint32 reopened = 0;
        for (const QByteArray& p : m_play.playAll(command, from, m_clock(), &reopened))
            send(p);
        for (int c = 0; c < FocusPlayControl::kChannels; ++c) {
            if (reopened & (1u << c))
                m_reopened[size_t(c)] = {command.command, command.direction, from[size_t(c)] >= 0 ? from[size_t(c)] : common};
            // A channel that reached the end of its file while the steps ran on plays in it again: the end it told
            // no longer holds, and its drained ring must not ask for the next file.
            else if (m_play.openMask() & (1u << c))
                m_endOfFile[size_t(c)] = false;
        }
        m_pacer.anchor(step ? m_pacer.position() : common, m_play.referenceClock());
        publish();
    });
}

void FocusVodLink::properties(QByteArrayView payload)
{
    if (!m_properties.read(payload) || payload.isEmpty())
        return;
    const int c = quint8(payload[0]);
    if (c >= FocusPlayControl::kChannels)
        return;
    const FocusStreamProperties::Channel& ch = m_properties.channel(c);
    m_play.setFile(c, ch.fileStartMs, ch.fileEndMs, ch.fileLengthMs);
    // A channel opened again for a play gets that play now, from the time it was opened for.
    if (const ReopenedPlay owed = std::exchange(m_reopened[size_t(c)], ReopenedPlay {}); owed.atMs >= 0) {
        m_calls->post([this, c, owed] {
            for (const QByteArray& p :
                 m_play.playFrom(c, owed.direction, owed.command == FocusPlayControl::FastPlay, owed.atMs))
                send(p);
            publish();
        });
        return;
    }
    if (m_nextFileAsked[size_t(c)].exchange(false)) {
        qCDebug(lcNet) << "Clear m_abVodEndOfFile Recv File Property Ch = " << c;
        m_endOfFile[size_t(c)] = false;
        if (m_play.streamState(c) == 1)
            streamControl({c, FocusPlayControl::ResumeChannel, 0});
    }
    if (const auto again = m_play.directionCommand(c))
        streamControl(*again);
}

void FocusVodLink::keepBackupEntries(quint32 videoBits, quint32 audioBits)
{
    for (int c = 0; c < FocusPlayControl::kChannels; ++c) {
        m_streams[size_t(c)]->videoRing().KeepUnread(FrameRing::kWindowReader, videoBits & (1u << c));
        m_streams[size_t(c)]->audioRing().KeepUnread(FrameRing::kWindowReader, audioBits & (1u << c));
    }
}

bool FocusVodLink::backupNeeds(int channel, quint8 unitFlags, quint32 timestamp)
{
    if (m_play.state() != FocusPlayControl::Backup || !(m_backupMask.load() & (1u << channel)))
        return false;
    FocusLiveStream& stream = *m_streams[size_t(channel)];
    stream.setPlayed(m_play.state(), m_play.speed());
    const FrameRing* ring = stream.ringFor(channel, unitFlags);
    // Past the range nothing is read: a channel there stops at its first such entry.
    return ring && ring->KeepsUnread(FrameRing::kWindowReader) && stream.unitMs(channel, timestamp) < m_backupEndMs;
}

bool FocusVodLink::holdMedia(int channel, quint8 unitFlags, quint32 timestamp, int length)
{
    if (channel < 0 || channel >= FocusPlayControl::kChannels)
        return false;
    FocusLiveStream& stream = *m_streams[size_t(channel)];
    const FrameRing* ring = stream.ringFor(channel, unitFlags);
    const bool hold = ring && backupNeeds(channel, unitFlags, timestamp) && !ring->RoomFor(length);
    const quint32 bit = 1u << channel;
    std::atomic<quint32>& held = ring == &stream.videoRing() ? m_heldVideo : m_heldAudio;
    if (hold)
        held |= bit;
    else
        held &= ~bit;
    return hold;
}

void FocusVodLink::backupFrameLost(int channel)
{
    if (m_backupFrameLost.exchange(true))
        return;
    qCWarning(lcNet) << "Focus backup: a frame of channel" << channel << "was not kept";
    // Told on the socket's thread, whichever thread found it, as every error of the connection is.
    const auto tell = [this] {
        emit m_client.sig_VodSocketErrorEvent(m_connection.deviceId, QString(), QClientSocket::BackupFrameLostText());
    };
    if (QThread::currentThread() == thread())
        tell();
    else
        m_calls->post(tell);
}

void FocusVodLink::checkBackupSkips(FrameRing& ring)
{
    if (ring.ReaderSkipped(FrameRing::kWindowReader) && !m_backupFrameLost.load()) {
        for (int c = 0; c < FocusPlayControl::kChannels; ++c)
            if (&m_streams[size_t(c)]->videoRing() == &ring || &m_streams[size_t(c)]->audioRing() == &ring)
                return backupFrameLost(c);
    }
}

char* FocusVodLink::mediaBuffer(int channel, quint8 unitFlags, quint32 timestamp, int length)
{
    // A channel above 15 has no ring: the unit is read off.
    if (channel < 0 || channel >= FocusPlayControl::kChannels)
        return nullptr;
    FocusLiveStream& stream = *m_streams[size_t(channel)];
    stream.setPal(m_systemInfo.btPAL != 0);
    stream.setPlayed(m_play.state(), m_play.speed());
    const bool needed = backupNeeds(channel, unitFlags, timestamp);
    char* to = stream.open(channel, unitFlags, timestamp, length);
    m_openStream = to ? &stream : nullptr;
    // A played picture lost to a reader a lap behind is followed by the next; a backup missing one is not complete.
    // What a backup no longer reads (a channel past the range or out of it) is let go without a word.
    if (!to && stream.refused() && m_play.state() == FocusPlayControl::Backup
        && (needed || !stream.ringFor(channel, unitFlags)->KeepsUnread(FrameRing::kWindowReader)))
        backupFrameLost(channel);
    return to;
}

void FocusVodLink::mediaComplete()
{
    if (FocusLiveStream* stream = std::exchange(m_openStream, nullptr))
        stream->complete();
}

void FocusVodLink::streamReport(int channel, quint32 returnCode)
{
    if (returnCode != 0xF00A0006 || channel >= FocusPlayControl::kChannels)
        return;
    if (m_endOfFile[size_t(channel)].exchange(true))
        return;
    m_nextFileAsked[size_t(channel)] = false;
    qCDebug(lcNet) << "OnErrorEndofFile Ch " << channel << m_play.openMask();
}
