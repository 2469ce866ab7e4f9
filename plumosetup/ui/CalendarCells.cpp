/*
 * Works out which day each calendar cell shows.
 */
#include "plumosetup/ui/CalendarCells.h"

namespace CalendarCells {

int firstWeekday(int year, int month)
{
    const int y = month < 3 ? year - 1 : year;
    const int m = month < 3 ? month + 12 : month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // last. March 2024: 2024 + 506 + 9 + 5 - 20 + 1 = 2525, and 2525 % 7 = 5, a Friday.
    return (y + y / 4 + (13 * m + 8) / 5 + y / 400 - y / 100 + 1) % 7;
}

int daysInMonth(int year, int month)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[month - 1];
}

int dayOfCell(int cell, int year, int month)
{
    const int day = cell - firstWeekday(year, month) + 1;
    return day >= 1 && day <= daysInMonth(year, month) ? day : 0;
}

}
