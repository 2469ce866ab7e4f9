#pragma once

#include <QList>
#include <QtGlobal>

// The months a recorded range touches. The recorder counts its local time as if it were UTC.
namespace RecordedMonths {
struct Month {
    int year = 0;
    int month = 0; // 1..12
    bool operator==(const Month&) const = default;
};

// Every month from the first through the last second, none when the range is reversed.
QList<Month> between(quint32 firstSecond, quint32 lastSecond);
}
