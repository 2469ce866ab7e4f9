/*
 * Keeps one time of day and shows it in three lists for hour, minute and second. SetShownTime sets
 * it from outside, and a choice in a list replaces one part of it and emits timeChosen.
 */
#include "plumosetup/pages/CDialogSetupSysSetTimeTime.h"

#include "plumosetup/ui/CControlSetupItem.h"

namespace {
constexpr int kHourRow = 0, kMinuteRow = 1, kSecondRow = 2;
}

void CDialogSetupSysSetTimeTime::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        CreateRowButton(row, false);
        CreateValueControl(row);
    }
}

bool CDialogSetupSysSetTimeTime::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    return false;
}

void CDialogSetupSysSetTimeTime::LoadValues()
{
    // The lists start at 0, so a choice's index is the hour, minute or second itself and needs no
    // conversion.
    ValueControl(kHourRow)->SetChoiceRange(0, 24);
    ValueControl(kMinuteRow)->SetChoiceRange(0, 60);
    ValueControl(kSecondRow)->SetChoiceRange(0, 60);
    SetShownTime(m_time);
}

void CDialogSetupSysSetTimeTime::SetShownTime(const QTime& time)
{
    // Rebuilding the time drops its milliseconds, and an invalid time becomes midnight. It is
    // stored even before the controls exist, and LoadValues then shows it.
    m_time = time.isValid() ? QTime(time.hour(), time.minute(), time.second()) : QTime(0, 0);
    if (!ValueControl(kSecondRow))
        return;
    ValueControl(kHourRow)->SelectChoice(m_time.hour());
    ValueControl(kMinuteRow)->SelectChoice(m_time.minute());
    ValueControl(kSecondRow)->SelectChoice(m_time.second());
}

void CDialogSetupSysSetTimeTime::OnValueChanged(CControlSetupItem* item, int index)
{
    int h = m_time.hour(), m = m_time.minute(), s = m_time.second();
    if (item == ValueControl(kHourRow))
        h = index;
    else if (item == ValueControl(kMinuteRow))
        m = index;
    else if (item == ValueControl(kSecondRow))
        s = index;
    else
        return;
    m_time = QTime(h, m, s);
    emit timeChosen(m_time);
}
