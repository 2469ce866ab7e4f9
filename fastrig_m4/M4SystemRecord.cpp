#include "fastrig_m4/M4SystemRecord.h"

#include "fastrig_m4/M4Defaults.h"

void M4SystemRecord::SetDefault(const QString &modelText, const M4Defaults &d)
{
    if (!modelText.isEmpty())
        SetText(DvrName, 13, modelText);
    SetText(SystemPassword, 7, d.systemPassword);
    SetU8(24, 0);
    SetU8(25, 0);
    SetU8(26, 1);
    Fill(27, 4, 0);   // key lock, time format, date format, daylight saving
    Fill(31, 4, 1);   // daylight saving start and end month and day
    SetU8(35, 0);
    Fill(36, 3, 0);   // buzzers
    SetU8(MenuLanguage, 'E');
    SetU8(MenuLanguageCopy, 'E');
    Fill(44, 4, 0);
    SetU8(48, 1);
    Fill(49, 3, 0);   // reserved pair and forced deletion
    Fill(52, 10, 0);  // auxiliary inputs and outputs
    SetU8(DvrId, 1);
}
