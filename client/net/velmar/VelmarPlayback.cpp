/*
 * Builds the request frames of a playback connection and keeps the state that the replies change.
 * A play command usually records only what was requested; pictureStored makes it the current mode
 * and speed once a picture answers the last request. Pause and backup are the exceptions and set
 * the mode at once. Recorded dates are gathered by asking for each month of the range and
 * appending the days of each reply, while a day map replaces the whole minute table.
 */
#include "client/net/velmar/VelmarPlayback.h"

#include "client/net/velmar/PrtcHeader.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace {
constexpr quint32 kDay = 86400;
}

void VelmarPlayback::reset(const TIMESTRUCT& playTime)
{
    m_playTime = playTime;
    m_backupEnd = 0;
    m_backupAudio = false;
    m_videoMask = m_audioMask = 0;
    m_requestedCommand = Idle;
    m_requestedSpeed = 0;
    m_mode = Idle;
    m_speed = 0;
    m_dates.clear();
    m_table = RECORD_TABLE {};
}

// An invalid date gives 0, as does a time before 1970, and a time beyond 32 bits is held at
// 0xFFFFFFFF.
quint32 VelmarPlayback::toSeconds(const TIMESTRUCT& t)
{
    const QDateTime at(QDate(t.wYear, t.btMonth, t.btDay), QTime(t.btHour, t.btMinute, t.btSecond), QTimeZone::utc());
    const qint64 s = at.isValid() ? at.toSecsSinceEpoch() : 0;
    return quint32(std::clamp<qint64>(s, 0, 0xFFFFFFFFLL));
}

TIMESTRUCT VelmarPlayback::fromSeconds(quint32 seconds)
{
    return ToTimeStruct(QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()));
}

VelmarPlayback::DatesAnswer VelmarPlayback::onPlayInfo(quint32 first, quint32 last)
{
    m_dates.clear();
    DatesAnswer answer;
    if (first == 0) {
        // Nothing recorded: the window is told at once that the (empty) list is complete.
        answer.notifyNow = true;
        return answer;
    }
    int lastYear = -1, lastMonth = -1;
    quint32 t = first;
    // Walks the range a day at a time and asks for a month when year or month differs from the day
    // before: 30 January to 2 February gives two requests. The step limit bounds the loop whatever
    // range the recorder reports.
    for (int step = 0; step < kMaxWalkSteps; ++step) {
        const TIMESTRUCT day = fromSeconds(t);
        if (day.wYear != lastYear || day.btMonth != lastMonth) {
            lastYear = day.wYear;
            lastMonth = day.btMonth;
            answer.requests.append(m_requests.monthOfDay(day.wYear, day.btMonth));
        }
        if (t == last)
            break;
        // The last step lands exactly on last, so its month is not missed. Comparing the distance
        // first also keeps t + kDay from wrapping past 32 bits, and a first later than last jumps
        // straight to last.
        t = (t > last || last - t < kDay) ? last : t + kDay;
    }
    return answer;
}

bool VelmarPlayback::onMonth(const PrtcHeader& header)
{
    const quint16 year = header.u16(12);
    const quint8 month = header.u8(14);
    const quint32 mask = header.u32(16);
    const QDate firstOfMonth(year, month, 1);
    const int days = firstOfMonth.isValid() ? firstOfMonth.daysInMonth() : 0;
    // Bits past the month's last day name no day; they are left out rather than turned into bad dates.
    for (int bit = 0; bit < std::min(days, 32); ++bit) {
        // Bit 0 is the first of the month, so a mask of 5 gives days 1 and 3.
        if (!(mask & (1u << bit)))
            continue;
        TIMESTRUCT d;
        d.wYear = year;
        d.btMonth = month;
        d.btDay = quint8(bit + 1);
        m_dates.append(d);
    }
    return m_requests.answersLastRequest(header.sequence());
}

bool VelmarPlayback::onDayMap(const PrtcHeader& header, QByteArrayView payload, int cameraCount)
{
    Q_UNUSED(header);
    if (payload.size() < kDayMapBytes)
        return false;
    // Cleared only after the size check; channels beyond the camera count keep the cleared value.
    m_table = RECORD_TABLE {};
    const int channels = std::clamp(cameraCount, 0, RECORD_TABLE::kChannels);
    const auto* map = reinterpret_cast<const quint8*>(payload.data());
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            for (int channel = 0; channel < channels; ++channel) {
                // An hour takes 60 * 32 = 1920 bytes and a minute one byte for each of 32
                // channels: 01:02 on channel 3 is byte 1920 + 64 + 3 = 1987.
                const quint8 kinds = map[hour * 1920 + minute * 32 + channel];
                // A minute can carry several kinds but the table holds one code, so bit 1 wins
                // over bit 2, and bit 2 over bit 0: kinds 7 gives 2, kinds 5 gives 3.
                const quint8 code = (kinds & 0x2) ? 2 : (kinds & 0x4) ? 3 : (kinds & 0x1) ? 1 : 0;
                m_table.abtRecord[RECORD_TABLE::Index(channel, hour, minute)] = code;
            }
        }
    }
    return true;
}

QByteArray VelmarPlayback::dayRequest(const TIMESTRUCT& day)
{
    return m_requests.dayOfHour(day.wYear, day.btMonth, day.btDay);
}

QByteArray VelmarPlayback::channels(quint32 mask)
{
    m_videoMask = mask;
    return m_requests.playControl(VideoChannels, mask);
}

QByteArray VelmarPlayback::audio(quint32 mask)
{
    m_audioMask = mask;
    return m_requests.playControl(AudioChannels, mask);
}

QList<QByteArray> VelmarPlayback::playTime(const TIMESTRUCT& t)
{
    m_playTime = t;
    // The braced list is evaluated left to right, so the requests are built in sending order and
    // Play is the last one. Channels, position, direction and speed are thus set before playing
    // starts.
    QList<QByteArray> frames {m_requests.playControl(VideoChannels, m_videoMask),
                              m_requests.playControl(AudioChannels, m_audioMask),
                              m_requests.playControl(GoTo, toSeconds(t)),
                              m_requests.playControl(Direction, 0),
                              m_requests.playControl(Speed, 0),
                              m_requests.playControl(Play, 0)};
    m_requestedCommand = Forward;
    m_requestedSpeed = 0;
    return frames;
}

QList<QByteArray> VelmarPlayback::playControl(int command)
{
    QList<QByteArray> frames;
    const int current = mode();
    // Pausing does not wait for a picture to confirm it. The requested values are set to match, so
    // a picture that answers the pause later changes neither mode nor speed.
    auto pauseNow = [&] {
        frames.append(m_requests.playControl(Pause, 0));
        m_mode = Paused;
        m_requestedCommand = Paused;
        m_requestedSpeed = m_speed;
    };
    // Asking for the mode already confirmed sends nothing. Otherwise the speed goes back to
    // normal, and Play is added only when leaving a pause.
    auto play = [&](int direction, int wanted) {
        if (current == wanted)
            return;
        frames.append(m_requests.playControl(Direction, quint32(direction)));
        frames.append(m_requests.playControl(Speed, 0));
        if (current == Paused)
            frames.append(m_requests.playControl(Play, 0));
        m_requestedCommand = wanted;
        m_requestedSpeed = 0;
    };
    // Fast play is reached only from normal or fast play in the same direction; from a pause or
    // the other direction the command sends nothing.
    auto fast = [&](int wanted, int slow) {
        if (current != wanted && current != slow)
            return;
        // Counts from the confirmed speed, so repeated commands go 1, 2, 3 and stay at 3, while
        // two commands before a confirming picture both ask for the same step.
        const int next = std::min(m_speed + 1, 3);
        frames.append(m_requests.playControl(Speed, quint32(next)));
        m_requestedCommand = wanted;
        m_requestedSpeed = next;
    };
    switch (command) {
    case Paused:
        pauseNow();
        break;
    case StepBackward:
        // The step goes out before the pause, which leaves the pause as the last request and
        // Paused as the mode.
        frames.append(m_requests.playControl(StepBack, 0));
        pauseNow();
        break;
    case StepForward:
        frames.append(m_requests.playControl(StepAhead, 0));
        pauseNow();
        break;
    case Backward:
        play(1, Backward);
        break;
    case Forward:
        play(0, Forward);
        break;
    case FastBackward:
        fast(FastBackward, Backward);
        break;
    case FastForward:
        fast(FastForward, Forward);
        break;
    default:
        m_requestedCommand = command;
        m_requestedSpeed = m_speed;
        break;
    }
    return frames;
}

QList<QByteArray> VelmarPlayback::backup(const TIMESTRUCT& from, const TIMESTRUCT& to, quint32 mask, bool withAudio)
{
    m_backupAudio = withAudio;
    m_backupEnd = toSeconds(to);
    m_videoMask = mask;
    m_audioMask = withAudio ? mask : 0;
    // playTime sends the masks stored just above and marks Forward as requested, so the masks must
    // be set before it and the Backup command after it.
    QList<QByteArray> frames = playTime(from);
    frames.append(m_requests.playControl(BackupMode, 1));
    m_requestedCommand = Backup;
    m_mode = Backup;
    return frames;
}

void VelmarPlayback::pictureStored(quint8 sequence)
{
    // The mode of a backup is not overwritten by its own pictures; a pause or reset ends it.
    if (!m_requests.answersLastRequest(sequence) || mode() == Backup)
        return;
    m_mode = m_requestedCommand;
    m_speed = m_requestedSpeed;
}
