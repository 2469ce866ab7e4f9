/*
 * Supplies the shared E-Map edit dialog with the sensor form and the icon folder for sensor items.
 */
#include "client/tabs/DialogEmapEditSensor.h"

#include "client/settings/EMapSection.h"
#include "client/tabs/Ui_DialogEmapEditSensor.h"

DialogEmapEditSensor::DialogEmapEditSensor(QWidget *parent)
    : DialogEmapEdit(parent, std::make_unique<Ui_DialogEmapEditSensor>(),
                     settings::EMapSection::IconFolder(settings::VMEMapItemInfo::Sensor))
{
}
