#pragma once

#include <QList>
#include <QtGlobal>

#include <array>
#include <deque>

// One status change of one channel.
struct EVENT_ENTRY
{
    quint16 wDeviceID = 0;
    quint8 btChannel = 0; // from 1
    quint8 btKind = 0;    // 1 Motion, 2 Sensor, 3 Alarm, 4 Video Loss
    quint32 dwTime = 0;   // seconds since 1970 UTC
    bool bReleased = false;
};

// The events the main window's live clients reported, newest first, at most 3000, and the channel masks
// they were derived from. Every entry gets a serial number, so a row can name its entry even after newer
// entries have pushed it further down the list.
class EventList
{
public:
    enum Kind : quint8 { Motion = 1, Sensor = 2, Alarm = 3, VideoLoss = 4 };
    static constexpr int kMaxEntries = 3000;
    static constexpr int kMaxDevices = 1024;
    static constexpr int kMaxChannels = 32;

    // Records the changed channels of one status report and returns the entries made, in rising channel
    // order (the newest last). A device id beyond the device list is ignored; count is bounded by 32.
    QList<EVENT_ENTRY> OnStatus(Kind kind, quint16 deviceId, quint32 mask, quint16 count, quint32 now);

    // Forgets the open events of a device that went away, so its next report after reconnecting starts afresh.
    void ResetDevice(quint16 deviceId);
    void Clear() { m_entries.clear(); }
    int Size() const { return int(m_entries.size()); }
    const EVENT_ENTRY &At(int index) const { return m_entries[std::size_t(index)]; }

    quint64 SerialAt(int index) const { return m_newestSerial - quint64(index); }
    // The index of the entry with this serial, or -1 when it has been dropped.
    int IndexOf(quint64 serial) const;

private:
    void Push(const EVENT_ENTRY &e);

    std::deque<EVENT_ENTRY> m_entries;
    quint64 m_newestSerial = 0;
    std::array<std::array<quint32, kMaxDevices>, 4> m_received{};
    std::array<std::array<quint32, kMaxDevices>, 4> m_processed{};
};
