/*
 * Shows the second-stream settings of one channel and writes them to all channels in use.
 * showChannel reads the stored bytes into the controls, and fillSpeeds rebuilds the speed list,
 * whose length depends on the resolution. Changing a value touches just the controls; the image is
 * written when ShowItem gets kFirstRowId.
 */
#include "plumosetup/pages/CDialogSetupNetworkDual.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupContext.h"

#include <algorithm>

namespace {

constexpr int kDualChannelRow = 1, kDualResolutionRow = 2, kDualQualityRow = 3, kDualSpeedRow = 4;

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
    SetChoices(kDualChannelRow, EventChoices::channels(*this));
    ValueControl(kDualChannelRow)->SelectChoice(0);
    // Without a context or device info this is false, and the 240 and 480 line sizes are offered.
    const bool pal = Context() && Context()->deviceInfo && Context()->deviceInfo->isPal();
    SetChoices(kDualResolutionRow, pal ? QStringList {"360x288", "720x288", "720x576"} : QStringList {"360x240", "720x240", "720x480"});
    QStringList qualities;
    for (int id = 73; id <= 76; ++id)
        qualities.append(GetSetupText(id));
    SetChoices(kDualQualityRow, qualities);
    showChannel(0);
}

void CDialogSetupNetworkDual::fillSpeeds(int resolution)
{
    static const int maxima[] = {12, 6, 3};
    QStringList speeds {QStringLiteral("NONE")};
    // NONE sits at index 0, so an index equals the speed it shows: resolution 2 gives NONE, 1, 2,
    // 3.
    for (int k = 1; k <= maxima[std::clamp(resolution, 0, 2)]; ++k)
        speeds.append(QString::number(k));
    SetChoices(kDualSpeedRow, speeds);
    // The new list takes its selection from the image; a speed picked but not yet written is
    // dropped.
    if (CSetupParser* parser = Parser())
        ValueControl(kDualSpeedRow)->SelectChoice(int(ImageField::byte(kSpeed + m_channel).read(*parser)));
}

void CDialogSetupNetworkDual::showChannel(int channel)
{
    m_channel = std::clamp(channel, 0, DeviceInfoBlock::kMaxChannels - 1);
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    ValueControl(kDualResolutionRow)->SelectChoice(int(ImageField::byte(kResolution + m_channel).read(*parser)));
    // Needs the resolution selected first, since that decides the speed list.
    fillSpeeds(ValueControl(kDualResolutionRow)->SelectedIndex());
    ValueControl(kDualQualityRow)->SelectChoice(int(ImageField::byte(kQuality + m_channel).read(*parser)));
}

void CDialogSetupNetworkDual::OnValueChanged(CControlSetupItem* item, int index)
{
    if (item == ValueControl(kDualChannelRow))
        showChannel(index);
    else if (item == ValueControl(kDualResolutionRow))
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
    // Channels beyond the device's count keep their bytes.
    const int channels = std::min(ChannelCount(), DeviceInfoBlock::kMaxChannels);
    for (int ch = 0; ch < channels; ++ch) {
        // The same three indexes go to each channel, whichever one is shown.
        ImageField::byte(kResolution + ch).write(*parser, quint32(ValueControl(kDualResolutionRow)->SelectedIndex()));
        ImageField::byte(kSpeed + ch).write(*parser, quint32(ValueControl(kDualSpeedRow)->SelectedIndex()));
        ImageField::byte(kQuality + ch).write(*parser, quint32(ValueControl(kDualQualityRow)->SelectedIndex()));
    }
    return false;
}
