#pragma once

#include "client/net/ExchangeRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>
#include <optional>
#include <vector>

// Which days and minutes a Brenik recorder holds recordings on. Every question goes to each storage unit
// (up to 8) and the answers are merged: record dates into one list, minute masks by OR, and per channel the
// hour blocks into the record map the search window draws.
class BrenikRecordMap
{
public:
    static constexpr int kMaxUnits = 8;
    static constexpr int kChannels = 16;
    static constexpr int kMinutes = 1440;
    static constexpr int kHourBlockBytes = 512;
    static constexpr int kEntriesAt = 28;

    void setUnits(int units) { m_units = std::clamp(units, 0, kMaxUnits); }
    int units() const { return m_units; }
    void setChannels(int channels) { m_channels = std::clamp(channels, 0, kChannels); }

    // Forgets everything asked and answered (a new connection, a playback reconnect).
    void clear();

    // The date requests, one per unit; empty when there is no unit (the list is then final at once).
    QList<QByteArray> dateRequests();
    // A date answer (sub-code 9) or an empty date frame (command 32): true when it was the last one awaited.
    bool onDates(QByteArrayView frame);
    bool onEmptyDates();
    // The recorder's own list of days (command 151): replaces the list.
    void onDateList(QByteArrayView frame);

    // The minute-mask and hour-block requests of a day; empty when the day is the one asked last or there is no
    // unit (then nothing will be reported).
    QList<QByteArray> tableRequests(const TIMESTRUCT& day);
    void onMinuteMasks(QByteArrayView frame);
    // An hour block; the day to report when the table is complete.
    std::optional<TIMESTRUCT> onHourBlock(QByteArrayView frame);

    // The recorded minute of t's day nearest to t (minutes only; the rest of t unchanged).
    TIMESTRUCT findNearRecordMinute(TIMESTRUCT t) const;
    bool recordedAt(int hour, int minute) const;

    const TIMESTRUCT_LIST& dates() const { return m_dates; }
    const RECORD_TABLE& table() const { return m_table; }

private:
    void clearTable();

    int m_units = 0;
    int m_channels = 0;
    TIMESTRUCT_LIST m_dates;
    int m_dateAnswers = 0;
    RECORD_TABLE m_table;
    std::vector<quint16> m_first = std::vector<quint16>(kMinutes);
    std::vector<quint16> m_second = std::vector<quint16>(kMinutes);
    std::optional<TIMESTRUCT> m_lastDay;
    int m_tableUnit = 0;
};
