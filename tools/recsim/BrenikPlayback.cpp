/*
 * Answers queries about an imaginary recording and plays it back, drawing and encoding each
 * picture when it is due. The two query replies are computed from the options and the present time
 * alone. Playing is driven by state: control() sets the position, mode and clock anchors, and a 5
 * ms timer runs tick(), which compares the wall time since the anchor with the position m_nextMs
 * and calls sendAt() for what is due. In forward play the sound follows each picture. Whatever is
 * sent leaves through the writer given to the constructor.
 */
#include "tools/recsim/BrenikPlayback.h"

#include <QTimer>

#include "tools/recsim/BrenikVideo.h"
#include "tools/recsim/FrameGrid.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

#include <QDateTime>

namespace {

// Frame offset at which a reply's entries begin. Payload offsets are 12 lower, since the frame
// head is not part of the payload.
constexpr int kEntriesAt = 28;
constexpr int kMinutes = 1440;

// A field that does not fit completely in the frame reads as 0, so a short request gives a zero
// date, which callers find invalid, and no access past the end.
quint32 playbackLe32(const QByteArray& f, int at)
{
    return at + 4 <= f.size() ? WireReader(f.constData(), Endian::Little).u32(at) : 0;
}

quint8 playbackByteOf(const QByteArray& f, int at)
{
    return at < f.size() ? quint8(f[at]) : 0;
}

// Splits a decimal date: 20240315 gives 2024, 3 and 15. Zero gives an invalid date, which callers
// test with isValid().
QDate playbackDateOf(quint32 n)
{
    return QDate(int(n / 10000), int(n / 100 % 100), int(n % 100));
}

// The recorder's times are local wall-clock times, here and in playedHead(), so a commanded time
// comes back unchanged in the picture heads.
qint64 localMs(const QDate& d, int hour, int minute, int second)
{
    return QDateTime(d, QTime(hour, minute, second)).toMSecsSinceEpoch();
}

}

BrenikPlayback::BrenikPlayback(const Options& options, Writer write, Logger log, QObject* parent)
    : QObject(parent), m_options(options), m_sound(options.modelCode), m_write(std::move(write)), m_log(std::move(log))
{
    m_clock.start();
    connect(&m_timer, &QTimer::timeout, this, &BrenikPlayback::tick);
    m_timer.start(5);
}

BrenikPlayback::~BrenikPlayback() = default;

// The end of the recording is the present and moves on, so a position refused now can be accepted
// on a later tick.
bool BrenikPlayback::recorded(qint64 ms) const
{
    return m_options.recordedFromMs > 0 && ms >= m_options.recordedFromMs && ms <= QDateTime::currentMSecsSinceEpoch();
}

QByteArray BrenikPlayback::storageInfo() const
{
    // Each unit takes a 12-byte entry behind 16 fixed bytes, its first byte the unit number from
    // 1. Two units make 40 bytes, with entries at 16 and 28.
    QByteArray payload(16 + 12 * m_options.units, '\0');
    payload[21 - 12] = char(m_options.units);
    for (int u = 0; u < m_options.units; ++u)
        payload[16 + 12 * u] = char(u + 1);
    return BrenikWire::frame(BrenikWire::ResStorageInfoExt, payload);
}

// Byte 16 of the request chooses the form of the answer: 9 a list of days, 21 masks per minute, 18
// a block per hour for one channel. Another value gets the fixed part without entries.
QByteArray BrenikPlayback::infoFile(const QByteArray& request) const
{
    const quint8 sub = playbackByteOf(request, 16), unit = playbackByteOf(request, 17);
    const quint8 channel = playbackByteOf(request, 19);
    const QDate day = playbackDateOf(playbackLe32(request, 20));
    QByteArray payload(kEntriesAt - 12, '\0');
    payload[16 - 12] = char(sub);
    payload[17 - 12] = char(sub == 18 ? channel : unit);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A minute counts when part of it is recorded. With a start at 10:00:30, minute 10:00 counts
    // because it ends later, 9:59 does not, and the running minute counts from its first moment.
    const auto minuteRecorded = [&](int minute) {
        const qint64 start = localMs(day, minute / 60, minute % 60, 0);
        return m_options.recordedFromMs > 0 && start + 60000 > m_options.recordedFromMs && start <= now;
    };
    if (sub == 9) {
        // The first unit holds every day; the others only the newest one, which the client must list once.
        if (m_options.recordedFromMs > 0) {
            const QDate first = QDateTime::fromMSecsSinceEpoch(m_options.recordedFromMs).date();
            const QDate last = QDate::currentDate();
            for (QDate d = unit == 0 ? first : last; d <= last; d = d.addDays(1))
                payload += d.toString(QStringLiteral("yyyyMMdd")).toLatin1() + '\0';
        }
    } else if (sub == 21) {
        // Two tables of 1440 16-bit camera masks, one per minute: the first kind, then the second
        // kind 2880 bytes later. Minute 61 is at 122 and 3002. An invalid day leaves both zero.
        QByteArray masks(4 * kMinutes, '\0');
        // Four channels give 0x000F. The shift is done in 32 bits, so 16 channels still give
        // 0xFFFF.
        const quint16 all = quint16((1u << m_options.channels) - 1);
        WireWriter w(masks.data(), Endian::Little);
        for (int m = 0; m < kMinutes && day.isValid(); ++m) {
            if (!minuteRecorded(m))
                continue;
            w.u16(2 * m, all);
            if (m % 60 < 10)
                w.u16(2 * kMinutes + 2 * m, all);
        }
        payload += masks;
    } else if (sub == 18) {
        // Each hour has 64 minute bits per kind: the first kind fills bytes 24 to 215, the second
        // 224 to 415. An invalid day or unknown channel leaves them zero.
        QByteArray block(512, '\0');
        WireWriter w(block.data(), Endian::Little);
        w.u32(4, playbackLe32(request, 20));
        for (int h = 0; h < 24 && day.isValid() && channel < m_options.channels; ++h) {
            quint64 first = 0, second = 0;
            for (int m = 0; m < 60; ++m) {
                if (!minuteRecorded(h * 60 + m))
                    continue;
                // The one must be 64 bits wide, as minutes reach 59. Minute 40 ends up as bit 8 of
                // the high word, which is written after the low one.
                first |= quint64(1) << m;
                if (m < 10)
                    second |= quint64(1) << m;
            }
            w.u32(24 + 8 * h, quint32(first));
            w.u32(28 + 8 * h, quint32(first >> 32));
            w.u32(224 + 8 * h, quint32(second));
            w.u32(228 + 8 * h, quint32(second >> 32));
        }
        payload += block;
    }
    return BrenikWire::frame(BrenikWire::ResInfoFile, payload);
}

// Answers a command with its own bytes, then replaces the play state. Position, anchors and sound
// block are set before the mode is chosen, because the backward step corrects them afterwards.
void BrenikPlayback::control(const QByteArray& request)
{
    const quint8 control = playbackByteOf(request, 12);
    // playedHead() stamps this number into the pictures and sound sent from now on, which ties
    // them to this command.
    m_seq = playbackByteOf(request, 13);
    const quint16 command = quint16(playbackByteOf(request, 14) | playbackByteOf(request, 15) << 8);
    const quint8 option = playbackByteOf(request, 16);
    const quint8 audioEnable = playbackByteOf(request, 17);
    m_mask = quint16(playbackByteOf(request, 18) | playbackByteOf(request, 19) << 8);
    const QDate day = playbackDateOf(playbackLe32(request, 20));
    const quint32 time = playbackLe32(request, 24);
    const qint64 at = day.isValid() ? localMs(day, int(time / 10000), int(time / 100 % 100), int(time % 100)) : 0;
    // The echo confirms the command; a slow recorder sends it later (echoes keep their order).
    if (m_options.confirmDelayMs > 0)
        QTimer::singleShot(m_options.confirmDelayMs, this, [this, request] { m_write(request); });
    else
        m_write(request);
    m_log(QStringLiteral("play command %1 control %2 option %3 channels %4 at %5 (sequence %6)")
              .arg(command, 0, 16).arg(control).arg(option).arg(m_mask, 0, 16)
              .arg(QDateTime::fromMSecsSinceEpoch(at).toString(Qt::ISODate)).arg(m_seq));
    for (Channel& c : m_channels)
        c.keyWanted = true;
    // A command without a valid date leaves the position alone, so play goes on from where it
    // stood.
    if (at > 0)
        m_nextMs = at;
    // The request counts audio channels from 1 and uses 0 for none: 1 selects channel 0. A channel
    // beyond the configured ones means no sound.
    m_audioChannel = audioEnable > 0 && audioEnable - 1 < m_options.audioChannels ? audioEnable - 1 : -1;
    m_nextSoundBlock = m_sound.blockAt(m_nextMs);
    // The two anchors belong together: recording time m_anchorMs was reached at wall time
    // m_wallAnchor. Setting only one would make tick() jump or stall.
    m_anchorMs = m_nextMs;
    m_wallAnchor = m_clock.elapsed();
    m_held = false;
    m_stepKeys = false;
    m_backward = command == 0x0100 || command == 0x0400;
    if (control == 0 || command == 0x0002) {
        m_mode = Mode::Stopped;
    } else if (command == 0x0040) {
        // Stepping: every picture from the named second on, as in play but each a key picture (a client passes over
        // those up to the one it shows); it hands one on per step and holds the sending with the transmit count.
        m_mode = Mode::Forward;
        m_stepKeys = true;
    } else if (command == 0x0400) {
        // Stepping back: every picture, each a key picture, from the last one of the named second backward.
        m_mode = Mode::Backward;
        // A position 5300 ms into a minute is rounded to 6000, and the grid time before that is
        // the second's last picture. The anchor must move along, or tick() would find the pictures
        // between the old anchor and the new position overdue and send them in a burst.
        m_nextMs = FrameGrid::previous(m_nextMs - m_nextMs % 1000 + 1000, m_options.fps);
        m_anchorMs = m_nextMs;
    } else if (command == 0x0010 && option == 0) {
        m_mode = Mode::Forward;
    } else {
        m_mode = Mode::KeyFrames;
        m_perSecond = option == 4 ? 4 : option == 2 ? 2 : 1;
    }
}

void BrenikPlayback::xmitCount(quint32 count)
{
    m_log(QStringLiteral("transmit count %1").arg(count));
    const bool held = count == 0;
    // Only the change from held to running sets the anchors anew. Without that the held time would
    // count as elapsed and be caught up at once; doing it on each count would slow the play.
    if (m_held && !held) {
        m_anchorMs = m_nextMs;
        m_wallAnchor = m_clock.elapsed();
    }
    m_held = held;
}

void BrenikPlayback::tick()
{
    if (m_mode == Mode::Stopped || m_held)
        return;
    const qint64 wall = m_clock.elapsed() - m_wallAnchor;
    if (m_mode == Mode::Forward) {
        // Sends all that is due, so a late timer is made up for: after 250 ms at 10 fps, the
        // pictures at 0, 100 and 200. At the present the loop waits until recorded() accepts the
        // next one.
        while (m_nextMs <= m_anchorMs + wall && recorded(m_nextMs)) {
            // On failure the position stays, and the next tick tries the same picture again.
            if (!sendAt(m_nextMs, m_stepKeys))
                return;
            sendSoundUpTo(m_nextMs);
            m_nextMs = FrameGrid::next(m_nextMs, m_options.fps);
        }
        return;
    }
    if (m_mode == Mode::Backward) {
        while (m_anchorMs - m_nextMs <= wall && recorded(m_nextMs)) {
            for (Channel& c : m_channels)
                c.keyWanted = true;
            if (!sendAt(m_nextMs, true))
                return;
            m_nextMs = FrameGrid::previous(m_nextMs, m_options.fps);
        }
        return;
    }
    // Counts pictures, not time: at 2 per second, 1600 ms give 3 due. The first goes out at once,
    // as 0 sent is not above 0 due, and a tick sends one at most.
    const qint64 due = wall * m_perSecond / 1000;
    const qint64 sent = (m_backward ? m_anchorMs - m_nextMs : m_nextMs - m_anchorMs) / 1000;
    if (sent <= due && recorded(m_nextMs)) {
        for (Channel& c : m_channels)
            c.keyWanted = true;
        // The result is ignored, so a second that cannot be sent is passed over.
        sendAt(m_nextMs - m_nextMs % 1000, true);
        m_nextMs += m_backward ? -1000 : 1000;
    }
}

bool BrenikPlayback::sendAt(qint64 ms, bool keyOnly)
{
    if (!recorded(ms))
        return false;
    // m_channels has 16 places, so the channel option must not exceed 16; the session limits it
    // before creating this object.
    for (int index = 0; index < m_options.channels; ++index) {
        if (!(m_mask & (1u << index)))
            continue;
        Channel& c = m_channels[std::size_t(index)];
        if (!c.encoder) {
            c.encoder = std::make_unique<VideoEncoder>();
            c.picture = std::make_unique<TestPicture>(index, false);
            QString error;
            if (!c.encoder->open(m_options.width, m_options.height, m_options.fps, m_options.kbitPerSecond, &error)) {
                m_log(QStringLiteral("cannot encode: %1").arg(error));
                return false;
            }
        }
        c.picture->draw(c.encoder->picture(), ms, c.frameNumber++);
        VideoEncoder::Packet packet;
        // draw() has already advanced frameNumber, so the first picture has number 1. At 10 fps
        // numbers 1, 11 and 21 become key pictures.
        const bool forceKey = keyOnly || c.keyWanted || c.frameNumber % quint32(m_options.fps) == 1;
        if (!c.encoder->encode(forceKey, &packet))
            return false;
        // Cleared only after a successful encode, so a failed picture leaves the request for a key
        // picture standing.
        c.keyWanted = false;
        const QByteArray data = BrenikVideo::withSei(packet.data);
        BrenikWire::LiveHead head = playedHead(BrenikWire::KindVideo | BrenikWire::KindMedia, ms);
        head.channel = quint8(index);
        head.pictureType = packet.key ? 1 : 0;
        head.keyMark = packet.key;
        for (const QByteArray& piece : BrenikWire::liveFrames(head, data, m_options.fragmentBytes))
            m_write(piece);
        ++m_framesSent;
        if (dump)
            dump(index, data);
    }
    return true;
}

// Packs 14:30:05 as 143005 and 15 March 2024 as 20240315. The counter keeps the low 32 bits of the
// time and wraps after about 49.7 days; 234 ms into a second gives 23 hundredths.
BrenikWire::LiveHead BrenikPlayback::playedHead(quint8 kind, qint64 ms) const
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms);
    BrenikWire::LiveHead head;
    head.kind = kind;
    head.timeOfDay = quint32(local.time().hour() * 10000 + local.time().minute() * 100 + local.time().second());
    head.date = quint32(local.date().year() * 10000 + local.date().month() * 100 + local.date().day());
    head.msCounter = quint32(ms);
    head.hundredths = quint8(ms % 1000 / 10);
    head.playSequence = m_seq;
    return head;
}

void BrenikPlayback::sendSoundUpTo(qint64 ms)
{
    if (m_audioChannel < 0)
        return;
    // The block number only moves forward here, so no block is repeated until control() sets a new
    // start.
    for (; m_sound.timeOf(m_nextSoundBlock) <= ms; ++m_nextSoundBlock) {
        BrenikWire::LiveHead head = playedHead(BrenikWire::KindAudio | BrenikWire::KindMedia, m_sound.timeOf(m_nextSoundBlock));
        head.channel = quint8(m_audioChannel);
        const QByteArray data = QByteArray(m_options.audioPrefixBytes, '\0') + m_sound.block(m_audioChannel, m_nextSoundBlock);
        for (const QByteArray& piece : BrenikWire::liveFrames(head, data, 0))
            m_write(piece);
    }
}
