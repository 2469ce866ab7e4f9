/*
 * Edits how playback starts, either for one channel or for all of them. ShowPlayChannel takes both
 * the stored byte and the list index, since any value at or above the channel count means ALL. The
 * audio row applies to a single channel, so it is hidden for ALL.
 */
#include "plumosetup/pages/CDialogSetupPlay.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"

#include <algorithm>

void CDialogSetupPlay::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        CreateRowButton(row, false);
        CreateValueControl(row);
    }
}

bool CDialogSetupPlay::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    return false;
}

void CDialogSetupPlay::LoadValues()
{
    // ALL comes after the channels, where ShowPlayChannel expects it at index n.
    SetChoices(0, EventChoices::channels(*this) << QStringLiteral("ALL"));
    QStringList starts; // "First", "5 Min ago" ... "24 Hours ago"
    for (int id = kStartTexts; id < kStartTexts + 7; ++id)
        starts.append(GetSetupText(id));
    SetChoices(1, starts);
    SetChoices(2, EventChoices::offOn(*this));
    if (CSetupParser* parser = Parser())
        ShowPlayChannel(int(ImageField::byte(kChannel).read(*parser)));
}

void CDialogSetupPlay::ShowPlayChannel(int value)
{
    const int n = std::min(ChannelCount(), DeviceInfoBlock::kMaxChannels);
    // With 4 channels, stored 255 and list index 4 both select entry 4, ALL.
    const bool all = value >= n || value == kAll;
    ValueControl(0)->SelectChoice(all ? n : value);
    RowButton(2)->setVisible(!all);
    ValueControl(2)->setVisible(!all);
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    ValueControl(1)->SelectChoice(int(ImageField::byte(kStart).read(*parser)));
    if (!all)
        ValueControl(2)->SelectChoice(int(ImageField::byte(kAudio).read(*parser)));
}

void CDialogSetupPlay::OnValueChanged(CControlSetupItem* item, int index)
{
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    if (item == ValueControl(0)) {
        ShowPlayChannel(index);
        const int n = std::min(ChannelCount(), DeviceInfoBlock::kMaxChannels);
        // ALL is stored as 255 rather than as its index, which shifts with the channel count: with
        // 4 channels, index 4 is written as 255.
        ImageField::byte(kChannel).write(*parser, quint32(index < n ? index : kAll));
    } else if (item == ValueControl(1)) {
        ImageField::byte(kStart).write(*parser, quint32(index));
    } else if (item == ValueControl(2)) {
        ImageField::byte(kAudio).write(*parser, quint32(index));
    }
}
