/*
 * Speaks the recorder's side of one client connection. Received bytes gather in m_inbox, receive()
 * cuts them into whole frames and handle() answers each, ignoring everything but a login until one
 * has succeeded. Live pictures and sound arrive separately, as signals of the camera bank, and
 * pass on only for the cameras the client has asked for. Playback and backup are left to helper
 * objects created at their first use. A connection whose first bytes belong to the setup tool is
 * handed to another session class instead.
 */
#include "tools/recsim/BrenikSession.h"

#include "tools/recsim/BrenikReplies.h"
#include "tools/recsim/BrenikVideo.h"
#include "tools/recsim/CameraBank.h"
#include "tools/recsim/HdCorvoSimSession.h"
#include "tools/recsim/RecorderState.h"

#include "client/net/WireReader.h"

#include <QDateTime>
#include <QTcpSocket>

namespace {

// Limits what one announced frame can make the inbox collect: 1,048,576 bytes.
constexpr quint32 kMaxBrenikRequest = 1 << 20;

// A byte beyond the end reads as 0, so the handlers can read optional fields of short requests
// without testing the length each time.
quint8 byteAt(const QByteArray& frame, int offset)
{
    return offset < frame.size() ? quint8(frame[offset]) : 0;
}

quint16 u16At(const QByteArray& frame, int offset)
{
    return offset + 2 <= frame.size() ? WireReader(frame.constData(), Endian::Little).u16(offset) : 0;
}

// 8-bit models carry unsigned samples around 128.
QByteArray toUnsigned8(const QByteArray& linear)
{
    // Takes the high byte of each little-endian 16-bit sample and shifts it by 128: silence
    // becomes 128, 0x4000 becomes 192 and the lowest value 0. An odd last byte is left out.
    QByteArray out(linear.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = char(quint8(qint8(linear[2 * i + 1]) + 128));
    return out;
}

}

BrenikSession::BrenikSession(QTcpSocket* socket, int id, const BrenikProfile& profile, CameraBank& bank,
                             RecorderState& state, QObject* parent, HdCorvoSim* setupLink)
    : SimSession(socket, id, profile, bank, state, parent), m_profile(profile), m_setupLink(setupLink)
{
    // The bank's signals arrive for all its cameras and also before the login, so the two slots do
    // the filtering.
    connect(&bank, &CameraBank::videoFrame, this, &BrenikSession::onVideo);
    connect(&bank, &CameraBank::audioBlock, this, &BrenikSession::onAudio);
}

// Gives back the place that handleLogin() took. The flag makes sure that a connection which never
// took one does not lower the count.
BrenikSession::~BrenikSession()
{
    if (m_loggedIn)
        state().addLoggedIn(-1);
}

QByteArray BrenikSession::oversizeHead() const
{
    // A model record announced far beyond any client's reassembly buffer, lengths in agreement.
    QByteArray head = BrenikWire::frame(BrenikWire::ModelInfo);
    // The length is in the head twice: bytes 1 to 3 hold it high byte first and without the first
    // four bytes (0xFFFFEC), bytes 9 to 11 low byte first and in full (0xFFFFF0). Both must change
    // together, or the head would contradict itself.
    const quint32 total = 0xFFFFF0;
    head[0] = 0;
    head[1] = char((total - 4) >> 16);
    head[2] = char((total - 4) >> 8);
    head[3] = char(total - 4);
    head[9] = char(total);
    head[10] = char(total >> 8);
    head[11] = char(total >> 16);
    return head;
}

// Returns true when the connection now belongs to the other session; the caller must then stop
// working on it. Without a setup link configured, the bytes are always treated as Brenik requests.
bool BrenikSession::handOverToSetupLink(const QByteArray& first)
{
    // The link's frames start with a little-endian length and a 16-bit code; its first is the open (0x01FE),
    // where a Brenik request has 0x00 0xA1.
    if (!m_setupLink || first.size() < 6 || quint8(first[4]) != 0xFE || quint8(first[5]) != 0x01)
        return false;
    log(QStringLiteral("the setup tool's link"));
    QTcpSocket* link = socket();
    keepWhenSilent();
    // From here the socket's signals no longer reach this session; otherwise both sessions would
    // read from the same socket.
    link->disconnect(this);
    // Under this session's parent the socket is not deleted as a child when this session goes.
    link->setParent(parent());
    // The bytes in first have already been read from the socket, so they must be passed on or the
    // link would lose its opening frame. They lie in this session's inbox, which is why finished()
    // is emitted only afterwards.
    new HdCorvoSimSession(link, *m_setupLink, first); // owned by the socket
    emit finished();
    return true;
}

// A read may bring part of a frame or several at once. Incomplete ones wait in the inbox for more
// bytes, and the loop handles as many whole ones as there are.
void BrenikSession::receive(const QByteArray& bytes)
{
    m_inbox.append(bytes);
    if (m_firstBytes) {
        if (m_inbox.size() < 6)
            return; // too short for either, and a Brenik request is 12 bytes at least
        // The choice between the two protocols is made once, on the first six bytes, so later data
        // cannot trigger the handover.
        m_firstBytes = false;
        if (handOverToSetupLink(m_inbox))
            return;
    }
    while (m_inbox.size() >= BrenikWire::kHeadBytes) {
        const BrenikWire::Head head = BrenikWire::parseHead(m_inbox.constData());
        // Tested before waiting for the rest: a senseless length would otherwise keep the
        // connection waiting for bytes that never come.
        if (!head.sane() || head.total > kMaxBrenikRequest)
            return close(QStringLiteral("not a Brenik request"));
        if (m_inbox.size() < qsizetype(head.total))
            return;
        // The frame is taken out of the inbox before it is handled, so the inbox already starts
        // with the next request while handle() runs.
        const QByteArray frame = m_inbox.left(head.total);
        m_inbox.remove(0, head.total);
        handle(head, frame);
        // Handling a frame can end or stall the connection, and the requests behind it must then
        // stay unanswered.
        if (stalled() || !connected())
            return;
    }
}

// Only cameras 0 to 15 fit the 16-bit masks of this protocol.
quint16 BrenikSession::cameraMask() const
{
    return quint16(state().videoPresentMask() & 0xFFFF);
}

// Login comes before the check of m_loggedIn, so it is also accepted again on a connection that is
// already logged in. Most requests are answered by a single write; a few only change state or
// leave a log line.
void BrenikSession::handle(const BrenikWire::Head& head, const QByteArray& frame)
{
    using namespace BrenikWire;
    if (head.command == ReqOpen)
        return handleLogin(frame);
    if (!m_loggedIn) {
        log(QStringLiteral("command %1 before login ignored").arg(head.command));
        return;
    }
    switch (head.command) {
    case ReqModelInfo:
        return write(BrenikReplies::modelInfo(m_profile));
    case ReqAudioMap:
        return write(BrenikReplies::audioMap(m_profile));
    case ReqPtzType:
        return write(BrenikReplies::ptzType(m_profile, byteAt(frame, 12)));
    case ReqCameraValues:
        return write(BrenikReplies::cameraValues(byteAt(frame, 12)));
    case ReqCameraName:
        return write(BrenikReplies::cameraNames(m_profile));
    case ReqStorageInfo:
        return write(playback().storageInfo());
    case ReqInfoFile:
        // One command serves two purposes: time queries belong to the backup, while day lists and
        // minute tables come from the playback object.
        if (BrenikBackup::isTimeQuery(frame))
            return write(backup().timeQuery(frame));
        log(QStringLiteral("record information %1 of unit %2 channel %3").arg(head.subCode ? head.subCode : byteAt(frame, 16))
                .arg(byteAt(frame, 17)).arg(byteAt(frame, 19)));
        return write(playback().infoFile(frame));
    case PlaybackControlExt:
        return playback().control(frame);
    case ReqSsfData2:
        return handleSsfData(frame);
    case MaxXmitCount:
        // A frame too short to hold the count is taken as 0, which holds the sending.
        return playback().xmitCount(frame.size() >= 16 ? WireReader(frame.constData(), Endian::Little).u32(12) : 0);
    case ReqDvrStatus:
        log(QStringLiteral("status poll"));
        return write(BrenikReplies::dvrStatus(quint16(state().motionMask()), quint16(state().sensorMask()),
                                              quint16(state().alarmMask()), cameraMask()));
    case ReqLiveVideoExt:
        return handleLiveVideo(head, frame, true);
    case StopLiveVideo:
        return handleLiveVideo(head, frame, false);
    case ReqLiveAudio:
        return handleLiveAudio(frame, true);
    case StopLiveAudio:
        return handleLiveAudio(frame, false);
    case ControlPtz:
        return log(QStringLiteral("PTZ camera %1 action %2 speed %3 value %4")
                       .arg(byteAt(frame, 12)).arg(byteAt(frame, 13)).arg(byteAt(frame, 14)).arg(byteAt(frame, 15)));
    case ControlRelay:
        log(QStringLiteral("alarm output %1 %2").arg(byteAt(frame, 12)).arg(byteAt(frame, 13) ? "on" : "off"));
        return state().setAlarm(byteAt(frame, 12), byteAt(frame, 13) != 0);
    case TwoWayAudioStart:
        log(QStringLiteral("talk-back start (sub-code %1)%2").arg(head.subCode)
                .arg(m_profile.twoWayAvailable ? QString() : QStringLiteral(": not available")));
        // When talk-back is not available, the same status reply goes out, but closed and with the
        // busy result.
        return write(m_profile.twoWayAvailable ? BrenikReplies::audioDecStatus(true, Success)
                                               : BrenikReplies::audioDecStatus(false, Busy));
    case TwoWayAudioEnd:
        log(QStringLiteral("talk-back end"));
        return write(BrenikReplies::audioDecStatus(false, Success));
    case LiveData:
        // The size is tested first, since the logged block length is what remains after the live
        // head.
        if (frame.size() >= kLiveHeadBytes && (byteAt(frame, 12) & KindAudio))
            return log(QStringLiteral("talk-back block of %1 bytes").arg(frame.size() - kLiveHeadBytes));
        return log(QStringLiteral("live data from the client without audio ignored"));
    default:
        log(QStringLiteral("command %1 not simulated").arg(head.command));
    }
}

// Bytes 13 and 14 give the lengths of name and password, which follow one another from byte 15. A
// name of 5 and a password of 4 bytes need a frame of 24. A shorter frame is refused like a wrong
// password.
void BrenikSession::handleLogin(const QByteArray& frame)
{
    const int userBytes = byteAt(frame, 13);
    const int passwordBytes = byteAt(frame, 14);
    const bool whole = frame.size() >= 15 + userBytes + passwordBytes;
    const QByteArray user = whole ? frame.mid(15, userBytes) : QByteArray();
    const QByteArray password = whole ? frame.mid(15 + userBytes, passwordBytes) : QByteArray();

    quint8 result = BrenikWire::Success;
    if (!whole || user != m_profile.user.toUtf8() || password != m_profile.password.toUtf8())
        result = BrenikWire::LoginRefused;
    else if (!m_loggedIn && state().loggedIn() >= m_profile.maxClients)
        result = BrenikWire::Busy;
    log(QStringLiteral("login of \"%1\": result %2").arg(QString::fromUtf8(user)).arg(result));
    // The counter rises only for successful logins with this option on. The first finds 0 and
    // keeps its rights; each later one finds more than 0.
    if (result == BrenikWire::Success && m_profile.backupRightOnce && m_profile.backupLogins++ > 0) {
        // The account lost its backup right after the first login.
        BrenikProfile reduced = m_profile;
        // Clears bit 3 in a copy, so the detail byte 0x1F is reported as 0x17 and the profile
        // itself stays as it is.
        reduced.detail = quint8(reduced.detail & ~0x08);
        return write(BrenikReplies::svcLevel(reduced, result));
    }
    write(BrenikReplies::svcLevel(m_profile, result));
    if (result != BrenikWire::Success)
        return;
    // A repeated login must not count twice, as the destructor gives back only one place.
    if (!m_loggedIn)
        state().addLoggedIn(1);
    m_loggedIn = true;
    startFaults();
}

// Start adds cameras to the watched set and stop removes the named ones, so several requests build
// on each other. The audio mask is passed on unchanged, because watch() takes both.
void BrenikSession::handleLiveVideo(const BrenikWire::Head& head, const QByteArray& frame, bool start)
{
    const quint16 bits = u16At(frame, 12);
    if (start) {
        // A camera must be asked for, permitted and present. Asking for 0x000F with rights to
        // 0x0003 starts two cameras and logs 0x000C as not allowed.
        const quint16 allowed = bits & m_profile.liveMask & cameraMask();
        log(QStringLiteral("live video %1 stream %2 (sub-code %3)%4").arg(bits, 0, 16).arg(byteAt(frame, 16))
                .arg(head.subCode).arg(allowed != bits ? QStringLiteral(", not allowed: %1").arg(bits & ~allowed, 0, 16)
                                                       : QString()));
        m_liveChannels |= allowed;
    } else {
        log(QStringLiteral("stop live video %1 (sub-code %2)").arg(bits, 0, 16).arg(head.subCode));
        m_liveChannels &= ~quint32(bits);
    }
    watch(m_liveChannels, audioMask());
}

// Sound comes from one camera at a time: a start replaces the earlier choice, while a stop or an
// unknown channel leaves the mask at 0. The video mask is passed on as it is.
void BrenikSession::handleLiveAudio(const QByteArray& frame, bool start)
{
    quint32 mask = 0;
    if (start) {
        const quint8 channel = byteAt(frame, 12);
        const QByteArray map = BrenikReplies::audioMapRecord(m_profile);
        const int camera = int(map.indexOf(char(channel)));
        // 0xFF marks cameras without sound in the map, so a request for channel 0xFF would find
        // the first of those and has to be excluded.
        if (camera >= 0 && channel != 0xFF)
            mask = 1u << camera;
        log(QStringLiteral("live audio channel %1%2").arg(channel).arg(mask ? QString() : QStringLiteral(": no such channel")));
    } else {
        log(QStringLiteral("stop live audio"));
    }
    watch(videoMask(), mask);
}

// Sets the fields common to live pictures and sound, with time and date as decimal numbers in
// local time. Unlike the heads of played pictures, it leaves the play sequence and the hundredths
// at their defaults.
BrenikWire::LiveHead BrenikSession::liveHead(quint8 kind, qint64 ms) const
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms);
    const QDate d = local.date();
    const QTime t = local.time();
    BrenikWire::LiveHead head;
    head.kind = kind;
    head.timeOfDay = quint32(t.hour() * 10000 + t.minute() * 100 + t.second());
    head.date = quint32(d.year() * 10000 + d.month() * 100 + d.day());
    head.msCounter = quint32(ms);
    return head;
}

void BrenikSession::onVideo(int channel, const QByteArray& data, bool key, qint64 ms)
{
    if (!m_loggedIn || !takeVideo(channel, key))
        return;
    // Only model 13 without word swapping sends the encoder's data as it is; the others get it
    // through withSei().
    const QByteArray normal = (m_profile.modelCode == 13 && !m_profile.wordSwap) ? data : BrenikVideo::withSei(data);
    BrenikWire::LiveHead head = liveHead(BrenikWire::KindVideo | BrenikWire::KindMedia, ms);
    head.channel = quint8(channel);
    head.pictureType = key ? 1 : 0;
    head.keyMark = key;
    // Swapping comes after withSei() and before the cut into pieces, so it covers the complete
    // picture and its words do not depend on the piece size.
    const QByteArray sent = m_profile.wordSwap ? BrenikVideo::swapWords(normal) : normal;
    for (const QByteArray& piece : BrenikWire::liveFrames(head, sent, m_profile.fragmentBytes))
        write(piece);
    // The dump takes the data before the swap, so the file keeps the normal byte order whatever
    // the client receives.
    if (QFile* file = dumpFile(channel, QStringLiteral("h264")))
        file->write(normal);
}

void BrenikSession::onAudio(int channel, const QByteArray& data, qint64 ms)
{
    if (!m_loggedIn || stalled() || !(audioMask() & (1u << channel)))
        return;
    const QByteArray samples = m_profile.audioEightBit() ? toUnsigned8(data) : data;
    BrenikWire::LiveHead head = liveHead(BrenikWire::KindAudio | BrenikWire::KindMedia, ms);
    // The signal names the camera, but the head carries the audio channel from the map. The mask
    // test above lets only cameras through that were found in this map.
    head.channel = quint8(BrenikReplies::audioMapRecord(m_profile).at(channel));
    const QByteArray frameData = QByteArray(m_profile.audioPrefixBytes(), '\0') + samples;
    // The size 0 keeps a sound block in one piece. The prefix of zero bytes goes to the client but
    // not into the dump file.
    for (const QByteArray& piece : BrenikWire::liveFrames(head, frameData, 0))
        write(piece);
    if (QFile* file = dumpFile(channel, m_profile.audioEightBit() ? QStringLiteral("u8") : QStringLiteral("s16le")))
        file->write(samples);
}

// Creates the player at the first storage, recording or play request and returns the same one
// afterwards, so position and encoders last as long as the connection. Picture size and rate come
// from the bank, so played pictures have the format of the live ones.
BrenikPlayback& BrenikSession::playback()
{
    if (!m_playback) {
        BrenikPlayback::Options o;
        o.recordedFromMs = m_profile.recordedFromMs;
        // The player has places for 16 cameras. The audio channels below are limited by this
        // value, so it must be set before them.
        o.channels = std::min(m_profile.cameras, 16);
        o.units = m_profile.storageUnits;
        o.width = bank().options().width;
        o.height = bank().options().height;
        o.fps = bank().options().fps;
        o.kbitPerSecond = bank().options().kbitPerSecond;
        o.fragmentBytes = m_profile.fragmentBytes;
        o.confirmDelayMs = m_profile.confirmDelayMs;
        o.modelCode = m_profile.modelCode;
        o.audioChannels = std::min(m_profile.audioChannels, o.channels);
        o.audioPrefixBytes = m_profile.audioPrefixBytes();
        // The player is a child of this session and also held by m_playback. The member is
        // destroyed before the QObject base deletes its children, so it is deleted only once.
        m_playback = std::make_unique<BrenikPlayback>(
            o, [this](const QByteArray& bytes) { write(bytes); return backlog(); }, [this](const QString& text) { log(text); },
            this);
        m_playback->dump = [this](int channel, const QByteArray& media) {
            if (QFile* file = dumpFile(channel, QStringLiteral("play.h264")))
                file->write(media);
        };
    }
    return *m_playback;
}

// The backup object gets no writer: it returns its replies, and the session sends them. That lets
// handleSsfData() cut a reply short or add frames after it.
BrenikBackup& BrenikSession::backup()
{
    if (!m_backup) {
        BrenikBackup::Options o;
        o.recordedFromMs = m_profile.recordedFromMs;
        o.channels = std::min(m_profile.cameras, 16);
        o.width = bank().options().width;
        o.height = bank().options().height;
        o.fps = bank().options().fps;
        o.kbitPerSecond = bank().options().kbitPerSecond;
        o.modelCode = m_profile.modelCode;
        o.noise = bank().options().noise;
        m_backup = std::make_unique<BrenikBackup>(o, [this](const QString& text) { log(text); });
    }
    return *m_backup;
}

void BrenikSession::handleSsfData(const QByteArray& frame)
{
    bool isData = false;
    const QByteArray reply = backup().ssfData(frame, &isData);
    if (reply.isEmpty()) {
        log(QStringLiteral("backup request for nothing recorded"));
        return;
    }
    // Only data replies are counted, and only with the option set. The test for equality makes the
    // drop happen once: with 3, the third data reply is cut and later ones go out whole.
    if (isData && m_profile.backupDropAfter > 0 && ++m_profile.backupDataServed == m_profile.backupDropAfter) {
        // Half a frame, then the line goes dead: the client must fetch it again.
        write(reply.left(reply.size() / 2));
        // The order matters: the half reply has to be on its way before the connection is closed.
        flush();
        return close(QStringLiteral("backup connection dropped as asked"));
    }
    write(reply);
    // With a value of 5, the extra frames follow data replies 5, 10 and so on. They are written
    // after the complete reply, so they stand between two frames and never inside one.
    if (isData && m_profile.backupInterjectEvery > 0 && backup().dataReplies() % m_profile.backupInterjectEvery == 0) {
        QByteArray confirm(20, '\0');
        confirm[0] = 2;   // btControl: play
        write(BrenikWire::frame(BrenikWire::PlaybackControlExt, confirm));
        write(BrenikWire::frame(BrenikWire::ValidChans, QByteArray(4, '\xff')));
        log(QStringLiteral("play confirmation and camera-set notice sent during the backup"));
    }
}
