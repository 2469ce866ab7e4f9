#pragma once

#include "client/net/ExchangeRecords.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// The device log of a Focus recorder: the page requests and the parse of each page into LOG_DATA records with
// their texts. The client asks for the next page after the last entry of each page until the recorder marks
// the last one.
class FocusDeviceLog
{
public:
    static constexpr int kFirstPage = 1824;
    static constexpr int kNextPage = 1825;
    static constexpr qsizetype kMinEntryBytes = 77; // an entry with empty user and detail texts

    struct Page {
        bool ok = false;           // the page head was present
        quint32 result = 0;
        quint32 flag = 0;
        bool last = false;         // nFlag negative
        std::vector<LOG_DATA> entries;
        quint64 lastPosition = 0;  // of the last entry read
    };

    // yyyymmddHHMMSS000 as one number.
    static quint64 timeNumber(const TIMESTRUCT& t);
    // The request packet (head included) for the page after `position` (0: the first page).
    static QByteArray request(quint64 position, const TIMESTRUCT& from, const TIMESTRUCT& to, int kindMask);
    // Reads a page; entries that do not lie whole inside the payload end the page there.
    static Page parse(QByteArrayView payload, int cameraCount, int sensorCount);
};
