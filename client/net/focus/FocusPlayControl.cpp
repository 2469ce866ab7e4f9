/*
 * Keeps the playback state of a recorder connection and returns the packets to send; it sends
 * nothing itself. transport() turns a user's action into commands, and streamControl() or
 * playAll() turns those into packets for the channels. The requested state and speed are kept
 * apart from the current ones, and for play commands the replies handled by onPlay() and
 * onFastPlay() make them current. The bit masks for recorded, open and playing channels decide
 * which channels a command reaches.
 */
#include "client/net/focus/FocusPlayControl.h"

#include "client/net/NetLog.h"
#include "client/net/TimeStruct.h"
#include "client/net/focus/FocusPacket.h"

#include <QDateTime>
#include <QDebug>

namespace {

constexpr quint32 kOpen = 0x0A000002, kClose = 0x0A090000, kPlay = 0x0A060007, kFastOrBack = 0x0A060005,
                  kPause = 0x0A020008;

// Writes the high byte first. The packet must already have four bytes at the offset.
void be32(QByteArray& b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * (3 - i)));
}

// Packs the date as decimal digits: 5 March 2024 becomes 20240305.
quint32 dateOf(const TIMESTRUCT& t) { return quint32(t.wYear) * 10000 + quint32(t.btMonth) * 100 + t.btDay; }
// Packs the time the same way: 14:05:09 becomes 140509.
quint32 timeOf(const TIMESTRUCT& t) { return quint32(t.btHour) * 10000 + quint32(t.btMinute) * 100 + t.btSecond; }

QByteArray pauseResume(int channel, bool resume)
{
    // Offsets in a packet count from its head, so the payload starts at byte 12.
    QByteArray p = FocusPacket::make(kPause, 2);
    p[12] = char(channel);
    p[13] = resume ? 1 : 0;
    return p;
}

}

void FocusPlayControl::setCameras(int cameras, quint32 cameraMask)
{
    // Camera numbers serve as shift counts and array indexes throughout, so the count must not
    // exceed kChannels.
    m_cameras = std::clamp(cameras, 0, kChannels);
    m_cameraMask = cameraMask;
}

void FocusPlayControl::reset()
{
    // The camera count and camera mask are left alone. Speed 7 is that of plain play; fast play
    // steps down from it to 2.
    m_state = m_requested = Idle;
    m_speed = m_requestedSpeed = 7;
    m_stream.fill(0);
    m_files.fill(File {});
    m_play = m_open = 0;
    m_position = m_refPosition = m_refClock = 0;
}

QByteArray FocusPlayControl::channelOpen(int channel, bool secondStream, const TIMESTRUCT& t, int directionMode)
{
    // The 14 payload bytes end at offset 25, which holds the direction. Bytes that aren't set here
    // stay zero from make().
    QByteArray p = FocusPacket::make(kOpen, 14);
    p[14] = char(secondStream ? 11 : 1);
    p[15] = char(channel);
    be32(p, 16, dateOf(t));
    be32(p, 20, timeOf(t));
    p[25] = char(directionMode);
    return p;
}

QByteArray FocusPlayControl::channelClose(int channel)
{
    QByteArray p = FocusPacket::make(kClose, 1);
    p[12] = char(channel);
    return p;
}

TIMESTRUCT FocusPlayControl::positionTime() const
{
    return ToTimeStruct(QDateTime::fromMSecsSinceEpoch(m_position));
}

// Gives the direction value of a channel open: 0 forward, 1 fast forward from speed 5 down, 3
// backward. When paused or stepping it is -1, and selectChannels() then opens nothing.
int FocusPlayControl::directionMode() const
{
    if (m_state == FastForward && m_speed <= 5)
        return 1;
    if (m_state == Forward || m_state == FastForward)
        return 0;
    if (m_state == FastBackward || m_state == Backward)
        return 3;
    return -1;
}

QList<QByteArray> FocusPlayControl::selectChannels(bool secondStream, quint32 bits)
{
    QList<QByteArray> out;
    if (secondStream != m_second) {
        for (int c = 0; c < m_cameras; ++c)
            if (m_open & (1u << c))
                out.append(channelClose(c));
        // Clearing the mask makes the loop below treat the channels as closed, so the wanted ones
        // are opened again on the other stream.
        m_open = 0;
    }
    const quint32 wanted = m_recorded & m_cameraMask & bits;
    const int mode = directionMode();
    for (int c = 0; c < m_cameras; ++c) {
        const quint32 bit = 1u << c;
        if (!(wanted & bit) && (m_open & bit))
            out.append(channelClose(c));
        else if ((wanted & bit) && !(m_open & bit) && mode >= 0)
            out.append(channelOpen(c, secondStream, positionTime(), mode));
    }
    // Kept even if nothing could be opened now, since playTime() opens the channels named here.
    m_play = wanted;
    m_second = secondStream;
    return out;
}

QList<QByteArray> FocusPlayControl::playTime(const TIMESTRUCT& t, qint64 nowMs)
{
    QList<QByteArray> out;
    for (int c = 0; c < m_cameras; ++c)
        if (m_open & (1u << c))
            out.append(channelClose(c));
    for (int c = 0; c < m_cameras; ++c) {
        const quint32 bit = 1u << c;
        if ((m_recorded & bit) && (m_play & bit)) {
            out.append(channelOpen(c, m_second, t, 0));
            // Marked open before the reply comes; onOpen() takes the mark away if the recorder
            // refuses.
            m_open |= bit;
        } else {
            m_open &= ~bit;
        }
    }
    // Stepping holds the pictures as a pause does: a new position plays on from there.
    if (m_state == Paused || m_state == StepForward || m_state == StepBackward) {
        m_state = m_requested = Forward;
        m_speed = m_requestedSpeed = 7;
    }
    // Has to follow the step above, which may change the requested direction. Playing backward
    // starts from the end of the minute: 14:05 becomes 14:05:59.
    const int second = (m_requested == Forward || m_requested == FastForward) ? 0 : 59;
    const QDateTime at(QDate(t.wYear, t.btMonth, t.btDay), QTime(t.btHour, t.btMinute, second));
    m_position = m_refPosition = at.isValid() ? at.toMSecsSinceEpoch() : 0;
    m_refClock = nowMs;
    return out;
}

QList<QByteArray> FocusPlayControl::startBackup(const TIMESTRUCT& from, quint32 bits, qint64 nowMs)
{
    // Must be set before playTime(), which opens only channels in this mask. The backup state is
    // set after it, because playTime() turns a paused state into Forward.
    m_play = bits;
    const QList<QByteArray> out = playTime(from, nowMs);
    m_state = m_requested = Backup;
    return out;
}

FocusPlayControl::Transport FocusPlayControl::transport(int code)
{
    ++m_commandCounter;
    Transport t;
    // The cases test the state and speed as they were on entry, even after changing the members.
    const int s = m_state, v = m_speed;
    // Channel -1 stands for all open channels and is expanded in streamControl().
    const auto all = [&](int command, int direction) { t.commands.append({-1, command, direction}); };
    switch (code) {
    case Paused:
        // The range test depends on the order of the state values: those from FastBackward to
        // FastForward count as playing.
        if (s >= FastBackward && s <= FastForward)
            for (int c = 0; c < m_cameras; ++c)
                t.commands.append({c, PauseChannel, 0});
        m_requested = m_state = Paused;
        break;
    case StepBackward:
    case StepForward: {
        const bool forward = code == StepForward;
        const int playing = forward ? Forward : Backward;
        // No command is needed when already stepping this way, or when playing this way below
        // speed 7. The video side is told in either case.
        if (!(s == code || (s == playing && v < 7))) {
            all(Play, forward ? 1 : 0);
            m_requested = m_state = code;
            m_requestedSpeed = 7;
        }
        t.notifyVideo = true;
        break;
    }
    case Backward:
    case Forward:
        if (s == code && v == 7)
            break;
        all(Play, code == Forward ? 1 : 0);
        // Only the request changes here; the state and speed follow when the reply arrives.
        m_requestedSpeed = 7;
        m_requested = code;
        break;
    case FastForward:
        // From plain play the first press only lowers the speed to 6. The second sends the fast
        // play command and requests 5, and later presses go down to 2 without a command.
        if (s == Forward && v == 7) {
            m_speed = m_requestedSpeed = 6;
        } else if (s == FastForward) {
            if (v > 2)
                m_speed = m_requestedSpeed = v - 1;
        } else if (s == Forward && v < 7) {
            all(FastPlay, 1);
            m_requested = FastForward;
            m_requestedSpeed = m_requestedSpeed == 7 ? 6 : v - 1;
        }
        break;
    case FastBackward:
        // Changes only the speed and sends nothing.
        if (s == FastBackward || s == Backward) {
            if (v == 7)
                m_speed = m_requestedSpeed = 6;
            else if (v > 2)
                m_speed = m_requestedSpeed = v - 1;
        }
        break;
    default:
        break;
    }
    return t;
}

// Checks that the channel is valid and has recordings. One that is open without recordings gets a
// close packet; its open bit stays until onClose() sees the reply.
bool FocusPlayControl::gated(int channel, QList<QByteArray>* out) const
{
    if (channel < 0 || channel >= kChannels)
        return false;
    if (m_recorded & (1u << channel))
        return true;
    if (m_open & (1u << channel))
        out->append(channelClose(channel));
    return false;
}

QList<QByteArray> FocusPlayControl::playOne(int channel, int direction, bool fast)
{
    return play(channel, direction, fast, m_position, nullptr);
}

QList<QByteArray> FocusPlayControl::playFrom(int channel, int direction, bool fast, qint64 atMs)
{
    return play(channel, direction, fast, atMs, nullptr);
}

QList<QByteArray> FocusPlayControl::play(int channel, int direction, bool fast, qint64 atMs, bool* reopen)
{
    QList<QByteArray> out;
    if (!gated(channel, &out))
        return out;
    // 15 marks a resumed stream and 1 a paused one. After a reset the value is 0, so the first
    // play sends a resume as well.
    if (m_stream[size_t(channel)] != 15) {
        out.append(pauseResume(channel, true));
        m_stream[size_t(channel)] = 15;
    }
    if (!(m_open & (1u << channel)))
        return out;
    const File& f = m_files[size_t(channel)];
    // A time given for the channel is its picture shown, which may be the first of its file.
    const bool inside = reopen ? f.start <= atMs && atMs < f.end : f.start < atMs && atMs < f.end;
    if (reopen && !inside && atMs > 0) {
        // The recorder has gone on to another file than the one that holds the time, and a play's position counts
        // in the current file only: the channel starts again in the file that holds it.
        out.append(channelClose(channel));
        // The direction values are those of directionMode(): 3 backward, 1 fast, 0 forward.
        out.append(channelOpen(channel, m_second, ToTimeStruct(QDateTime::fromMSecsSinceEpoch(atMs)),
                               direction == 0 ? 3 : fast ? 1 : 0));
        *reopen = true;
        return out;
    }
    // The position is an offset into the file: a start of 10000 and a time of 12500 give 2500. A
    // time outside the file plays forward from its beginning or backward from its end.
    quint32 position = 0;
    if (inside)
        position = quint32(atMs - f.start);
    else if (direction <= 0)
        position = f.length;
    // Backward play shares its packet code with fast play even at plain speed; the return code
    // word, 0 for fast and 1 otherwise, tells them apart.
    QByteArray p = FocusPacket::make(fast || direction == 0 ? kFastOrBack : kPlay, 6, fast ? 0 : 1);
    p[12] = char(channel);
    be32(p, 13, position);
    p[17] = char(direction);
    out.append(p);
    return out;
}

void FocusPlayControl::resumeAll(QList<QByteArray>* out, qint64 nowMs)
{
    // Streams already at 15 are skipped before gated() is asked. Marking the others 15 keeps
    // play() from sending a second resume.
    for (int ch = 0; ch < m_cameras; ++ch)
        if (m_stream[size_t(ch)] != 15 && gated(ch, out)) {
            out->append(pauseResume(ch, true));
            m_stream[size_t(ch)] = 15;
        }
    m_refPosition = m_position;
    m_refClock = nowMs;
}

QList<QByteArray> FocusPlayControl::playAll(const Command& c, const std::array<qint64, kChannels>& from, qint64 nowMs,
                                            quint32* reopened)
{
    QList<QByteArray> out;
    resumeAll(&out, nowMs);
    for (int ch = 0; ch < m_cameras; ++ch) {
        if (!(m_open & (1u << ch)))
            continue;
        // A negative entry means that the channel has no time of its own, so the common position
        // is used.
        const qint64 at = from[size_t(ch)] >= 0 ? from[size_t(ch)] : m_position;
        bool again = false;
        out += play(ch, c.direction, c.command == FastPlay, at, &again);
        // Bits are only added, so the caller must start with a cleared mask.
        if (again && reopened)
            *reopened |= 1u << ch;
    }
    return out;
}

QList<QByteArray> FocusPlayControl::streamControl(const Command& c, qint64 nowMs)
{
    QList<QByteArray> out;
    // Other commands with channel -1 are turned away by gated() below and give no packets.
    if (c.channel < 0 && (c.command == Play || c.command == FastPlay)) {
        resumeAll(&out, nowMs);
        for (int ch = 0; ch < m_cameras; ++ch)
            if (m_open & (1u << ch))
                out += playOne(ch, c.direction, c.command == FastPlay);
        return out;
    }
    // The range check inside gated() must come before the array access that follows.
    if (!gated(c.channel, &out))
        return out;
    int& stream = m_stream[size_t(c.channel)];
    switch (c.command) {
    case PauseChannel:
        if (stream != 1) {
            out.append(pauseResume(c.channel, false));
            stream = 1;
        }
        break;
    case ResumeChannel:
        if (stream != 15) {
            out.append(pauseResume(c.channel, true));
            stream = 15;
        }
        break;
    case Play:
    case FastPlay:
        out += playOne(c.channel, c.direction, c.command == FastPlay);
        break;
    case NextFile: {
        QByteArray p = FocusPacket::make(0x0A060008, 1);
        p[12] = char(c.channel);
        out.append(p);
        break;
    }
    default:
        break;
    }
    return out;
}

QList<QByteArray> FocusPlayControl::onOpen(quint32 returnCode, int channel, QList<Command>* resume)
{
    QList<QByteArray> out;
    if (channel < 0 || channel >= kChannels)
        return out;
    const quint32 bit = 1u << channel;
    if (returnCode != FocusPacket::kSuccess) {
        qCDebug(lcNet) << "===== Received Channel Open Error " << channel;
        out.append(channelClose(channel));
        m_videoLoss |= bit;
        m_open &= ~bit; // never plays, and a backup must not wait for it
        return out;
    }
    m_videoLoss &= ~bit;
    m_open |= bit;
    // A channel paused before it was opened again still has its stream marked paused. The resume
    // goes back as a command, so that streamControl() sends the packet and updates the mark.
    if (m_stream[size_t(channel)] == 1)
        resume->append({channel, ResumeChannel, 0});
    return out;
}

void FocusPlayControl::onClose(quint32 returnCode, int channel)
{
    // A failed close leaves the channel marked as open.
    if (returnCode != FocusPacket::kSuccess) {
        qCDebug(lcNet) << "===== Received Channel Close Error ";
        return;
    }
    if (channel >= 0 && channel < kChannels)
        m_open &= ~(1u << channel);
}

void FocusPlayControl::onPlay(quint32 returnCode)
{
    if (returnCode != FocusPacket::kSuccess)
        return;
    // If a pause was requested in the meantime, the late reply doesn't set the state back to
    // playing.
    if (m_requested == StepBackward || m_requested == Backward || m_requested == Forward || m_requested == StepForward)
        m_state = m_requested;
    m_speed = m_requestedSpeed;
}

void FocusPlayControl::onFastPlay(quint32 returnCode)
{
    if (returnCode != FocusPacket::kSuccess)
        return;
    switch (m_requested) {
    case StepForward: m_state = StepForward; break;
    case StepBackward: m_state = StepBackward; break;
    case Forward: case FastForward: m_state = FastForward; break;
    // This reply also answers backward play at plain speed, so the requested speed decides which
    // state it becomes.
    case FastBackward: case Backward: m_state = m_requestedSpeed == 7 ? Backward : FastBackward; break;
    default: return;
    }
    m_speed = m_requestedSpeed;
}

void FocusPlayControl::setFile(int channel, qint64 startMs, qint64 endMs, quint32 lengthMs)
{
    if (channel >= 0 && channel < kChannels)
        m_files[size_t(channel)] = {startMs, endMs, lengthMs};
}

std::optional<FocusPlayControl::Command> FocusPlayControl::directionCommand(int channel) const
{
    // The channel must be in range, since it is used as a shift count unchecked. A backup, a
    // closed channel, a pause or a step has no direction to repeat.
    if (m_state == Backup || !(m_open & (1u << channel)))
        return std::nullopt;
    switch (m_state) {
    case FastBackward: return Command {channel, FastPlay, 0};
    case Backward: return Command {channel, Play, 0};
    case Forward: return Command {channel, Play, 1};
    case FastForward: return Command {channel, FastPlay, 1};
    default: return std::nullopt;
    }
}
