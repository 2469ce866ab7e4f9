/*
 * Edits the settings of one sensor at a time, straight in the setup image behind Parser().
 * LoadValues fills the choice lists and selects their first entries; stored values appear once
 * LoadSensor runs. From then on m_sensor decides which bit or byte OnValueChanged writes, so the
 * sensor loaded last is also the one written.
 */
#include "plumosetup/pages/CDialogSetupEventSensor.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"

#include <algorithm>

void CDialogSetupEventSensor::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        CreateRowButton(row, false);
        CreateValueControl(row);
    }
}

void CDialogSetupEventSensor::LoadValues()
{
    SetChoices(0, EventChoices::sensors(*this));
    SetChoices(1, EventChoices::contacts());
    SetChoices(2, EventChoices::channels(*this));
    SetChoices(3, EventChoices::offOn(*this));
    SetChoices(4, EventChoices::seconds(*this, 5, 5, 13));
    for (int row = 0; row < kRows; ++row)
        ValueControl(row)->SelectChoice(0);
}

void CDialogSetupEventSensor::LoadSensor(int sensor)
{
    // Set before the parser check, so the chosen sensor is kept even without an image to read.
    m_sensor = std::clamp(sensor, 0, DeviceInfoBlock::kMaxChannels - 1);
    ValueControl(0)->SelectChoice(m_sensor);
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    ValueControl(1)->SelectChoice(int(ImageField::maskBit(kType, m_sensor).read(*parser)));
    // One byte per sensor: sensor 3 reads 10748 + 3 = 10751.
    ValueControl(2)->SelectChoice(int(ImageField::byte(kLinked + m_sensor).read(*parser)));
    ValueControl(3)->SelectChoice(int(ImageField::maskBit(kPopup, m_sensor).read(*parser)));
    ValueControl(4)->SelectChoice(int(ImageField::byte(kPopdown).read(*parser)));
}

bool CDialogSetupEventSensor::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    return false;
}

void CDialogSetupEventSensor::OnValueChanged(CControlSetupItem* item, int index)
{
    // The sensor chooser changes what is shown; it returns before the writes below.
    if (item == ValueControl(0))
        return LoadSensor(index);
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    if (item == ValueControl(1))
        ImageField::maskBit(kType, m_sensor).write(*parser, index > 0);
    else if (item == ValueControl(2))
        ImageField::byte(kLinked + m_sensor).write(*parser, quint32(index));
    else if (item == ValueControl(3))
        ImageField::maskBit(kPopup, m_sensor).write(*parser, index > 0);
    else if (item == ValueControl(4))
        ImageField::byte(kPopdown).write(*parser, quint32(index));
}
