/*
 * Gives the shared item editor the alarm form and the icon folder EMapSection names for alarm
 * items.
 */
#include "client/emap/DialogEmapEditAlarm.h"

#include "client/settings/EMapSection.h"
#include "client/emap/Ui_DialogEmapEditAlarm.h"

DialogEmapEditAlarm::DialogEmapEditAlarm(QWidget *parent)
    : DialogEmapEdit(parent, std::make_unique<Ui_DialogEmapEditAlarm>(),
                     settings::EMapSection::IconFolder(settings::VMEMapItemInfo::Alarm))
{
}
