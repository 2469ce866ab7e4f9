/*
 * Edits motion detection for one channel at a time, selected by m_channel. LoadValues only fills
 * the lists; LoadChannel then shows the stored values and reads the zone block into m_zones.
 * OnValueChanged writes edits back at once. Zones are not edited here: ShowItem sends a
 * notification with the channel, and SetZones takes new zones in. LoadChannel has to run before
 * SetZones, which writes the whole buffer back.
 */
#include "plumosetup/pages/CDialogSetupEventMotion.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupMessages.h"

#include <algorithm>

namespace {

constexpr int kMotionChannelRow = 0, kSensitivityRow = 1, kAreaRow = 2, kPopupRow = 3, kPopdownRow = 4;

}

void CDialogSetupEventMotion::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        CreateRowButton(row, row == kAreaRow);
        if (row != kAreaRow && row < 5)
            CreateValueControl(row);
    }
}

void CDialogSetupEventMotion::LoadValues()
{
    SetChoices(kMotionChannelRow, EventChoices::channels(*this));
    ValueControl(kSensitivityRow)->SetChoiceRange(1, 100);
    SetChoices(kPopupRow, EventChoices::offOn(*this));
    SetChoices(kPopdownRow, EventChoices::seconds(*this, 5, 5, 12));
    for (int row : {kMotionChannelRow, kSensitivityRow, kPopupRow, kPopdownRow})
        ValueControl(row)->SelectChoice(0);
}

int CDialogSetupEventMotion::Channel() const
{
    return m_channel;
}

void CDialogSetupEventMotion::LoadChannel(int channel)
{
    // Set first, because the reads below use it as a byte offset and as a bit number; the clamp
    // keeps both in range.
    m_channel = std::clamp(channel, 0, DeviceInfoBlock::kMaxChannels - 1);
    ValueControl(kMotionChannelRow)->SelectChoice(m_channel);
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    // Sensitivity is stored as 1 to 100 while indexes start at 0: a stored 50 is choice 49.
    ValueControl(kSensitivityRow)->SelectChoice(int(ImageField::byte(kSensitivity + m_channel).read(*parser)) - 1);
    ValueControl(kPopupRow)->SelectChoice(int(ImageField::maskBit(kPopup, m_channel).read(*parser)));
    // One byte shared by the channels, so a change made under one channel shows under the others
    // too.
    ValueControl(kPopdownRow)->SelectChoice(int(ImageField::byte(kPopdown).read(*parser)));
    parser->GetBytes(kZones, m_zones.data(), int(m_zones.size()));
}

void CDialogSetupEventMotion::OnValueChanged(CControlSetupItem* item, int index)
{
    if (item == ValueControl(kMotionChannelRow))
        return LoadChannel(index);
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    if (item == ValueControl(kSensitivityRow))
        ImageField::byte(kSensitivity + m_channel).write(*parser, quint32(index + 1));
    else if (item == ValueControl(kPopupRow))
        ImageField::maskBit(kPopup, m_channel).write(*parser, index > 0);
    else if (item == ValueControl(kPopdownRow))
        ImageField::byte(kPopdown).write(*parser, quint32(index));
}

bool CDialogSetupEventMotion::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    else if (rowId == kAreaId)
        postSetupNotify(parentWidget(), SetupMsg::NOTIFY_ZONES, m_channel, this);
    return false;
}

void CDialogSetupEventMotion::SetZones(int channel, const QByteArray& block)
{
    CSetupParser* parser = Parser();
    // A block shorter than one channel's zones would make replace shrink the buffer and shift the
    // channels behind it.
    if (!parser || block.size() < kZoneBytes)
        return;
    // 255 stands for all channels: the same zones are copied into the slot of each channel the
    // recorder has.
    if (channel == 255) {
        for (int ch = 0; ch < std::min(ChannelCount(), DeviceInfoBlock::kMaxChannels); ++ch)
            m_zones.replace(ch * kZoneBytes, kZoneBytes, block.left(kZoneBytes));
    } else if (channel >= 0 && channel < DeviceInfoBlock::kMaxChannels) {
        m_zones.replace(channel * kZoneBytes, kZoneBytes, block.left(kZoneBytes));
    } else {
        return;
    }
    // The whole buffer is written, so channels that were not replaced keep what LoadChannel read.
    parser->SetBytes(kZones, m_zones.constData(), int(m_zones.size()));
}
