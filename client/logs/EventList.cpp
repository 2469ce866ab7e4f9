/*
 * Turns channel bit masks into a list of single status changes. OnStatus compares a mask with the
 * one last processed for the same kind and device and pushes an entry for each channel that
 * differs, while the running serial counter lets IndexOf find an entry after newer ones have moved
 * it.
 */
#include "client/logs/EventList.h"

#include <algorithm>

QList<EVENT_ENTRY> EventList::OnStatus(Kind kind, quint16 deviceId, quint32 mask, quint16 count, quint32 now)
{
    QList<EVENT_ENTRY> made;
    if (kind < Motion || kind > VideoLoss || deviceId >= kMaxDevices)
        return made;
    quint32 &received = m_received[kind - 1][deviceId];
    quint32 &processed = m_processed[kind - 1][deviceId];
    if (mask == received)
        return made;
    received = mask;
    const int channels = std::min<int>(count, kMaxChannels);
    for (int i = 0; i < channels; ++i) {
        const quint32 bit = quint32(1) << i;
        const bool now_on = (mask & bit) != 0;
        const bool was_on = (processed & bit) != 0;
        if (now_on == was_on)
            continue;
        // The channel has changed, so if it was on before, this entry is its release.
        const EVENT_ENTRY e{deviceId, quint8(i + 1), kind, now, was_on};
        Push(e);
        made.append(e);
    }
    processed = mask;
    return made;
}

void EventList::ResetDevice(quint16 deviceId)
{
    if (deviceId >= kMaxDevices)
        return;
    for (int kind = 0; kind < 4; ++kind)
        m_received[kind][deviceId] = m_processed[kind][deviceId] = 0;
}

int EventList::IndexOf(quint64 serial) const
{
    // Checked first because the unsigned subtraction below would wrap; with newest serial 10,
    // serial 8 is at index 2.
    if (serial > m_newestSerial)
        return -1;
    const quint64 index = m_newestSerial - serial;
    return index < m_entries.size() ? int(index) : -1;
}

void EventList::Push(const EVENT_ENTRY &e)
{
    if (m_entries.size() >= kMaxEntries)
        m_entries.pop_back();
    m_entries.push_front(e);
    ++m_newestSerial;
}
