/*
 * Keeps one date and shows it as a year choice, a month choice and a calendar. SetShownDate and
 * LoadValues pass it to the controls through showDate; a new year or month comes back through
 * OnValueChanged and a clicked day through OnItemClick. Both of these update m_date before they
 * emit dateChosen.
 */
#include "plumosetup/pages/CDialogSetupSysSetTimeDate.h"

#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupGeometry.h"

#include <algorithm>

namespace {
constexpr int kYearRow = 0, kMonthRow = 1, kDateDayRow = 2;
}

void CDialogSetupSysSetTimeDate::CreateItems()
{
    CreateRowButton(kYearRow, false);
    CreateValueControl(kYearRow);
    CreateRowButton(kMonthRow, false);
    CreateValueControl(kMonthRow);
    CreateRowButton(kDateDayRow, false);
    CreateValueControl(kDateDayRow, CControlSetupItem::Calendar);
}

bool CDialogSetupSysSetTimeDate::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    return false;
}

void CDialogSetupSysSetTimeDate::LoadValues()
{
    ValueControl(kYearRow)->SetChoiceRange(kFirstYear, kYears);
    ValueControl(kMonthRow)->SetChoiceRange(1, 12);
    showDate();
}

void CDialogSetupSysSetTimeDate::SetShownDate(const QDate& date)
{
    // The last year offered is 2015 + 25 - 1 = 2039, so a date in 2045 becomes 2039-12-31, and an
    // invalid one becomes the first day.
    const QDate first(kFirstYear, 1, 1);
    const QDate last(kFirstYear + kYears - 1, 12, 31);
    m_date = date.isValid() ? std::clamp(date, first, last) : first;
    // The date may be set before CreateItems has made the controls; it is kept, and LoadValues
    // shows it later.
    if (ValueControl(kDateDayRow))
        showDate();
}

void CDialogSetupSysSetTimeDate::showDate()
{
    // Choices count from 0: March 2024 is year index 9 and month index 2.
    ValueControl(kYearRow)->SelectChoice(m_date.year() - kFirstYear);
    ValueControl(kMonthRow)->SelectChoice(m_date.month() - 1);
    ValueControl(kDateDayRow)->SetDate(m_date.year(), m_date.month(), m_date.day());
}

void CDialogSetupSysSetTimeDate::OnValueChanged(CControlSetupItem* item, int index)
{
    // The calendar follows the year and month chosen, keeping the day where the month has it.
    int year = m_date.year(), month = m_date.month();
    if (item == ValueControl(kYearRow))
        year = kFirstYear + index;
    else if (item == ValueControl(kMonthRow))
        month = index + 1;
    else
        return;
    // Without this limit the new date could be invalid: 31 January changed to February 2023
    // becomes the 28th.
    const int day = std::min(m_date.day(), QDate(year, month, 1).daysInMonth());
    m_date = QDate(year, month, day);
    ValueControl(kDateDayRow)->SetDate(year, month, day);
    emit dateChosen(m_date);
}

void CDialogSetupSysSetTimeDate::OnItemClick(CControlSetupItem* item)
{
    // The calendar gives only a day number; year and month come from m_date. A click that gives no
    // positive day changes nothing.
    if (item != ValueControl(kDateDayRow) || item->Day() <= 0)
        return;
    m_date = QDate(m_date.year(), m_date.month(), item->Day());
    emit dateChosen(m_date);
}

void CDialogSetupSysSetTimeDate::ResizeSubPages(int, int width, int height)
{
    // The calendar stands centred below the three rows, as wide as the page allows up to 960.
    CControlSetupItem* calendar = ValueControl(kDateDayRow);
    if (!calendar)
        return;
    const QRect row = SetupGeometry::rowButton(kRows, width, height);
    // At least 50 stay free on each side: a width of 800 gives a calendar of 700 at x = 50, and
    // 1200 gives 960 at x = 120.
    const int w = std::min(width - 100, 960);
    calendar->setGeometry((width - w) / 2, row.top(), w, 6 * row.height());
}
