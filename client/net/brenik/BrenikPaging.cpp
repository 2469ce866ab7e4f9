/*
 * Builds the requests for one second at a time and tracks their replies. indexRequests opens a
 * second, onIndex collects the entries, headerStage asks for the lists they point to, and
 * onHeaderList gathers these until order merges them by time. dataStage then asks for the frames
 * in batches, and onFrameDone counts them until nextSecond moves on. The index and header stages
 * end with the reply for the last request sent, so the sending order matters. clearSecond drops
 * the state of one second, while m_firstSeen and m_stored outlive it for a resume.
 */
#include "client/net/brenik/BrenikPaging.h"

#include "client/net/brenik/BrenikBackupRequests.h"
#include "client/net/brenik/BrenikFrame.h"
#include "client/net/brenik/BrenikHeaderRecord.h"

#include <QDateTime>

#include <algorithm>

namespace {

constexpr int kEntryAt = 28;
constexpr int kEntryBytes = 16;
// Longest header list taken from one channel; it also limits how many records are read from it.
constexpr int kListBuffer = 65536;
constexpr qint64 kBackpressureBytes = 1 << 20;

qint64 secondsOf(const TIMESTRUCT& t)
{
    return QDateTime(QDate(t.wYear, t.btMonth, t.btDay), QTime(t.btHour, t.btMinute, t.btSecond)).toSecsSinceEpoch();
}

// Goes through epoch seconds so that minutes, days and months carry over: 23:59:59 is followed by
// 00:00:00 of the next day.
TIMESTRUCT oneLater(const TIMESTRUCT& t)
{
    return ToTimeStruct(QDateTime::fromSecsSinceEpoch(secondsOf(t) + 1));
}

// The channel leads the key, so equal record bytes on two channels stay distinct.
QByteArray storedKey(int channel, QByteArrayView record)
{
    return char(channel) + record.sliced(12, 16).toByteArray(); // seconds, kind, milliseconds, locator
}

}

bool BrenikPaging::fetches(int channel) const
{
    // With 4 cameras, channels 0 to 3 are looked up in the mask and channel 4 is the audio.
    if (channel >= 0 && channel < m_setup.channels && channel < 16)
        return m_setup.mask & (1u << channel);
    return m_setup.audio && channel == m_setup.channels;
}

int BrenikPaging::highestChannel() const
{
    for (int c = kMaxChannels - 1; c >= 0; --c)
        if (fetches(c))
            return c;
    return -1;
}

int BrenikPaging::wantedChannels() const
{
    int n = 0;
    for (int c = 0; c < kMaxChannels; ++c)
        n += fetches(c);
    return n;
}

// m_stored and m_firstSeen are left alone here, because resume calls this and still relies on
// them.
void BrenikPaging::clearSecond()
{
    for (QByteArray& e : m_entries)
        e.clear();
    for (QList<QByteArray>& l : m_lists)
        l.clear();
    m_order.clear();
    m_indexDone = m_headerDone = false;
    m_headerHighest = -1;
    m_sent = m_received = 0;
    m_stageMark = 0;
}

BrenikPaging::Action BrenikPaging::start(const Setup& setup, const TIMESTRUCT& from, const TIMESTRUCT& to)
{
    m_setup = setup;
    // At most 16 cameras, so that the audio channel's number still fits the 17-entry arrays.
    m_setup.channels = std::clamp(setup.channels, 0, kMaxChannels - 1);
    // onIndex keeps the unit in three bits, which hold 0 to 7.
    m_setup.units = std::clamp(setup.units, 0, 8);
    m_end = to;
    // Reset here but not in resume, so that a continued backup does not treat its channels as new.
    m_firstSeen.fill(false);
    m_stored.clear();
    m_endTicks = 0;
    m_current = from;
    m_currentDone = false;
    clearSecond();
    return indexRequests();
}

std::optional<TIMESTRUCT> BrenikPaging::resumePoint() const
{
    // A second marked done is left behind, and an unfinished one is fetched again.
    const TIMESTRUCT next = m_currentDone ? oneLater(m_current) : m_current;
    if (secondsOf(next) > secondsOf(m_end))
        return std::nullopt;
    return next;
}

BrenikPaging::Action BrenikPaging::resume(const TIMESTRUCT& from)
{
    // The keys describe the second that was broken off and are of no use for another one.
    if (!(from == m_current))
        m_stored.clear();
    m_current = from;
    m_currentDone = false;
    m_endTicks = 0;
    clearSecond();
    return indexRequests();
}

BrenikPaging::Action BrenikPaging::indexRequests()
{
    Action a;
    const int highest = highestChannel();
    // Two units with channels 0 and 2 give the requests 0/0, 0/2, 1/0 and 1/2. The last one
    // carries the last unit and the highest channel, the pair that onIndex waits for.
    for (int unit = 0; unit < m_setup.units; ++unit)
        for (int c = 0; c <= highest; ++c)
            if (fetches(c))
                a.send.append(BrenikBackupRequests::index(unit, highest, c, m_current));
    if (a.send.isEmpty())
        a.nextSecondTimerMs = 1;
    else
        a.dataTimerMs = 30; // watches the stages, so that one that never completes is given up in time
    return a;
}

BrenikPaging::Action BrenikPaging::onIndex(QByteArrayView f)
{
    Action a;
    if (m_indexDone || f.size() < kEntryAt)
        return a;
    const int unit = BrenikFrame::u16(f, 12);
    const int highest = BrenikFrame::u16(f, 14);
    const int channel = BrenikFrame::u8(f, 17);
    // The declared length can exceed what arrived, so the smaller of the two counts.
    const qsizetype total = std::min<qsizetype>(BrenikFrame::length24(f), f.size());
    if (fetches(channel) && unit < m_setup.units && (total - kEntryAt) / kEntryBytes >= 1) {
        const QByteArrayView entry = f.sliced(kEntryAt, kEntryBytes);
        // An entry whose first 8 bytes are all zero is passed over. Otherwise a later unit's entry
        // replaces an earlier one of the same channel.
        if (std::any_of(entry.begin(), entry.begin() + 8, [](char b) { return b != 0; })) {
            QByteArray stored = entry.toByteArray();
            // The top three bits of byte 15 carry the unit to dataStage: 0x03 from unit 5 becomes
            // 0xA3.
            stored[15] = char((quint8(stored[15]) & 0x1F) | (unit & 7) << 5);
            m_entries[std::size_t(channel)] = stored;
        }
    }
    // This pair ends the stage even when its own entry was empty.
    if (channel == highest && unit == m_setup.units - 1) {
        m_indexDone = true;
        m_sent = m_received = 0;
        m_stageMark = 0;
        a.headerStage = true;
    }
    return a;
}

BrenikPaging::Action BrenikPaging::headerStage()
{
    Action a;
    int highest = -1;
    for (int c = 0; c < kMaxChannels; ++c)
        if (fetches(c) && !m_entries[std::size_t(c)].isEmpty())
            highest = c;
    // Only channels with an entry are asked, so the stage ends at the highest of these, which can
    // lie below highestChannel().
    m_headerHighest = highest;
    for (int c = 0; c <= highest; ++c)
        if (fetches(c) && !m_entries[std::size_t(c)].isEmpty())
            a.send.append(BrenikBackupRequests::headerList(
                c, m_entries[std::size_t(c)], highest,
                BrenikBackupRequests::recordsPerList(m_setup.modelCode, c == m_setup.channels)));
    if (a.send.isEmpty())
        a.nextSecondTimerMs = 1;
    return a;
}

bool BrenikPaging::isHeaderList(int channel, QByteArrayView f) const
{
    if (channel < 0 || channel >= kMaxChannels || f.size() < 28)
        return false;
    const QByteArray& e = m_entries[std::size_t(channel)];
    if (e.size() < kEntryBytes)
        return false;
    QByteArray locator = e.mid(8, 8);
    // Takes out the unit that onIndex put there, since the reply is compared with these three bits
    // at zero.
    locator[7] = char(quint8(locator[7]) & 0x1F);
    return f.sliced(20, 8) == locator;
}

BrenikPaging::Action BrenikPaging::onHeaderList(int channel, QByteArrayView payload)
{
    Action a;
    if (m_headerDone || !m_indexDone || !fetches(channel))
        return a;
    // A list longer than the buffer it is gathered in is not taken; the stage still counts the channel.
    const QList<QByteArray> list = payload.size() <= kListBuffer
        ? BrenikHeaderRecord::readList(payload, channel, !m_firstSeen[std::size_t(channel)],
                                       kListBuffer / BrenikHeaderRecord::kBytes)
        : QList<QByteArray>();
    // The channel counts as seen only once records came, so one that is silent in the first
    // seconds is still new when its first list arrives.
    if (!list.isEmpty()) {
        m_lists[std::size_t(channel)] = list;
        m_firstSeen[std::size_t(channel)] = true;
    }
    if (channel == m_headerHighest) {
        m_headerDone = true;
        m_sent = m_received = 0;
        m_stageMark = 0;
        // The merge has to be ready before the owner runs dataStage, which takes the number of
        // frames from it.
        order();
        a.dataStage = true;
    }
    return a;
}

void BrenikPaging::order()
{
    m_order.clear();
    std::array<int, kMaxChannels> next {};
    std::array<bool, kMaxChannels> open {};
    for (int c = 0; c < kMaxChannels; ++c)
        open[std::size_t(c)] = fetches(c);
    // Each round takes the earliest head among the open lists. Records at 100 and 200 ms on
    // channel 0 and one at 100 ms on channel 4 come out as channels 4, 0, 0.
    for (;;) {
        int best = -1;
        qint64 bestMs = 0;
        for (int c = 0; c < kMaxChannels; ++c) {
            const auto i = std::size_t(c);
            const QList<QByteArray>& list = m_lists[i];
            // Frames stored before a lost connection are passed over.
            while (open[i] && next[i] < list.size() && m_stored.contains(storedKey(c, list[next[i]])))
                ++next[i];
            if (!open[i] || next[i] >= list.size())
                continue;
            const QByteArray& r = list[next[i]];
            // An unmarked or empty record closes its channel for this second; the records behind
            // it are not taken.
            if (!BrenikHeaderRecord::marked(r) || BrenikHeaderRecord::dataSize(r) == 0) {
                open[i] = false;
                continue;
            }
            const qint64 ms = BrenikHeaderRecord::timeMs(r);
            if (best < 0 || ms <= bestMs) { // on equal times the higher channel goes first
                best = c;
                bestMs = ms;
            }
        }
        if (best < 0)
            return;
        m_order.append(Pick {best, next[std::size_t(best)]++});
    }
}

BrenikPaging::Action BrenikPaging::dataStage(qint64 nowMs, bool loggedIn)
{
    Action a;
    if (!m_indexDone || !m_headerDone) {
        // The wait counts from the first call that finds a stage unfinished; after 180 s the
        // second is given up and the next one begins.
        if (m_stageMark == 0)
            m_stageMark = nowMs;
        if (nowMs - m_stageMark >= kAbandonMs)
            a.nextSecond = true;
        else if (loggedIn)
            a.dataTimerMs = 30;
        return a;
    }
    const int frames = int(m_order.size());
    if (m_received < m_sent) {
        // Skipping the second would leave a hole in a backup reported as complete: a reply that stays away as
        // long as a stage may take fails the backup instead.
        if (m_stageMark == 0)
            m_stageMark = nowMs;
        if (nowMs - m_stageMark >= kAbandonMs)
            a.failed = true;
        else
            a.dataTimerMs = 30;
        return a;
    }
    if (m_sent >= frames) {
        // Nothing left to ask: a second without frames, or one whose last reply is already in.
        a.nextSecond = true;
        return a;
    }
    // Everything sent has been answered at this point, so the batch starts at m_received: 23
    // frames go out as 10, 10 and 3. Positions in the requests count from 1.
    for (int p = m_received; p < frames && p < m_received + kMaxOutstanding; ++p) {
        const Pick& pick = m_order[p];
        const QByteArray& entry = m_entries[std::size_t(pick.channel)];
        // Takes the unit back out of byte 15: 0xA3 gives 5.
        const int unit = quint8(entry[15]) >> 5;
        a.send.append(BrenikBackupRequests::frameData(pick.channel, unit,
                                                      m_lists[std::size_t(pick.channel)][pick.index], frames,
                                                      pick.index, p + 1));
    }
    m_sent += int(a.send.size());
    a.dataTimerMs = 1;
    return a;
}

std::optional<BrenikPaging::Frame> BrenikPaging::frameOf(QByteArrayView f) const
{
    if (!m_headerDone || f.size() < 36)
        return std::nullopt;
    const quint32 channel = BrenikFrame::u32(f, 12);
    const int index = BrenikFrame::u16(f, 30);
    const int position = BrenikFrame::u16(f, 32);
    // The channel is compared unsigned, so a huge value cannot pass as a negative one, and the
    // position is checked before it serves as an index.
    if (channel >= quint32(kMaxChannels) || position < 1 || position > m_order.size() || position > m_sent)
        return std::nullopt;
    const Pick& pick = m_order[position - 1];
    // Agreement with the pick also ensures that index lies inside the channel's list.
    if (pick.channel != int(channel) || pick.index != index)
        return std::nullopt;
    return Frame {int(channel), m_lists[std::size_t(channel)][index], position, int(m_order.size())};
}

BrenikPaging::Action BrenikPaging::onFrameDone(const Frame& frame, bool stored)
{
    Action a;
    // A frame that was not stored gets no key, so a resume of this second asks for it again.
    if (stored)
        m_stored.insert(storedKey(frame.channel, frame.record));
    // The maximum keeps a reply with a lower position from turning the count back.
    m_received = std::max(m_received, frame.position);
    m_stageMark = 0; // the wait for the data counts from the last reply
    if (frame.position == frame.frames && frame.frames > 0)
        a.nextSecond = true;
    return a;
}

BrenikPaging::Action BrenikPaging::nextSecond(qint64 unread, bool tabRead)
{
    Action a;
    // Marked before the waits below, so a connection lost during one of them resumes at the
    // following second.
    m_currentDone = true;
    m_stored.clear();
    clearSecond();
    // m_current has not moved yet, so the timer can repeat this call without skipping a second.
    // Until the tab has read a frame, unread bytes do not hold up the fetch.
    if (tabRead && unread > kBackpressureBytes) {
        a.nextSecondTimerMs = 30;
        return a;
    }
    const TIMESTRUCT n = oneLater(m_current);
    if (secondsOf(n) > secondsOf(m_end)) {
        // Past the end the call repeats every 100 ms. The thirty-first one is the earliest that
        // can finish, about 3 s in, and only with nothing left unread.
        const bool waitedEnough = m_endTicks >= kEndTicks;
        ++m_endTicks;
        if (unread < 1 && waitedEnough)
            a.finished = true;
        else
            a.nextSecondTimerMs = 100;
        return a;
    }
    m_current = n;
    m_currentDone = false;
    return indexRequests();
}
