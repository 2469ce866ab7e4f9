/*
 * Serves one client connection of the simulated recorder: received bytes gather in m_inbox,
 * receive cuts them into requests, and handle answers each one or passes it to a handler. A login
 * has to be accepted before other requests are served, and once a firmware transfer has begun,
 * further requests are only logged. Live pictures and sound arrive as signals of the camera bank
 * and go out for the channels opened here, timed from m_liveFileStart. Recorded media come from a
 * FocusPlayback made on first need, which writes through this session too.
 */
#include "tools/recsim/FocusSession.h"

#include "tools/recsim/CameraBank.h"
#include "tools/recsim/FocusLog.h"
#include "tools/recsim/FocusPlayback.h"
#include "tools/recsim/FocusReplies.h"
#include "tools/recsim/RecorderState.h"

#include <QDateTime>
#include <QTcpSocket>

#include <algorithm>

using namespace FocusWire;

namespace {

constexpr quint32 kMaxFocusRequest = 1 << 20;
// Only a firmware transfer may be this large, 256 MiB; other requests stop at 1 MiB.
constexpr quint32 kMaxFirmware = 256u << 20;
constexpr quint32 kRefused = 0xF0020001;

// Gives milliseconds on the same local-time clock as FocusRecording, so the result compares
// directly with its start and end. Callers check the date and the time for validity first.
qint64 localMs(quint32 date, quint32 time)
{
    return QDateTime(dateOf(date), timeOf(time)).toMSecsSinceEpoch();
}

}

FocusSession::FocusSession(QTcpSocket* socket, int id, const FocusProfile& profile, const FocusRecording& recording,
                           const FocusLog& log, CameraBank& bank, RecorderState& state, QObject* parent)
    : SimSession(socket, id, profile, bank, state, parent), m_profile(profile), m_recording(recording), m_log(log)
{
    connect(&bank, &CameraBank::videoFrame, this, &FocusSession::onVideo);
    connect(&bank, &CameraBank::audioBlock, this, &FocusSession::onAudio);
    connect(&state, &RecorderState::statusChanged, this, &FocusSession::sendEvents);
}

// Takes back the one count that handleLogin added, so the place is free for another client.
FocusSession::~FocusSession()
{
    if (m_loggedIn)
        state().addLoggedIn(-1);
}

// A head without its payload: the first 8 bytes of a normal camera status reply, then 0x7FFFFFF0,
// close to 2 GiB, in the next four. The explicit length makes the array exactly those four bytes.
QByteArray FocusSession::oversizeHead() const
{
    return packet(replyTo(ReqCameraStatus)).left(8) + QByteArray("\x7F\xFF\xFF\xF0", 4);
}

// One call may bring part of a request or several at once. The loop handles the complete ones in
// order and leaves an unfinished rest in the inbox until more bytes arrive.
void FocusSession::receive(const QByteArray& bytes)
{
    m_inbox.append(bytes);
    while (m_inbox.size() >= kHeadBytes) {
        const Head head = parseHead(m_inbox.constData());
        const quint32 limit = head.code == ReqUpgrade ? kMaxFirmware : kMaxFocusRequest;
        // Checked on the head alone, before waiting for the payload, so that a foreign or
        // oversized request ends the connection at once instead of filling the inbox.
        if ((head.code >> 24) != 0x0A || head.size > limit)
            return close(QStringLiteral("not a Focus request"));
        if (m_inbox.size() < kHeadBytes + qsizetype(head.size))
            return;
        const QByteArray payload = m_inbox.mid(kHeadBytes, head.size);
        // Removed before handling, so the inbox already begins at the next head whatever the
        // handler does.
        m_inbox.remove(0, kHeadBytes + head.size);
        handle(head, payload);
        // A request may have closed or stalled the session. Requests still in the inbox then stay
        // there; after a stall the next call of receive looks at them again.
        if (stalled() || !connected())
            return;
    }
}

// Creates the player at the first call, so a purely live connection has none. The callbacks hold
// this session's pointer, so the player must not outlive the session.
FocusPlayback& FocusSession::playback()
{
    if (!m_playback) {
        const CameraBank::Options& o = bank().options();
        FocusPlayback::Media media {o.width, o.height, o.fps, o.kbitPerSecond};
        m_playback = std::make_unique<FocusPlayback>(
            m_profile, m_recording, media,
            [this](const QByteArray& bytes) {
                // An empty array sends nothing and only asks how much the link still holds, which
                // lets the player measure the backlog before it makes more media.
                if (!bytes.isEmpty())
                    write(bytes);
                return backlog();
            },
            [this](const QString& text) { log(text); });
        m_playback->dump = [this](int channel, bool audio, const QByteArray& media) {
            const QString kind = audio ? (m_profile.audio == FocusProfile::Audio::ImaAdpcm ? "ima" : "ulaw") : "h264";
            if (QFile* file = dumpFile(channel, QStringLiteral("playback.") + kind))
                file->write(media);
        };
    }
    return *m_playback;
}

// The two tests at the top set the order of a connection: the upgrade test comes first and so
// blocks even a new login, then everything but a login needs one accepted before.
void FocusSession::handle(const Head& head, const QByteArray& payload)
{
    if (m_upgrading)
        return log(QStringLiteral("request %1 during the upgrade ignored").arg(head.code, 8, 16, QLatin1Char('0')));
    if (head.code == ReqLogin)
        return handleLogin(payload);
    if (!m_loggedIn)
        return log(QStringLiteral("request %1 before login ignored").arg(head.code, 8, 16, QLatin1Char('0')));
    Reader r(payload);
    switch (head.code) {
    case ReqLoginNext:
        return write(packet(replyTo(ReqLoginNext)));
    case ReqDeviceText:
        // Marks the connection as one that wants events; sendEvents stays silent until this
        // request has come.
        m_live = true;
        return write(FocusReplies::deviceText(m_profile));
    case ReqDeviceInfo:
        return write(FocusReplies::deviceInformation(m_profile));
    case ReqCameraStatus:
        write(FocusReplies::cameraStatus(m_profile));
        // Gives the client the present motion and video-loss state at once, as statusChanged
        // reports only later changes.
        return sendEvents();
    case ReqKeepAlive:
        log(QStringLiteral("keep-alive"));
        return write(packet(replyTo(ReqKeepAlive)));
    case ReqAlarmStatus:
        return write(FocusReplies::alarmStatus(m_profile.alarms, state().alarmMask()));
    case ReqAlarmSwitch: {
        const quint32 output = r.u8(), on = r.u8();
        log(QStringLiteral("alarm output %1 %2").arg(output).arg(on ? "on" : "off"));
        state().setAlarm(int(output), on != 0);
        return write(packet(replyTo(ReqAlarmSwitch)));
    }
    case ReqPtz:
    case ReqPtzPresetSet:
    case ReqPtzPresetGo:
    case ReqPtzAux:
        log(QStringLiteral("PTZ %1: %2").arg(head.code, 8, 16, QLatin1Char('0')).arg(QString::fromLatin1(payload.toHex(' '))));
        return write(packet(replyTo(head.code)));
    case ReqTalk: {
        const bool open = r.u8() == 1;
        log(QStringLiteral("talk-back %1%2").arg(open ? "open" : "close")
                .arg(m_profile.twoWayAvailable ? QString() : QStringLiteral(": not available")));
        // The format the recorder takes: IMA ADPCM, one channel, 16 bits, 8000 Hz.
        const QByteArray format = Writer().u8(6).u8(1).u8(16).u32(8000).bytes();
        // The format is sent in both cases; the return code alone, 0 when talk-back is not
        // available, tells the client the outcome.
        return write(packet(replyTo(ReqTalk), format, m_profile.twoWayAvailable ? kOk : 0));
    }
    case ReqTalkData:
        // Talk-back blocks get no reply, and only the length stated in the request is logged.
        return log(QStringLiteral("talk-back block of %1 bytes").arg(r.u32()));
    case ReqChannelOpen:
        return handleChannelOpen(payload);
    case ReqChannelClose:
        return handleChannelClose(payload);
    case ReqLog:
        return handleLog(payload);
    case ReqUpgrade:
        return handleUpgrade(payload);
    default:
        // False means that the code is unknown, not that the request was refused; refusals are
        // answered inside handlePlayback.
        if (!handlePlayback(head, payload))
            log(QStringLiteral("request %1 not simulated").arg(head.code, 8, 16, QLatin1Char('0')));
        else
            keepWhenSilent(); // a playback connection has no keep-alive
    }
}

// A refused login is answered and the connection stays open, so the client can try again. A
// session that was already logged in keeps that state when a later attempt fails.
void FocusSession::handleLogin(const QByteArray& payload)
{
    Reader r(payload);
    const QByteArray user = r.text();
    const QByteArray password = r.text();
    bool accepted = r.ok() && user == m_profile.user.toUtf8() && password == m_profile.password.toUtf8();
    // A session already counted may log in again even when the recorder is full: with maxClients 2
    // and two sessions in, a third is refused but either of the two passes.
    if (accepted && !m_loggedIn && state().loggedIn() >= m_profile.maxClients) {
        log(QStringLiteral("too many clients"));
        accepted = false;
    }
    log(QStringLiteral("login of \"%1\": %2").arg(QString::fromUtf8(user)).arg(accepted ? "accepted" : "refused"));
    write(FocusReplies::login(m_profile, accepted));
    if (!accepted)
        return;
    // Counted once a session however often it logs in, to match the single decrement in the
    // destructor.
    if (!m_loggedIn)
        state().addLoggedIn(1);
    m_loggedIn = true;
    startFaults();
}

void FocusSession::handleChannelOpen(const QByteArray& payload)
{
    Reader r(payload);
    r.skip(2);
    const quint32 selector = r.u8(), channel = r.u8(), date = r.u32(), time = r.u32();
    r.skip(1);
    const quint32 direction = r.u8();
    const quint32 code = replyTo(ReqChannelOpen);
    const bool playbackKind = selector == 1 || selector == 11;
    // The range test has to come first: it keeps the shifts below 16, and with them the later
    // index into m_liveFileStart.
    if (!r.ok() || channel >= quint32(std::min(m_profile.cameras, 16)) || (m_profile.refuseMask & (1u << channel))
        || (m_profile.protectedMask & (1u << channel))) {
        log(QStringLiteral("channel %1 open refused").arg(channel));
        return write(FocusReplies::channelReply(code, quint8(channel), kRefused));
    }
    if (playbackKind) {
        keepWhenSilent();
        const QDate day = dateOf(date);
        const QTime clock = timeOf(time);
        log(QStringLiteral("playback channel %1 open at %2 %3 (stream %4, direction mode %5)")
                .arg(channel).arg(day.toString(Qt::ISODate), clock.toString(Qt::ISODate)).arg(selector).arg(direction));
        // Validity is tested before localMs uses the values. A position at or after the present is
        // refused, while one before the first recording passes here and is left to the player.
        if (!day.isValid() || !clock.isValid() || localMs(date, time) >= m_recording.end())
            return write(FocusReplies::channelReply(code, quint8(channel), kRefused));
        // The reply goes first; the channel's file properties and media follow it.
        write(FocusReplies::channelReply(code, quint8(channel)));
        playback().open(int(channel), localMs(date, time), int(direction));
        return;
    }
    log(QStringLiteral("live channel %1 open (stream selector %2)").arg(channel).arg(selector));
    write(FocusReplies::channelReply(code, quint8(channel)));
    // A time stamp counts up from the file's start and cannot go below it: the file starts at a whole second no
    // later than the oldest picture or sound block the cameras will still hand over.
    const qint64 oldest = std::min(QDateTime::currentMSecsSinceEpoch(), bank().nextUnitMs());
    // Cutting to the whole second rounds down: an oldest unit at 10730 ms gives a file start of
    // 10000 ms, and that unit carries the stamp 730. A start later than the unit would make the
    // difference negative, which wraps to a huge number in the unsigned 32-bit stamp.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(oldest / 1000);
    m_liveFileStart[channel] = start.toMSecsSinceEpoch();
    FocusWire::StreamProperties p;
    p.fileStart = start;
    p.fileName = "LIVE";
    p.width = quint16(bank().options().width);
    p.height = quint16(bank().options().height);
    // A channel beyond the audio channels keeps the default of the properties and is not added to
    // the audio mask below.
    if (int(channel) < m_profile.audioChannels)
        p.audioGuid = m_profile.audio == FocusProfile::Audio::ImaAdpcm ? imaAdpcmGuid() : muLawGuid();
    write(properties(quint8(channel), p));
    const quint32 bit = 1u << channel;
    // Comes last, because onVideo and onAudio need the file start stored above and the client
    // needs the properties before the first unit. The new bit is added to the old masks, so
    // channels already open go on.
    watch(videoMask() | bit, int(channel) < m_profile.audioChannels ? audioMask() | bit : audioMask());
}

// One request ends whichever kind the channel has, live or recorded, and is answered even for a
// channel number out of range.
void FocusSession::handleChannelClose(const QByteArray& payload)
{
    const quint32 channel = Reader(payload).u8();
    log(QStringLiteral("channel %1 close").arg(channel));
    if (channel < 16) {
        watch(videoMask() & ~(1u << channel), audioMask() & ~(1u << channel));
        // Uses the member and not playback(), which would create a player just to close a channel
        // in it.
        if (m_playback)
            m_playback->close(int(channel));
    }
    write(FocusReplies::channelReply(replyTo(ReqChannelClose), quint8(channel)));
}

// Returns whether the code belongs to playback and record search. True therefore also covers
// requests answered with kRefused.
bool FocusSession::handlePlayback(const Head& head, const QByteArray& payload)
{
    Reader r(payload);
    switch (head.code) {
    case ReqFirstDate:
        write(FocusReplies::firstDate(m_recording));
        return true;
    case ReqMonthDays:
        write(FocusReplies::monthDays(m_recording, r.u32()));
        return true;
    case ReqMinutes: {
        const quint32 date = r.u32(), mask = r.u32();
        log(QStringLiteral("record minutes of %1 for channels %2").arg(date).arg(mask, 0, 16));
        write(FocusReplies::minutes(m_recording, date, mask, m_profile.cameras));
        return true;
    }
    case ReqPlay:
    case ReqFastPlay: {
        const quint32 channel = r.u8(), offset = r.u32(), direction = r.u8();
        // The fast-play request carries return code 0; backward play the same code with 1.
        const bool fast = head.code == ReqFastPlay && head.returnCode == 0;
        const bool forward = direction != 0;
        // Fast play sends the fast stream (key frames a recorded second apart); play, also backward, every frame.
        const bool keyOnly = fast;
        log(QStringLiteral("playback channel %1 %2 %3 from %4 ms").arg(channel).arg(fast ? "fast play" : "play")
                .arg(forward ? "forward" : "backward").arg(offset));
        // Runs before the reply is built, since its result picks the return code.
        const bool ok = playback().play(int(channel), offset, forward, keyOnly, fast);
        write(packet(replyTo(head.code), Writer().u8(channel).u32(offset).bytes(), ok ? kOk : kRefused));
        return true;
    }
    case ReqGoTo: {
        const quint32 channel = r.u8(), date = r.u32(), time = r.u32();
        // The tests run from left to right, so the player is not moved for an invalid date or
        // time.
        const bool ok = dateOf(date).isValid() && timeOf(time).isValid() && playback().goTo(int(channel), localMs(date, time));
        log(QStringLiteral("playback channel %1 go to %2 %3%4").arg(channel).arg(date).arg(time).arg(ok ? "" : ": refused"));
        // The offset is read after the move, so that the reply names the place in the file the
        // channel is in now.
        write(packet(replyTo(ReqGoTo), Writer().u8(channel).u32(playback().offsetOf(int(channel))).bytes(), ok ? kOk : kRefused));
        return true;
    }
    case ReqPauseResume: {
        const quint32 channel = r.u8(), resume = r.u8();
        log(QStringLiteral("playback channel %1 %2").arg(channel).arg(resume ? "resume" : "pause"));
        playback().setRunning(int(channel), resume != 0);
        write(packet(replyTo(ReqPauseResume)));
        return true;
    }
    case ReqNextFile: {
        const quint32 channel = r.u8();
        log(QStringLiteral("playback channel %1 next file").arg(channel));
        // The range test guards the shift, as the channel byte can be up to 255.
        if (channel < 16 && (m_profile.silentNextFileMask & (1u << channel))) {
            // Accepted, and then nothing: a recorder whose next file cannot be read.
            log(QStringLiteral("playback channel %1: next file accepted, none follows").arg(channel));
            write(packet(replyTo(ReqNextFile), {}, kOk));
            return true;
        }
        const bool ok = playback().nextFile(int(channel));
        write(packet(replyTo(ReqNextFile), {}, ok ? kOk : kRefused));
        return true;
    }
    default:
        return false;
    }
}

// Two failures differ in their return code: kNotSupported when the profile has no log, 0 when the
// request is malformed or has an unknown mode. Both replies are empty.
void FocusSession::handleLog(const QByteArray& payload)
{
    const quint32 code = replyTo(ReqLog);
    if (!m_profile.logSupported) {
        log(QStringLiteral("device log not supported"));
        return write(packet(code, {}, kNotSupported));
    }
    Reader r(payload);
    const quint64 after = r.u64();
    const quint32 mode = r.u32();
    const quint64 from = r.u64(), to = r.u64();
    const quint32 n = r.u32();
    QList<quint32> kinds;
    // At most 7 kinds are read, whatever count the client states, so a large n cannot lengthen the
    // loop.
    for (quint32 i = 0; i < std::min<quint32>(n, 7); ++i)
        kinds.append(r.u8() + 1); // bit k of the client's mask is kind k + 1
    if (!r.ok() || (mode != 1824 && mode != 1825))
        return write(packet(code, {}, 0));
    log(QStringLiteral("device log page after %1 (mode %2)").arg(after).arg(mode));
    // Mode 1824 starts from the beginning by passing 0, while 1825 continues after the entry the
    // client names.
    write(packet(code, m_log.page(mode == 1824 ? 0 : after, kinds, from, to, m_profile.logPageEntries)));
}

// Sends the bare four bytes without a packet head, unlike the other replies.
void FocusSession::sendWord(quint32 word)
{
    log(QStringLiteral("upgrade word %1").arg(word, 8, 16, QLatin1Char('0')));
    write(Writer().u32(word).bytes());
}

void FocusSession::handleUpgrade(const QByteArray& payload)
{
    Reader r(payload);
    const QByteArray name = r.text();
    const quint32 size = r.u32();
    // Offset of the firmware in the payload: the name with the 3 bytes around it, then the 4-byte
    // size. A name of 8 bytes puts it at 15, so a stated size of 100 needs a payload of exactly
    // 115 bytes.
    const qsizetype fileAt = 2 + name.size() + 1 + 4;
    // Set before the checks, so a malformed transfer also ends normal service: later requests are
    // ignored, events stop and live media is no longer sent.
    m_upgrading = true;
    watch(0, 0);
    // The minimum size also keeps the read of the family byte, the last but one of the file,
    // inside the payload.
    if (!r.ok() || payload.size() - fileAt != qsizetype(size) || size < 5) {
        log(QStringLiteral("firmware transfer malformed"));
        return sendWord(0xF00C0003);
    }
    const quint8 family = quint8(payload[fileAt + size - 2]);
    log(QStringLiteral("firmware \"%1\" of %2 bytes, family byte %3")
            .arg(QString::fromLatin1(name)).arg(size).arg(family, 2, 16, QLatin1Char('0')));
    using U = FocusProfile::Upgrade;
    // The session is the timer's context object, so a step still waiting is dropped when the
    // session is destroyed.
    const auto later = [this](int ms, auto action) { QTimer::singleShot(ms, this, action); };
    switch (m_profile.upgrade) {
    case U::Success:
        // The first word goes out at once, the second after 300 ms and the close after 600 ms,
        // both counted from now.
        sendWord(1);
        later(300, [this] { sendWord(1); });
        later(600, [this] { close(QStringLiteral("restarting after the upgrade")); });
        return;
    // The error cases send one word and leave the connection open.
    case U::WriteError: return sendWord(0xF00C0001);
    case U::NotReady: return sendWord(0xF00C0002);
    case U::SizeError: return sendWord(0xF00C0003);
    case U::CrcError: return sendWord(0xF00C0004);
    case U::AlreadyDone: return sendWord(0xF00C0005);
    case U::CloseStage1:
        return close(QStringLiteral("closing in stage 1 of the upgrade"));
    case U::CloseStage2:
        // The client sees stage 1 succeed, and the close comes where the second word would have
        // been.
        sendWord(1);
        later(300, [this] { close(QStringLiteral("closing in stage 2 of the upgrade")); });
        return;
    }
}

// Runs on each status change and after a camera status reply, and sends the whole state, not just
// what changed.
void FocusSession::sendEvents()
{
    if (!m_loggedIn || !m_live || m_upgrading)
        return;
    write(FocusReplies::eventText(std::min(m_profile.cameras, 16), state().motionMask(), m_profile.videoLossMask));
}

// The bank's signal reaches every session, so each picks out its own channels here. The test of
// the channel number stands before takeVideo and guards the array index below.
void FocusSession::onVideo(int channel, const QByteArray& data, bool key, qint64 ms)
{
    if (!m_loggedIn || m_upgrading || channel >= 16 || !takeVideo(channel, key))
        return;
    write(mediaUnit(quint8(channel), kVideoStream, key, quint32(ms - m_liveFileStart[std::size_t(channel)]), data));
    if (QFile* file = dumpFile(channel, QStringLiteral("h264")))
        file->write(data);
}

void FocusSession::onAudio(int channel, const QByteArray& data, qint64 ms)
{
    if (!m_loggedIn || m_upgrading || stalled() || channel >= 16 || !(audioMask() & (1u << channel)))
        return;
    // Each channel has its own coder, because IMA ADPCM carries its predictor from block to block;
    // sharing one between channels would garble both. The coded bytes serve the link and the dump,
    // so the coder advances once a block.
    const QByteArray coded = FocusPlayback::encodeAudio(m_profile, m_liveIma[std::size_t(channel)], data);
    write(mediaUnit(quint8(channel), kAudioStream, false, quint32(ms - m_liveFileStart[std::size_t(channel)]), coded));
    if (QFile* file = dumpFile(channel, m_profile.audio == FocusProfile::Audio::ImaAdpcm ? "ima" : "ulaw"))
        file->write(coded);
}
