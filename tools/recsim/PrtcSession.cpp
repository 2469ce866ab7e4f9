/*
 * Plays the recorder's end of one PRTC connection. Received bytes gather in an inbox, are cut into
 * whole frames and go by frame type to a handler, which answers with the sequence byte of the
 * request. Login is the gate: until it succeeds only a login or a device status question is
 * served, and status, pictures and sound pushed by the shared camera bank and recorder state are
 * held back. The playback and device log objects are made at the first request that needs them.
 * Setup images live in the profile, so connections of one run share them.
 */
#include "tools/recsim/PrtcSession.h"

#include "tools/recsim/CameraBank.h"
#include "tools/recsim/RecorderState.h"
#include "tools/recsim/ToneSource.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// These values travel as the 16-bit type in the head, so a changed number changes the wire format.
// Requests and answers share one numbering: Login 1 is answered by 2, UpgradeEnd 29 by 30.
enum Type : quint16 {
    Login = 1, LoginReply = 2, Status = 3, LiveStream = 4, LiveVideo = 5, LiveAudio = 6,
    DvrStatusAsk = 7, DvrStatus = 8, MonthAsk = 9, Month = 10, DayAsk = 11, Day = 12, PlayControl = 14, Ptz = 17, AlarmOut = 18, PlayInfoAsk = 20, PlayInfo = 21,
    SetupAsk = 22, Setup = 23, SetupWrite = 24, SetupWritten = 25, TalkOpen = 31, TalkOpenReply = 32, TalkData = 33, TalkClose = 34,
    UpgradeInfo = 26, UpgradeInfoReply = 27, UpgradeData = 28, UpgradeEnd = 29, UpgradeEndReply = 30,
    KeepAlive = 35, Ignored = 36, PlayLogin = 37, PlayLoginReply = 38, LogAsk = 39, LogPage = 40,
};

// Upper bound of a request's payload, 1048576 bytes. It limits how much the inbox waits for and
// leaves room for a setup image of 65536 bytes.
constexpr quint32 kMaxPrtcRequest = 1 << 20;
// The one size at which an image is stored by writeSetup or served from the profile by setupImage.
constexpr int kSetupImageBytes = 65536;
// Byte offsets into the setup image, each field 32 bytes: four user names take 7392 to 7519,
// sixteen camera names 8544 to 9055.
constexpr int kSetupUserNames = 7392;
constexpr int kSetupCameraNames = 8544;

// Reads up to 16 little-endian UTF-16 units and stops at a zero unit or where the bytes end, so a
// short payload gives a shorter or empty text instead of a read past its end.
QString utf16Field(const QByteArray& bytes, int offset)
{
    QString text;
    for (int i = 0; i < 16 && offset + 2 * i + 1 < bytes.size(); ++i) {
        // The casts to quint8 keep a byte of 0x80 or more from being sign-extended into the upper
        // half of the unit.
        const ushort unit = ushort(quint8(bytes[offset + 2 * i]) | (quint8(bytes[offset + 2 * i + 1]) << 8));
        if (!unit)
            break;
        text.append(QChar(unit));
    }
    return text;
}

// Writes at most 16 units and no terminator, so the 32 bytes of the field must exist and be zero
// beforehand. A text of 16 units fills the field, and a reader has to stop by count.
void putUtf16Field(QByteArray& bytes, int offset, const QString& text)
{
    for (int i = 0; i < 16 && i < text.size(); ++i) {
        bytes[offset + 2 * i] = char(text.at(i).unicode() & 0xFF);
        bytes[offset + 2 * i + 1] = char(text.at(i).unicode() >> 8);
    }
}

// Little-endian whatever the host: 0x1F becomes 1F 00 00 00. The four bytes must already exist.
void putU32(QByteArray& bytes, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(value >> (8 * i));
}

}

// The profile is kept by reference and has to outlive the session.
PrtcSession::PrtcSession(QTcpSocket* socket, int id, const PrtcProfile& profile, CameraBank& bank,
                         RecorderState& state, QObject* parent)
    : SimSession(socket, id, profile, bank, state, parent), m_profile(profile)
{
    // Connected before any login, so each of the three slots checks m_loggedIn itself.
    connect(&bank, &CameraBank::videoFrame, this, &PrtcSession::onVideo);
    connect(&bank, &CameraBank::audioBlock, this, &PrtcSession::onAudio);
    connect(&state, &RecorderState::statusChanged, this, &PrtcSession::sendStatus);
}

// Gives back the place handleLogin took. A connection that did not log in took none, and
// subtracting for it would let in more clients than the limit.
PrtcSession::~PrtcSession()
{
    if (m_loggedIn)
        state().addLoggedIn(-1);
}

// Callers leave head.length alone, because frame() writes the payload's real size in its place.
void PrtcSession::send(const PrtcWire::Head& head, const QByteArray& payload)
{
    write(PrtcWire::frame(head, payload));
}

// A bare head that announces 0xFFFFFFF0 payload bytes, for the oversize fault. The length field
// lies at offset 8, behind the magic (4), type (2), sequence (1) and param (1); left() cuts off
// the end mark.
QByteArray PrtcSession::oversizeHead() const
{
    PrtcWire::Head head;
    head.type = LiveVideo;
    QByteArray bytes = PrtcWire::frame(head).left(PrtcWire::kHeadBytes);
    putU32(bytes, 8, 0xFFFFFFF0u);
    return bytes;
}

// TCP delivers bytes in arbitrary pieces, so one call may complete no frame, one or several.
void PrtcSession::receive(const QByteArray& bytes)
{
    m_inbox.append(bytes);
    while (m_inbox.size() >= PrtcWire::kHeadBytes) {
        const PrtcWire::Head head = PrtcWire::parseHead(m_inbox.constData());
        // Tested before the length is used: otherwise a wrong length would keep the connection
        // waiting for up to 4 GiB.
        if (!head.magicOk || head.length > kMaxPrtcRequest)
            return close(QStringLiteral("not a PRTC request"));
        // A login with 64 payload bytes makes a frame of 32 + 64 + 4 = 100 bytes. With fewer in
        // the inbox they stay there until the next call.
        const qsizetype whole = PrtcWire::kHeadBytes + qsizetype(head.length) + PrtcWire::kTailBytes;
        if (m_inbox.size() < whole)
            return;
        if (m_inbox.mid(whole - PrtcWire::kTailBytes, PrtcWire::kTailBytes) != PrtcWire::kTrailer)
            return close(QStringLiteral("request without its end mark"));
        const QByteArray payload = m_inbox.mid(PrtcWire::kHeadBytes, head.length);
        // The payload is copied out first and the frame removed before it is handled, so it is
        // used up whatever the handler does.
        m_inbox.remove(0, whole);
        handle(head, payload);
        // The handler may have ended or stalled the connection; frames behind this one then stay
        // unhandled.
        if (stalled() || !connected())
            return;
    }
}

// A login is taken at any time, also on a connection already logged in. Other requests before
// login are logged and get no answer, except the device status.
void PrtcSession::handle(const PrtcWire::Head& head, const QByteArray& payload)
{
    if (head.type == Login)
        return handleLogin(head, payload);
    // The setup tool asks for the device status right before its login.
    if (!m_loggedIn && head.type != DvrStatusAsk) {
        log(QStringLiteral("request %1 before login ignored").arg(head.type));
        return;
    }
    PrtcWire::Head reply;
    reply.seq = head.seq;
    switch (head.type) {
    case LiveStream:
        return handleLiveStream(head);
    case DvrStatusAsk:
        reply.type = DvrStatus;
        return send(reply, deviceStatus());
    case Ptz:
        return log(QStringLiteral("PTZ channel %1 group %2 code %3 speed %4 sequence %5")
                       .arg(PrtcWire::byteOf(head.word12, 0)).arg(head.param).arg(head.word16).arg(head.word20)
                       .arg(head.seq));
    case AlarmOut:
        // Byte 0 of word12 is the output and byte 1 its state: 0x0103 switches output 3 on.
        log(QStringLiteral("alarm output %1 %2").arg(PrtcWire::byteOf(head.word12, 0))
                .arg(PrtcWire::byteOf(head.word12, 1) ? "on" : "off"));
        return state().setAlarm(PrtcWire::byteOf(head.word12, 0), PrtcWire::byteOf(head.word12, 1) != 0);
    case PlayInfoAsk:
    case MonthAsk:
    case DayAsk:
    case PlayControl:
        return handlePlayback(head);
    case SetupAsk:
        reply.type = Setup;
        return send(reply, setupImage());
    case SetupWrite: {
        const QList<int>& delays = m_profile.setupDelayMs;
        // With delays 500,0 the third image has index min(2, 1) = 1 and so the delay 0. The empty
        // list is tested first, as its last index would be -1.
        const int delay = delays.isEmpty() ? 0 : delays[std::min<qsizetype>(m_setupWrites, delays.size() - 1)];
        ++m_setupWrites;
        // Answered at once only when nothing is waiting; otherwise an image without delay would
        // overtake the ones before it.
        if (delay <= 0 && m_setupPending.isEmpty())
            return writeSetup(head, payload);
        if (!m_setupClock.isValid())
            m_setupClock.start();
        const qint64 now = m_setupClock.elapsed();
        // Due times do not go backward. An image arriving at 0 ms with delay 500 is due at 500;
        // one arriving at 100 ms with delay 0 is then also due at 500 and waits 400 ms.
        m_lastSetupDue = std::max(now + delay, m_lastSetupDue);
        log(QStringLiteral("setup image of %1 bytes arrived: answering in %2 ms")
                .arg(payload.size()).arg(m_lastSetupDue - now));
        m_setupPending.append({head, payload});
        // A connection that ends meanwhile takes the pending writes with it, as a recorder that is switched off.
        QTimer::singleShot(int(m_lastSetupDue - now), this, [this] {
            // Each timer answers the oldest waiting image, not one of its own, so the order holds
            // even when two timers fall due in the same millisecond.
            const auto [written, image] = m_setupPending.takeFirst();
            writeSetup(written, image);
        });
        return;
    }
    case TalkOpen:
        reply.type = TalkOpenReply;
        return send(reply);
    case TalkData:
        return handleTalkData(payload);
    case TalkClose:
        return log(QStringLiteral("talk-back closed"));
    case KeepAlive:
        log(QStringLiteral("keep-alive"));
        reply.type = Ignored;
        return send(reply);
    case PlayLogin:
        reply.type = PlayLoginReply;
        return send(reply);
    case LogAsk:
        return handleLog(head);
    case UpgradeInfo:
    case UpgradeData:
    case UpgradeEnd:
        return handleUpgrade(head, payload);
    default:
        log(QStringLiteral("request %1 not simulated").arg(head.type));
    }
}

// Reached directly from handle or later from a timer, hence the fresh look at the connection. The
// answer carries the profile's result value and the sequence byte of the request that brought the
// image.
void PrtcSession::writeSetup(const PrtcWire::Head& head, const QByteArray& payload)
{
    if (!connected() || stalled())
        return; // a recorder that went away or hung meanwhile stores nothing
    PrtcWire::Head reply;
    reply.seq = head.seq;
    reply.type = SetupWritten;
    reply.word12 = m_profile.setupResult;
    // Writes through the shared pointer, which a const profile allows, so later reads on other
    // connections get this image too.
    if (payload.size() == kSetupImageBytes && m_profile.setupResult == 0 && m_profile.setupImage)
        *m_profile.setupImage = payload;
    log(QStringLiteral("setup image of %1 bytes written: result %2").arg(payload.size()).arg(reply.word12));
    send(reply);
}

// The payload holds the user name in bytes 0 to 31 and a SHA-256 digest in bytes 32 to 63. The
// digest covers 40 bytes: 8 of the login constant, then the password as a 32-byte UTF-16 field.
void PrtcSession::handleLogin(const PrtcWire::Head& head, const QByteArray& payload)
{
    PrtcWire::Head reply;
    reply.type = LoginReply;
    reply.seq = head.seq;
    // Zero filling matters: a shorter constant or password is hashed together with its padding.
    QByteArray secret(40, '\0');
    std::memcpy(secret.data(), m_profile.loginConstant.constData(), std::min<qsizetype>(8, m_profile.loginConstant.size()));
    putUtf16Field(secret, 8, m_profile.password);
    const QByteArray expected = QCryptographicHash::hash(secret, QCryptographicHash::Sha256);
    const QString user = utf16Field(payload, 0);

    // The first failing test decides the result: 2 for the user, 3 for the digest, 1 for a full
    // recorder. A connection already logged in is not measured against the limit again.
    if (payload.size() < 64 || user != m_profile.user)
        reply.word12 = 2;
    else if (payload.mid(32, 32) != expected)
        reply.word12 = 3;
    else if (!m_loggedIn && state().loggedIn() >= m_profile.maxClients)
        reply.word12 = 1;
    log(QStringLiteral("login of \"%1\": result %2").arg(user).arg(reply.word12));
    // A refused login leaves the connection open and its login state as it was.
    if (reply.word12 != 0)
        return send(reply);

    // Counted once per connection, since the destructor subtracts once.
    if (!m_loggedIn)
        state().addLoggedIn(1);
    // Must be set before sendStatus below, which sends nothing while it is false.
    m_loggedIn = true;
    send(reply, loginReplyPayload());
    if (m_profile.loginNotice >= 0) {
        PrtcWire::Head notice;
        notice.type = PlayLoginReply;
        notice.word12 = quint32(m_profile.loginNotice);
        send(notice);
    }
    sendStatus();
    // A head made here has sequence 0, so the unasked range carries 0 as well.
    if (m_profile.pushRange)
        handlePlayback(PrtcWire::Head {PlayInfoAsk});
    startFaults();
}

// The 560 bytes end exactly behind the last title: 80 - 32 + 16 * 32 = 560. More than 16 cameras
// would write past them, hence the limit.
QByteArray PrtcSession::loginReplyPayload() const
{
    // Indexed by frame offset minus the 32 bytes of the head.
    QByteArray p(560, '\0');
    p[36 - 32] = char(m_profile.modelCode);
    for (int i = 0; i < 6; ++i)
        p[48 - 32 + i] = char(m_profile.mac[i]);
    const int cameras = std::min(state().channels(), 16);
    p[40 - 32] = char(cameras);
    p[41 - 32] = char(cameras);
    p[42 - 32] = 0; // NTSC
    for (int i = 0; i < 4; ++i)
        p[44 - 32 + i] = char(m_profile.firmware[i]);
    p[61 - 32] = char(m_profile.sensors);
    p[62 - 32] = char(m_profile.alarms);
    putU32(p, 64 - 32, m_profile.rights);
    // -1 stands for no mask given; a given 0 is a real mask that allows no camera.
    putU32(p, 68 - 32, m_profile.allowedMask >= 0 ? quint32(m_profile.allowedMask) : state().videoPresentMask());
    putU32(p, 72 - 32, state().videoPresentMask()); // every camera has PTZ
    for (int i = 0; i < cameras; ++i)
        putUtf16Field(p, 80 - 32 + 32 * i, cameraTitle(i));
    return p;
}

// Given titles cover the first cameras in order: with two of them, camera 2 is called "CAM 03".
QString PrtcSession::cameraTitle(int camera) const
{
    return camera < m_profile.cameraTitles.size() ? m_profile.cameraTitles[camera]
                                                  : QStringLiteral("CAM %1").arg(camera + 1, 2, 10, QLatin1Char('0'));
}

QByteArray PrtcSession::deviceStatus() const
{
    // Indexed by payload offset: record state, disk usage, disk states, camera classes, disk sizes.
    QByteArray p(96, '\0');
    p[0] = 1;
    p[1] = char(37);
    p[8] = 3;
    p[9] = 3;
    const int w = bank().options().width, h = bank().options().height;
    // The first match wins, so the tests must go from small to large: 704x480 gives 1, 704x576
    // gives 2, 1280x720 gives 3 and 1920x1080 gives 4.
    const int cameraClass = w <= 960 && h <= 480 ? 1 : w <= 960 && h <= 576 ? 2 : w <= 1280 && h <= 720 ? 3 : 4;
    for (int i = 0; i < std::min(state().channels(), 16); ++i)
        p[32 + i] = char(cameraClass);
    const quint16 sizes[4] = {1000, 640, 2000, 1800}; // GB total and used of the two disks
    for (int i = 0; i < 4; ++i) {
        p[64 + 2 * i] = char(sizes[i] & 0xFF);
        p[64 + 2 * i + 1] = char(sizes[i] >> 8);
    }
    return p;
}

// Serves the stored image when it has full size. Otherwise it builds one from the account and the
// camera titles and stores it, so later reads start from the same bytes.
QByteArray PrtcSession::setupImage() const
{
    if (m_profile.setupImage && m_profile.setupImage->size() == kSetupImageBytes)
        return *m_profile.setupImage;
    QByteArray image(kSetupImageBytes, '\0');
    putUtf16Field(image, kSetupUserNames, m_profile.user);
    for (int i = 1; i < 4; ++i)
        putUtf16Field(image, kSetupUserNames + 32 * i, QStringLiteral("user%1").arg(i));
    // The recorder's own setup holds the camera titles its login reply gives.
    for (int i = 0; i < std::min(state().channels(), 16); ++i)
        putUtf16Field(image, kSetupCameraNames + 32 * i, cameraTitle(i));
    if (m_profile.setupImage)
        *m_profile.setupImage = image;
    return image;
}

void PrtcSession::handleTalkData(const QByteArray& payload)
{
    // The recorder plays talk-back as G.711 µ-law, one byte a sample; the dump holds what it would play.
    log(QStringLiteral("talk-back block of %1 bytes").arg(payload.size()));
    QFile* file = dumpFile(-1, QStringLiteral("talk.pcm"));
    if (!file)
        return;
    // Each µ-law byte becomes one 16-bit sample, low byte first: 160 bytes in, 320 out.
    QByteArray linear(2 * payload.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < payload.size(); ++i) {
        const quint16 sample = quint16(ToneSource::decodeMuLaw(quint8(payload[i])));
        linear[2 * i] = char(sample & 0xFF);
        linear[2 * i + 1] = char(sample >> 8);
    }
    file->write(linear);
    file->flush();
}

// Runs after a login and at each statusChanged signal. It answers no request, so its sequence byte
// stays 0.
void PrtcSession::sendStatus()
{
    if (!m_loggedIn)
        return;
    PrtcWire::Head head;
    head.type = Status;
    head.word12 = state().motionMask();
    head.word16 = state().sensorMask();
    head.word20 = state().alarmMask();
    // With four cameras present and loss mask 0x2 this is 0xF & ~0x2 = 0xD, sent low byte first in
    // media[0] to media[3].
    const quint32 present = state().videoPresentMask() & ~m_profile.videoLossMask;
    for (int i = 0; i < 4; ++i)
        head.media[i] = quint8(present >> (8 * i));
    send(head);
}

void PrtcSession::handleLiveStream(const PrtcWire::Head& head)
{
    // Live pictures and sound carry this sequence byte until the next live request replaces it.
    // word20 is only logged.
    m_liveSeq = head.seq;
    log(QStringLiteral("live video %1 audio %2 second stream %3")
            .arg(head.word12, 0, 16).arg(head.word16, 0, 16).arg(head.word20, 0, 16));
    watch(head.word12, head.word16);
}

// Sends one picture of the bank if the client is logged in, the camera is not in the loss mask and
// takeVideo agrees, which is asked last.
void PrtcSession::onVideo(int channel, const QByteArray& data, bool key, qint64 ms)
{
    if (!m_loggedIn || (m_profile.videoLossMask & (1u << channel)) || !takeVideo(channel, key))
        return;

    PrtcWire::Head head;
    head.type = LiveVideo;
    head.seq = m_liveSeq;
    head.param = quint8(channel);
    head.word12 = key ? 0 : (1u << 16); // frame-type mark at offset 14
    head.word16 = quint32(ms / 1000);
    head.word20 = quint32(ms % 1000);
    const int w = bank().options().width, h = bank().options().height;
    // Low byte first: a width of 704 is 0x02C0 and goes out as C0 02.
    head.media[0] = quint8(w);
    head.media[1] = quint8(w >> 8);
    head.media[2] = quint8(h);
    head.media[3] = quint8(h >> 8);
    // Counts per camera and only pictures that are sent; after 255 it goes on at 0.
    head.media[4] = m_frameSeq[std::size_t(channel)]++;
    send(head, data);
    if (QFile* file = dumpFile(channel, QStringLiteral("h264")))
        file->write(data);
}

// audioChannels = 2 lets sound of cameras 0 and 1 through, as far as the client's audio mask asks
// for them.
void PrtcSession::onAudio(int channel, const QByteArray& data, qint64 ms)
{
    if (!m_loggedIn || stalled() || !(audioMask() & (1u << channel)) || channel >= m_profile.audioChannels)
        return;
    PrtcWire::Head head;
    head.type = LiveAudio;
    head.seq = m_liveSeq;
    head.param = quint8(channel);
    head.word16 = quint32(ms / 1000);
    head.word20 = quint32(ms % 1000);
    send(head, data);
    if (QFile* file = dumpFile(channel, QStringLiteral("ulaw")))
        file->write(data);
}

// Built at the first playback request from the options of the profile and the bank. The callbacks
// capture this session, which owns the object, so they do not outlive it.
PrtcPlayback& PrtcSession::playback()
{
    if (!m_playback) {
        PrtcPlayback::Options o;
        o.recordedFromMs = m_profile.recordedFromMs;
        o.channels = state().channels();
        o.width = bank().options().width;
        o.height = bank().options().height;
        o.fps = bank().options().fps;
        o.kbitPerSecond = bank().options().kbitPerSecond;
        o.backupCutMs = qint64(m_profile.backupCutSeconds) * 1000;
        o.audioChannels = m_profile.audioChannels;
        m_playback = std::make_unique<PrtcPlayback>(
            o, [this](const PrtcWire::Head& head, const QByteArray& payload) {
                // The link is looked at after the send, so a connection lost by then reports -1.
                send(head, payload);
                return connected() ? backlog() : qint64(-1);
            },
            [this](const QString& text) { log(text); }, this);
        m_playback->pending = [this] { return connected() ? backlog() : qint64(-1); };
        // disconnectFromHost lets data already handed to the socket go out before it closes.
        m_playback->closeLink = [this] { socket()->disconnectFromHost(); };
        m_playback->dump = [this](int channel, bool audio, const QByteArray& media) {
            if (QFile* file = dumpFile(channel, audio ? QStringLiteral("play.ulaw") : QStringLiteral("play.h264")))
                file->write(media);
        };
    }
    return *m_playback;
}

void PrtcSession::handlePlayback(const PrtcWire::Head& head)
{
    PrtcWire::Head reply;
    reply.seq = head.seq;
    // word12 packs a date: 0x0F0307E8 is year 0x07E8 = 2024, month 3, day 15.
    const quint16 year = quint16(head.word12);
    const int month = PrtcWire::byteOf(head.word12, 2);
    switch (head.type) {
    case PlayInfoAsk:
        reply.type = PlayInfo;
        reply.word12 = playback().firstSecond();
        // With nothing recorded both ends of the range are 0, not 0 and the present.
        reply.word16 = playback().firstSecond() ? PrtcPlayback::nowSecond() : 0;
        log(QStringLiteral("recordings from %1 to %2").arg(reply.word12).arg(reply.word16));
        return send(reply);
    case MonthAsk:
        reply.type = Month;
        // Clears the day byte and repeats only year and month.
        reply.word12 = head.word12 & 0x00FFFFFF;
        reply.word16 = playback().dayMask(year, month);
        log(QStringLiteral("days of %1-%2: %3").arg(year).arg(month).arg(reply.word16, 0, 16));
        return send(reply);
    case DayAsk: {
        reply.type = Day;
        reply.word12 = head.word12;
        const QDate day(year, month, PrtcWire::byteOf(head.word12, 3));
        log(QStringLiteral("minutes of %1").arg(day.toString(Qt::ISODate)));
        return send(reply, playback().dayMap(day));
    }
    case PlayControl:
        // No answer is built here; what the request leads to comes back through the writer given
        // in playback().
        return playback().control(head.param, head.word12, head.seq);
    default:
        return;
    }
}

void PrtcSession::handleLog(const PrtcWire::Head& head)
{
    // Made once and kept, so later requests on this connection read the same log.
    if (!m_log)
        m_log = std::make_unique<PrtcLog>(PrtcPlayback::nowSecond(), m_profile.firmware);
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. Bit 0 of word20
    // becomes bit 32 of the mask.
    const quint64 mask = quint64(head.word16) | (quint64(head.word20) << 32);
    const QList<PrtcLog::Page> pages = m_log->pages(head.word12, head.param, mask, m_profile.logPageEntries);
    log(QStringLiteral("device log: %1 days from %2, kinds %3: %4 pages")
            .arg(head.param).arg(head.word12).arg(mask, 0, 16).arg(pages.size()));
    if (m_profile.logEmptyPageFirst) {
        PrtcWire::Head empty;
        empty.type = LogPage;
        empty.seq = head.seq;
        send(empty);
    }
    for (const PrtcLog::Page& page : pages) {
        PrtcWire::Head reply;
        reply.type = LogPage;
        reply.seq = head.seq;
        // Only this mark tells the client that the answer is complete.
        reply.param = page.last ? 1 : 0;
        reply.word12 = page.count;
        send(reply, page.payload);
    }
}

// Expects a header, then data blocks, then the end request. The blocks are only counted, per part,
// and get no answer; the end compares the counts with the sizes in the header.
void PrtcSession::handleUpgrade(const PrtcWire::Head& head, const QByteArray& payload)
{
    PrtcWire::Head reply;
    reply.seq = head.seq;
    switch (head.type) {
    case UpgradeInfo: {
        reply.type = UpgradeInfoReply;
        // A new header starts over: it sets the verdict again and clears the sizes and counts of
        // an earlier transfer.
        m_upgradeHeaderTaken = payload.size() == 20 && m_profile.upgrade != PrtcProfile::Upgrade::Refuse;
        for (int k = 0; k < 4; ++k) {
            m_upgradeAnnounced[k] = 0;
            m_upgradeReceived[k] = 0;
            // Four little-endian sizes follow the first four bytes: 00 40 00 00 is 16384. With any
            // other payload length the sizes stay 0.
            for (int b = 0; b < 4 && payload.size() == 20; ++b)
                m_upgradeAnnounced[k] |= quint32(quint8(payload[4 + 4 * k + b])) << (8 * b);
        }
        reply.word12 = m_upgradeHeaderTaken ? 0 : 1;
        log(QStringLiteral("upgrade header: sizes %1 %2 %3 %4, %5")
                .arg(m_upgradeAnnounced[0]).arg(m_upgradeAnnounced[1]).arg(m_upgradeAnnounced[2])
                .arg(m_upgradeAnnounced[3]).arg(m_upgradeHeaderTaken ? "accepted" : "refused"));
        return send(reply);
    }
    case UpgradeData:
        // Parts are numbered from 1 on the wire and from 0 in the arrays.
        if (head.param >= 1 && head.param <= 4 && payload.size() <= 16384)
            m_upgradeReceived[head.param - 1] += quint64(payload.size());
        else
            m_upgradeHeaderTaken = false; // a block no package holds spoils the upgrade
        return;
    // handle() passes on only the three upgrade types, so this is UpgradeEnd.
    default: {
        reply.type = UpgradeEndReply;
        bool whole = m_upgradeHeaderTaken;
        for (int k = 0; k < 4; ++k)
            whole = whole && m_upgradeReceived[k] == m_upgradeAnnounced[k];
        const bool written = whole && m_profile.upgrade == PrtcProfile::Upgrade::Success;
        log(QStringLiteral("upgrade end: %1 %2 %3 %4 bytes received, %5")
                .arg(m_upgradeReceived[0]).arg(m_upgradeReceived[1]).arg(m_upgradeReceived[2])
                .arg(m_upgradeReceived[3]).arg(written ? "written" : "write error"));
        reply.word12 = written ? 0 : 1;
        // One header serves one end request; a second end without a new header is answered with 1.
        m_upgradeHeaderTaken = false;
        return send(reply);
    }
    }
}
