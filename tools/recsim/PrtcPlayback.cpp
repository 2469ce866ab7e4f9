/*
 * Plays back a simulated recording by drawing and encoding test pictures on demand. Control
 * commands only change state, apart from steps, which send at once; a timer then drives normal
 * play, key-frame play or backup, and all of them send through sendAt. They share m_nextMs, the
 * next recorded instant to send. Outside backup, pacing compares it with m_anchorMs and
 * m_wallAnchor, a pair that must be reset together. Backup is paced by the unsent backlog instead.
 */
#include "tools/recsim/PrtcPlayback.h"

#include "tools/recsim/FrameGrid.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace {

enum Reply : quint16 { PlayVideo = 15, PlayAudio = 16 };
enum Sub : quint8 { Pause = 0, Play = 1, Direction = 2, Speed = 3, Video = 4, Audio = 5, GoTo = 6, BackupMode = 7,
                    StepAhead = 8, StepBack = 9 };
constexpr qint64 kBacklogLimit = 512 * 1024;
// Checked between instants, so a single slow sendAt can still overrun it.
constexpr qint64 kBackupTickMs = 20;

}

PrtcPlayback::PrtcPlayback(const Options& options, Writer write, Logger log, QObject* parent)
    : QObject(parent), m_options(options), m_write(std::move(write)), m_log(std::move(log))
{
    // The channel count bounds the index into m_channels and the mask shifts, and fps is a divisor
    // in sendAt, so neither may be zero or out of range.
    m_options.channels = std::clamp(m_options.channels, 1, 16);
    m_options.fps = std::clamp(m_options.fps, 1, 60);
    connect(&m_timer, &QTimer::timeout, this, &PrtcPlayback::tick);
    m_clock.start();
}

PrtcPlayback::~PrtcPlayback() = default;

qint64 PrtcPlayback::nextFrame(qint64 ms) const
{
    return FrameGrid::next(ms, m_options.fps);
}

qint64 PrtcPlayback::previousFrame(qint64 ms) const
{
    return FrameGrid::previous(ms, m_options.fps);
}

quint32 PrtcPlayback::nowSecond()
{
    return quint32(QDateTime::currentSecsSinceEpoch());
}

// The upper limit is the present, so an instant refused now can be accepted later. A start of zero
// or less means nothing is recorded.
bool PrtcPlayback::recorded(qint64 ms) const
{
    return m_options.recordedFromMs > 0 && ms >= m_options.recordedFromMs
        && ms < QDateTime::currentMSecsSinceEpoch();
}

quint32 PrtcPlayback::dayMask(int year, int month) const
{
    quint32 mask = 0;
    const QDate first(year, month, 1);
    if (!first.isValid() || m_options.recordedFromMs <= 0)
        return 0;
    for (int d = 0; d < first.daysInMonth(); ++d) {
        const qint64 dayStart = QDateTime(first.addDays(d), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
        const qint64 dayEnd = dayStart + 86400000;
        // A day counts if any part of it overlaps the recording. Recorded from noon on the 3rd and
        // asked on the 5th, bits 2 to 4 are set, giving 0x1C.
        if (dayEnd > m_options.recordedFromMs && dayStart < QDateTime::currentMSecsSinceEpoch())
            mask |= 1u << d;
    }
    return mask;
}

QByteArray PrtcPlayback::dayMap(const QDate& day) const
{
    // One byte per minute and channel, with 32 channel slots per minute and so 1920 bytes per
    // hour. Channel 2 at 01:30 is at 1920 + 960 + 2 = 2882 and holds 0x5 if recorded.
    QByteArray map(24 * 60 * 32, '\0');
    const qint64 dayStart = QDateTime(day, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            const qint64 at = dayStart + (hour * 60 + minute) * 60000LL;
            // Testing both ends lets partly recorded minutes count: the one where recording began
            // passes by its last millisecond, the current one by its first.
            if (!recorded(at) && !recorded(at + 59999))
                continue;
            quint8 kinds = 0x1;
            if (minute < 10)
                kinds |= 0x2;
            if (minute == 30)
                kinds |= 0x4;
            for (int c = 0; c < m_options.channels; ++c)
                map[hour * 1920 + minute * 32 + c] = char(kinds);
        }
    }
    return map;
}

void PrtcPlayback::control(quint8 subCode, quint32 value, quint8 seq)
{
    // Stored before the switch, so even an unknown sub-code changes the sequence number that later
    // heads carry.
    m_seq = seq;
    switch (subCode) {
    case Pause:
        m_running = false;
        break;
    case Play:
        m_running = true;
        // Without a new anchor, the time spent paused would count as due and be sent in one burst.
        m_anchorMs = m_nextMs;
        m_wallAnchor = m_clock.elapsed();
        break;
    case Direction:
        m_backward = value != 0;
        for (Channel& c : m_channels)
            c.keyWanted = true;
        break;
    case Speed:
        m_speed = int(std::min<quint32>(value, 3));
        // The new rate must apply only from here on. Against the old anchor, ten seconds of normal
        // play followed by speed 3 would make 80 recorded seconds due at once.
        m_anchorMs = m_nextMs;
        m_wallAnchor = m_clock.elapsed();
        break;
    case Video:
        m_videoMask = value;
        break;
    case Audio:
        m_audioMask = value;
        break;
    case GoTo:
        // Pictures lie on a grid of whole frame intervals, so a range holds a countable number of them.
        m_nextMs = qint64(value) * 1000;
        // Forgets the picture shown before the jump, so that a following step starts from the new
        // position.
        m_lastSentMs = 0;
        m_anchorMs = m_nextMs;
        m_wallAnchor = m_clock.elapsed();
        for (Channel& c : m_channels)
            c.keyWanted = true;
        break;
    case BackupMode:
        m_backup = true;
        m_running = true;
        m_backlog = 0;
        // The range starts at the current position, so GoTo has to come before BackupMode. No Play
        // is needed, and tick ignores speed and direction while the backup runs.
        m_backupFromMs = m_nextMs;
        break;
    case StepAhead:
    case StepBack: {
        // A step goes from the picture sent last, which the client shows, not from where play would go on: after
        // fast play that lies a recorded second ahead, after normal play one picture ahead.
        m_running = false;
        const qint64 from = m_lastSentMs > 0 ? m_lastSentMs : m_nextMs;
        const qint64 at = subCode == StepAhead ? nextFrame(from) : previousFrame(from);
        for (Channel& c : m_channels)
            c.keyWanted = true;
        // The position moves only if the step was sent, so stepping past either end of the
        // recording leaves it alone. After a step in either direction, play resumes with the
        // picture following the one shown.
        if (sendAt(at, true))
            m_nextMs = nextFrame(at);
        break;
    }
    default:
        m_log(QStringLiteral("play sub-code %1 not simulated").arg(subCode));
        return;
    }
    m_log(QStringLiteral("play sub-code %1 value %2 sequence %3").arg(subCode).arg(value).arg(seq));
    // The timer keeps running through a pause, when tick returns at once; stopBackup stops it, and
    // the next accepted command starts it again.
    if (!m_timer.isActive())
        m_timer.start(5);
}

void PrtcPlayback::tick()
{
    if (!m_running)
        return;
    if (m_backup)
        return backupTick();
    const qint64 wall = m_clock.elapsed() - m_wallAnchor;
    if (!m_backward && m_speed == 0) {
        // Catches up on all pictures due since the last turn. With pictures 40 ms apart and 100 ms
        // elapsed from anchor 0, it sends 0, 40 and 80 and leaves 120 as next. A failed send
        // leaves the position, so the same instant is tried again on the next tick.
        while (m_nextMs <= m_anchorMs + wall && recorded(m_nextMs)) {
            if (!sendAt(m_nextMs, false))
                return;
            m_nextMs = nextFrame(m_nextMs);
        }
        return;
    }
    // Key frames only, one per recorded second.
    const qint64 perSecond = m_speed == 0 ? 1 : (qint64(1) << m_speed);
    // Speeds 1 to 3 cover 2, 4 and 8 recorded seconds per real second; backward play at speed 0
    // covers one. At speed 2, 1500 ms make 6 seconds due.
    const qint64 due = wall * perSecond / 1000;
    const qint64 sent = (m_backward ? m_anchorMs - m_nextMs : m_nextMs - m_anchorMs) / 1000;
    if (sent <= due && recorded(m_nextMs)) {
        for (Channel& c : m_channels)
            c.keyWanted = true;
        // The position moves on even if sendAt refuses, as it does when rounding down to the whole
        // second lands before the first recording.
        sendAt(m_nextMs - m_nextMs % 1000, true);
        m_nextMs += m_backward ? -1000 : 1000;
    }
}

void PrtcPlayback::backupTick()
{
    // A recorder reading its disk skips what holds no recording, so a range before the first recording
    // goes on with the first one (and the client ends the backup at the end of its range).
    if (m_nextMs < m_options.recordedFromMs) {
        // m_backupFromMs stays at the requested start, so a configured cut is measured from there
        // and not from the first recording.
        m_nextMs = FrameGrid::atOrAfter(m_options.recordedFromMs, m_options.fps);
        for (Channel& c : m_channels)
            c.keyWanted = true;
    }
    // Bounded work per turn, so that the event loop keeps serving other connections.
    QElapsedTimer spent;
    spent.start();
    // A negative backlog means the link is gone. It can come from here or from a write inside the
    // loop, hence the check after the loop as well.
    m_backlog = pending ? pending() : 0;
    while (m_backlog >= 0 && m_backlog < kBacklogLimit && spent.elapsed() < kBackupTickMs) {
        if (m_options.backupCutMs > 0 && m_nextMs >= m_backupFromMs + m_options.backupCutMs) {
            m_log(QStringLiteral("backup cut after %1 ms of recording").arg(m_options.backupCutMs));
            return stopBackup(true);
        }
        // At the present the backup waits for what is recorded next.
        if (nextFrame(m_nextMs) > QDateTime::currentMSecsSinceEpoch() || !sendAt(m_nextMs, false))
            return;
        m_nextMs = nextFrame(m_nextMs);
    }
    if (m_backlog < 0)
        stopBackup(false); // the link is gone
}

void PrtcPlayback::stopBackup(bool close)
{
    m_timer.stop();
    m_running = false;
    m_backup = false;
    // The backup state is cleared first, so the callback finds playback already stopped.
    if (close && closeLink)
        closeLink();
}

// Sends one recorded instant on the selected channels, picture before sound. False means the
// instant is not recorded or a picture could not be encoded; with nothing selected it still
// returns true, so the position advances.
bool PrtcPlayback::sendAt(qint64 ms, bool keyOnly)
{
    if (!recorded(ms))
        return false;
    m_lastSentMs = ms;
    for (int index = 0; index < m_options.channels; ++index) {
        Channel& c = m_channels[std::size_t(index)];
        if (m_videoMask & (1u << index)) {
            if (!c.encoder) {
                c.encoder = std::make_unique<VideoEncoder>();
                c.picture = std::make_unique<TestPicture>(index, false);
                QString error;
                if (!c.encoder->open(m_options.width, m_options.height, m_options.fps, m_options.kbitPerSecond, &error)) {
                    m_log(QStringLiteral("cannot encode: %1").arg(error));
                    return false;
                }
            }
            VideoEncoder::Packet packet;
            c.picture->draw(c.encoder->picture(), ms, c.frameNumber++);
            // The count already includes this picture, so at 25 fps pictures 1, 26 and 51 are key
            // frames even when nobody asked for one.
            const bool forceKey = keyOnly || c.keyWanted || c.frameNumber % quint32(m_options.fps) == 1;
            if (!c.encoder->encode(forceKey, &packet))
                return false;
            // Cleared only after a successful encode, so a failed attempt does not lose the key
            // frame request.
            c.keyWanted = false;
            PrtcWire::Head head;
            head.type = PlayVideo;
            head.seq = m_seq;
            head.param = quint8(index);
            head.word12 = packet.key ? 0 : (1u << 16); // frame-type mark at offset 14
            head.word16 = quint32(ms / 1000);
            head.word20 = quint32(ms % 1000);
            // Width and height go low byte first: 704 becomes C0 02.
            head.media[0] = quint8(m_options.width);
            head.media[1] = quint8(m_options.width >> 8);
            head.media[2] = quint8(m_options.height);
            head.media[3] = quint8(m_options.height >> 8);
            head.media[4] = c.frameSeq++;
            m_backlog = m_write(head, packet.data);
            if (dump)
                dump(index, false, packet.data);
        }
        if ((m_audioMask & (1u << index)) && index < m_options.audioChannels) {
            // The block lasts until the next picture, so in normal play and backup the sound has
            // no gaps: 40 ms take 320 samples.
            const QByteArray block = c.tone.next(int(8 * (nextFrame(ms) - ms))); // 8 samples a millisecond
            PrtcWire::Head head;
            head.type = PlayAudio;
            head.seq = m_seq;
            head.param = quint8(index);
            head.word16 = quint32(ms / 1000);
            head.word20 = quint32(ms % 1000);
            m_backlog = m_write(head, block);
            if (dump)
                dump(index, true, block);
        }
    }
    return true;
}
