/*
 * Runs the client side of one recorder connection on bytes handed in from outside. start() sends
 * the status request and the login, receive() drives the frame parser, and the parser calls back
 * into route() and controlFrame(), which pass each reply to its handler. Handlers update the
 * stored device block, image and recorded days, and report through raise(). Login and setup
 * requests open a wait that tick() limits. Every ending goes through stop(), which wipes the
 * stored data before it reports CE_CLOSED.
 */
#include "plumosetup/SetupClientCore.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"
#include "client/net/velmar/PrtcFrameType.h"
#include "client/net/velmar/PrtcLoginDigest.h"
#include "client/net/velmar/PrtcText.h"
#include "plumosetup/LiveFrameRecord.h"
#include "plumosetup/RecordedMonths.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstring>

Q_LOGGING_CATEGORY(lcPlumoNet, "tessar.plumo.net", QtWarningMsg)

namespace {

// Byte offsets in the connection record. The address takes at most 255 UTF-16 units, bytes 12 to
// 521, so bytes 522 and 523 stay zero before the port at 524.
constexpr int kConnectionRecordBytes = 1236;
constexpr int kRecordAddress = 12;
constexpr int kRecordAddressUnits = 255;
constexpr int kRecordPort = 524;
constexpr int kRecordUser = 528;
constexpr int kStatusRecordBytes = 32;

// The header of an event record: type, record length, and a third word.
QByteArray eventRecord(int type, int length, quint32 third)
{
    QByteArray record(length, '\0');
    WireWriter w(record.data(), Endian::Little);
    w.u32(0, quint32(type));
    w.u32(4, quint32(length));
    w.u32(8, third);
    return record;
}

// One bit per channel, so 4 channels give 0xF. Shifting a 32-bit value by 32 is undefined, hence
// the separate case.
quint32 channelMask(int count)
{
    return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1;
}

}

SetupClientCore::SetupClientCore(SendFn send, EventFn events, ClockFn clock)
    : m_send(std::move(send)), m_events(std::move(events)), m_clock(std::move(clock))
{
}

SetupClientCore::~SetupClientCore()
{
    m_image.fill('\0');
    m_dayMap.fill('\0');
}

void SetupClientCore::start(const QString& address, int port, const QString& user, QString password,
                            const QByteArray& loginConstant)
{
    // The base is private, so the conversion has to happen here inside the class; make_unique
    // could not do it.
    PrtcReceiver::Sink& sink = *this;
    m_receiver = std::make_unique<PrtcReceiver>(sink, kReceiveBytes);
    // Must be set before the first send(), which refuses frames while the connection is not
    // running.
    m_running = true;
    m_closedRaised = false;
    m_endState = END_BY_CLIENT;
    m_connectionState = 1;
    m_live.clear();
    m_setupPending = false;
    m_loginPending = true;
    m_lastReceive = m_clock();
    await();

    // Built now, while address and user are at hand, but raised only by loginAccepted().
    m_connectionRecord = eventRecord(CE_LOGIN_INFO, kConnectionRecordBytes, 4);
    WireWriter w(m_connectionRecord.data(), Endian::Little);
    const QString shownAddress = address.left(kRecordAddressUnits);
    for (qsizetype i = 0; i < shownAddress.size(); ++i)
        w.u16(kRecordAddress + 2 * int(i), shownAddress.at(i).unicode());
    w.u32(kRecordPort, quint32(port));
    PrtcText::writeField(reinterpret_cast<uchar*>(m_connectionRecord.data()) + kRecordUser, user);

    send(m_requests.dvrStatus());
    QByteArray digest = PrtcLoginDigest::compute(loginConstant, password);
    password.fill(QChar(0));
    QByteArray login = m_requests.login(user, digest);
    digest.fill('\0');
    send(login);
    login.fill('\0');
}

bool SetupClientCore::send(const QByteArray& frame)
{
    // A frame that could not be queued leaves m_lastSend alone, so it does not postpone the
    // keep-alive.
    if (!m_running || !m_send(frame))
        return false;
    m_lastSend = m_clock();
    return true;
}

void SetupClientCore::raise(int type, quint32 value, QByteArray record, QByteArray data)
{
    // Events without a record of their own get a bare 12-byte header. Its third word is 4 for
    // CE_CLOSED and CE_SETUP_RESULT, otherwise 0.
    if (record.isEmpty())
        record = eventRecord(type, 12, type == CE_CLOSED || type == CE_SETUP_RESULT ? 4 : 0);
    m_events(ClientEvent {type, value, std::move(record), std::move(data)});
}

void SetupClientCore::stop(int endState)
{
    if (m_closedRaised)
        return;
    m_endState = endState;
    m_running = false;
    m_loginPending = m_setupPending = false;
    // Set before the event is raised, so a handler that calls stop() again returns at once and
    // CE_CLOSED is not repeated.
    m_closedRaised = true;
    m_connectionState = 0;
    // Stop may come from inside the receiver (a reply that ends the connection): it goes once the
    // receive call has returned.
    if (!m_inReceive)
        m_receiver.reset();
    // fill() keeps the size, so later copies of kImageBytes still fit. Listeners to CE_CLOSED
    // already find the image zeroed and the day list empty.
    m_image.fill('\0');
    m_dayMap.fill('\0');
    m_days.clear();
    raise(CE_CLOSED, quint32(m_endState));
}

void SetupClientCore::receive(QByteArrayView bytes)
{
    qsizetype pos = 0;
    // Hands the parser the next unread bytes, at most what is left. After a stop() it returns 0,
    // so a parser still in its call gets nothing more.
    const auto read = [&](char* dest, qint64 n) -> qint64 {
        if (!m_running)
            return 0;
        const qint64 take = std::min<qint64>(n, bytes.size() - pos);
        std::memcpy(dest, bytes.data() + pos, size_t(take));
        pos += take;
        return take;
    };
    // Any bytes at all count as a sign of life, not just the awaited answer.
    if (!bytes.isEmpty())
        m_lastReceive = m_clock();
    m_inReceive = true;
    // One call may not use up the input, so it repeats until the bytes are gone or a handler stops
    // the connection. The break on zero progress prevents an endless loop.
    while (m_running && m_receiver && pos < bytes.size()) {
        if (m_receiver->receive(read, bytes.size() - pos).consumed == 0)
            break;
    }
    m_inReceive = false;
    // Completes the release that stop() put off while the receiver was still on the call stack.
    if (!m_running)
        m_receiver.reset();
}

void SetupClientCore::tick()
{
    if (!m_running)
        return;
    const qint64 now = m_clock();
    // The later of the two times counts, so old silence is not held against a new request. With a
    // wait begun at 100 and nothing received, a tick at 110 passes and one at 111 ends the
    // connection.
    if (awaiting() && now - std::max(m_lastReceive, m_awaitStart) > kAnswerSeconds)
        return stop(END_SILENT);
    // A clock going backwards sends nothing.
    if (now - m_lastSend > kKeepAliveSeconds)
        send(m_requests.keepAlive());
}

void SetupClientCore::await()
{
    m_awaitStart = m_clock();
}

bool SetupClientCore::requestLive(quint32 channelMask)
{
    // Channels denied to this user are taken out: a request for 0x0F with 0x02 denied asks for
    // 0x0D. A mask of 0 is still sent.
    const quint32 mask = channelMask & ~m_info.deniedMask();
    return send(m_requests.liveStream(mask, 0, mask));
}

bool SetupClientCore::requestSetup()
{
    // The wait starts with the first unanswered request; repeating the request does not extend it.
    if (!m_setupPending)
        await();
    m_setupPending = true;
    return send(m_requests.setupInfo());
}

bool SetupClientCore::sendSetup(QByteArrayView image)
{
    if (image.size() != kImageBytes || !m_running)
        return false;
    // The image is kept before sending, so setupImage() returns the edited version even if the
    // send fails.
    std::memcpy(m_image.data(), image.data(), kImageBytes);
    if (!m_setupPending)
        await();
    m_setupPending = true;
    return send(m_requests.setupWrite(m_image));
}

// Live video takes the control route because its payload is needed whole for the event. No frame
// is routed to a media buffer, so mediaBuffer() has none to offer.
PrtcReceiver::Route SetupClientCore::route(const PrtcHeader& header)
{
    switch (header.type()) {
    case VLM_COMM_RSP_LIVE_AUDIO:
    case VLM_COMM_RSP_PLAY_VIDEO:
    case VLM_COMM_RSP_PLAY_AUDIO:
        return PrtcReceiver::Route::Skip;
    default:
        return PrtcReceiver::Route::Control;
    }
}

char* SetupClientCore::mediaBuffer(const PrtcHeader&)
{
    return nullptr;
}

void SetupClientCore::mediaComplete(const PrtcHeader&) {}

void SetupClientCore::protocolError(const QString& reason)
{
    // Reading on after a broken frame would take payload bytes for the next header.
    qCWarning(lcPlumoNet) << "setup client: closing the connection:" << reason;
    stop(END_FAILED);
}

void SetupClientCore::controlFrame(const PrtcHeader& header, QByteArrayView payload)
{
    switch (header.type()) {
    case VLM_COMM_RSP_LOGIN:
        return onLogin(header, payload);
    case VLM_COMM_RSP_STATUS:
        return onStatus(header);
    case VLM_COMM_RSP_LIVE_VIDEO:
        return onLiveVideo(header, payload);
    case VLM_COMM_RSP_DVR_STATUS:
        return m_info.fillFromStatus(payload);
    case VLM_COMM_RSP_MONTH_OF_DAY:
        return onMonth(header);
    case VLM_COMM_RSP_DAY_OF_HOURS:
        return onDayMap(header, payload);
    case VLM_COMM_RSP_PLAY_INFO:
        return onRecordedRange(header);
    case VLM_COMM_RSP_SETUP_INFO:
        return onSetupData(header, payload);
    case VLM_COMM_RSP_SETUP_WRITE:
        // The wait ends whatever the result; the result word travels as the event value, where 0
        // means applied.
        m_setupPending = false;
        return raise(CE_SETUP_RESULT, header.u32(12));
    case VLM_COMM_RSP_PLAY_LOGIN:
        return onClientLimit(header);
    default:
        return;
    }
}

void SetupClientCore::onLogin(const PrtcHeader& header, QByteArrayView payload)
{
    const quint32 result = header.u32(12);
    // Results 1 to 3 serve directly as end states; other failures become END_FAILED.
    if (result != 0)
        return stop(result >= 1 && result <= 3 ? int(result) : END_FAILED);
    // Sixteen channels count as present until a status arrives, otherwise onLiveVideo() would drop
    // the first pictures. With 4 channels, a first status of 0x0F differs from this and raises
    // CE_VIDEO_LOSS with an empty loss mask.
    m_videoPresent = 0xFFFF;
    m_info.fillFromLogin(payload);
    // The rights word occupies bytes 32 to 35. A shorter payload gives no rights, which ends the
    // connection below.
    const quint32 rights = payload.size() >= 36 ? WireReader(payload.data(), Endian::Little).u32(32) : 0;
    const quint32 allowed = ~m_info.deniedMask();
    if (!(rights & 0x04) || !(rights & 0x10) || allowed == 0)
        return stop(END_NO_RIGHTS);
    loginAccepted();
}

void SetupClientCore::loginAccepted()
{
    m_connectionState = 3;
    m_loginPending = false;
    raise(CE_LOGIN_INFO, 0, m_connectionRecord);
    raise(CE_DEVICE_INFO, 0, m_info.bytes());
}

void SetupClientCore::onClientLimit(const PrtcHeader& header)
{
    if (header.u32(12) != 0)
        return stop(END_REFUSED);
    // Only a login that passed its rights check may be announced again; before that this reply
    // would skip the check.
    if (m_connectionState == 3)
        loginAccepted();
}

void SetupClientCore::onStatus(const PrtcHeader& header)
{
    const quint32 present = header.u32(24);
    if (present != m_videoPresent) {
        m_videoPresent = present;
        // With 4 channels and a present mask of 0x0D, the result is 0x02: channel index 1 has lost
        // its picture.
        const quint32 lost = channelMask(m_info.channelCount()) & ~present;
        QByteArray record = eventRecord(CE_VIDEO_LOSS, kStatusRecordBytes, 0);
        WireWriter(record.data(), Endian::Little).u32(12, lost);
        raise(CE_VIDEO_LOSS, lost, record);
    }
    const quint32 motion = header.u32(12);
    if (motion != m_motion) {
        m_motion = motion;
        QByteArray record = eventRecord(CE_MOTION, kStatusRecordBytes, 0);
        WireWriter(record.data(), Endian::Little).u32(12, motion);
        raise(CE_MOTION, motion, record);
    }
}

void SetupClientCore::onLiveVideo(const PrtcHeader& header, QByteArrayView payload)
{
    const int channel = header.parameter();
    // The range check comes first, so the shift stays within the mask.
    if (channel >= DeviceInfoBlock::kMaxChannels || !(m_videoPresent & (1u << channel)))
        return;
    const bool key = header.u8(PrtcMedia::kFrameTypeMark) == 0;
    const auto taken = m_live.accept(channel, header.sequence(), m_requests.sequence(), key,
                                     header.u8(PrtcMedia::kFrameSequence));
    if (!taken)
        return;
    LiveFrameRecord::Fields f;
    f.channel = quint16(channel);
    f.width = header.u16(PrtcMedia::kWidth);
    f.height = header.u16(PrtcMedia::kHeight);
    f.payloadLength = quint32(payload.size());
    f.seconds = header.u32(PrtcMedia::kSeconds);
    f.milliseconds = header.u16(PrtcMedia::kMilliseconds);
    f.flag = header.u8(15) & 1;
    f.keyCounter = taken->keyCounter;
    f.position = taken->position;
    raise(CE_LIVE_VIDEO, 0, LiveFrameRecord::build(f), payload.toByteArray());
}

void SetupClientCore::onRecordedRange(const PrtcHeader& header)
{
    for (const RecordedMonths::Month& m : RecordedMonths::between(header.u32(12), header.u32(16))) {
        if (!send(m_requests.monthOfDay(quint16(m.year), quint8(m.month))))
            break;
    }
    // onMonth() compares replies with this number to tell when the last requested month is in.
    m_lastMonthSequence = m_requests.sequence();
}

void SetupClientCore::onMonth(const PrtcHeader& header)
{
    // Bit 0 stands for day 1, so 0x05 adds days 1 and 3. The size limit is checked for each day,
    // since the recorder decides how many months arrive.
    const quint32 days = header.u32(16);
    for (int i = 0; i < 31 && m_days.size() < kMaxRecordedDays; ++i) {
        if (days & (1u << i))
            m_days.append({header.u16(12), header.u8(14), quint8(i + 1)});
    }
    if (header.sequence() == m_lastMonthSequence)
        raise(CE_MONTH_MAP);
}

void SetupClientCore::onDayMap(const PrtcHeader& header, QByteArrayView payload)
{
    // A short table would be read past its end by whoever shows it.
    if (payload.size() < kDayMapBytes)
        return;
    m_dayWord = header.u32(12);
    m_dayMap = payload.first(kDayMapBytes).toByteArray();
    raise(CE_DAY_MAP);
}

void SetupClientCore::onSetupData(const PrtcHeader& header, QByteArrayView payload)
{
    if (header.u32(12) == 0 && payload.size() == kImageBytes)
        std::memcpy(m_image.data(), payload.data(), kImageBytes);
    else
        qCWarning(lcPlumoNet) << "setup client: setup image refused, result" << header.u32(12) << "length"
                              << payload.size();
    // Cleared for a refused image too, so tick() does not end the connection over an answer that
    // did come.
    m_setupPending = false;
    raise(CE_SETUP_DATA, 0, {}, m_image);
}
