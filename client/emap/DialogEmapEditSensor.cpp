/*
 * Gives the shared item editor the sensor form and the icon folder EMapSection names for sensor
 * items.
 */
#include "client/emap/DialogEmapEditSensor.h"

#include "client/settings/EMapSection.h"
#include "client/emap/Ui_DialogEmapEditSensor.h"

DialogEmapEditSensor::DialogEmapEditSensor(QWidget *parent)
    : DialogEmapEdit(parent, std::make_unique<Ui_DialogEmapEditSensor>(),
                     settings::EMapSection::IconFolder(settings::VMEMapItemInfo::Sensor))
{
}
