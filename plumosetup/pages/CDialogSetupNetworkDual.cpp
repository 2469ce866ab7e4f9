#include "plumosetup/pages/CDialogSetupNetworkDual.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupContext.h"

#include <algorithm>

namespace {

constexpr int kChannelRow = 1, kResolutionRow = 2, kQualityRow = 3, kSpeedRow = 4;

}

void CDialogSetupNetworkDual::CreateItems()
{
    CreateRowButton(0, true);
    for (int row = 1; row < kRows; ++row) {
        CreateRowButton(row, false);
        CreateValueControl(row);
    }
}

void CDialogSetupNetworkDual::LoadValues()
{
    SetChoices(kChannelRow, EventChoices::channels(*this));
    ValueControl(kChannelRow)->SelectChoice(0);
    const bool pal = Context() && Context()->deviceInfo && Context()->deviceInfo->isPal();
    SetChoices(kResolutionRow, pal ? QStringList {"360x288", "720x288", "720x576"} : QStringList {"360x240", "720x240", "720x480"});
    QStringList qualities;
    for (int id = 73; id <= 76; ++id)
        qualities.append(GetSetupText(id));
    SetChoices(kQualityRow, qualities);
    showChannel(0);
}

void CDialogSetupNetworkDual::fillSpeeds(int resolution)
{
    static const int maxima[] = {12, 6, 3};
    QStringList speeds {QStringLiteral("NONE")};
    for (int k = 1; k <= maxima[std::clamp(resolution, 0, 2)]; ++k)
        speeds.append(QString::number(k));
    SetChoices(kSpeedRow, speeds);
    if (CSetupParser* parser = Parser())
        ValueControl(kSpeedRow)->SelectChoice(int(ImageField::byte(kSpeed + m_channel).read(*parser)));
}

void CDialogSetupNetworkDual::showChannel(int channel)
{
    m_channel = std::clamp(channel, 0, DeviceInfoBlock::kMaxChannels - 1);
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    ValueControl(kResolutionRow)->SelectChoice(int(ImageField::byte(kResolution + m_channel).read(*parser)));
    fillSpeeds(ValueControl(kResolutionRow)->SelectedIndex());
    ValueControl(kQualityRow)->SelectChoice(int(ImageField::byte(kQuality + m_channel).read(*parser)));
}

void CDialogSetupNetworkDual::OnValueChanged(CControlSetupItem* item, int index)
{
    if (item == ValueControl(kChannelRow))
        showChannel(index);
    else if (item == ValueControl(kResolutionRow))
        fillSpeeds(index);
}

bool CDialogSetupNetworkDual::ShowItem(int rowId)
{
    if (rowId == 0) {
        SetRowsVisible(true);
        return false;
    }
    CSetupParser* parser = Parser();
    if (rowId != kFirstRowId || !parser)
        return false;
    const int channels = std::min(ChannelCount(), DeviceInfoBlock::kMaxChannels);
    for (int ch = 0; ch < channels; ++ch) {
        ImageField::byte(kResolution + ch).write(*parser, quint32(ValueControl(kResolutionRow)->SelectedIndex()));
        ImageField::byte(kSpeed + ch).write(*parser, quint32(ValueControl(kSpeedRow)->SelectedIndex()));
        ImageField::byte(kQuality + ch).write(*parser, quint32(ValueControl(kQualityRow)->SelectedIndex()));
    }
    return false;
}
