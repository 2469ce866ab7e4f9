#pragma once

#include "client/net/ExchangeRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>

#include <optional>

// The recorded days and minutes of a Focus recorder. The recorder answers one month at a time, so the day scan
// walks from the month of the first recording to the current month, every request carrying the first
// recording's day; the minutes of a day come as one block of 1440 record-kind bytes per channel.
class FocusRecordDays
{
public:
    static constexpr int kChannels = 16;
    static constexpr int kMinutes = 1440;

    struct Step {
        QByteArray request;     // the next month request, if any
        bool done = false;      // the scan is over: the list is complete
    };

    // A new scan: the list starts empty, so no day is listed twice.
    QByteArray start();
    // The first-recording reply; today is the local date the scan ends at.
    Step onFirstDate(quint32 returnCode, QByteArrayView payload, const QDate& today);
    // A month's day mask; a failed reply ends the scan with the days found so far.
    Step onMonth(quint32 returnCode, QByteArrayView payload);

    QByteArray minutesRequest(const TIMESTRUCT& day, int cameraCount);
    // True when the table of the requested day is there.
    bool onMinutes(quint32 returnCode, QByteArrayView payload);

    const TIMESTRUCT_LIST& dates() const { return m_dates; }
    const RECORD_TABLE& table() const { return m_table; }
    quint32 recordedMask() const { return m_recordedMask; }
    const TIMESTRUCT& requestedDay() const { return m_requestedDay; }

private:
    QByteArray monthRequest();

    TIMESTRUCT_LIST m_dates;
    int m_askYear = 0, m_askMonth = 0, m_askDay = 0;
    int m_endYear = 0, m_endMonth = 0;
    bool m_scanning = false;
    TIMESTRUCT m_requestedDay;
    RECORD_TABLE m_table;
    quint32 m_recordedMask = 0;
};
