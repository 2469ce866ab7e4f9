/*
 * Edits which channels the spot output shows, its mode and its seconds per channel, straight in
 * the setup image behind the parser. LoadValues fills the choosers and passes the stored mode to
 * ApplySpotMode, which sets boxes and time from the image and enables them only in mode 0. User
 * changes are written at once by OnCheckChanged and OnValueChanged. CreateItems has to run first,
 * because loading and editing use its controls.
 */
#include "plumosetup/pages/CDialogSetupDisplaySpot.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"

#include <algorithm>

namespace {

constexpr int kSpotModeRow = 4, kSpotTimeRow = 5;
// Fewest channels that give each box row: 8 channels make rows 0 and 1, and 16 add rows 2 and 3
// together.
constexpr int kThreshold[4] = {4, 8, 16, 16};

}

void CDialogSetupDisplaySpot::CreateItems()
{
    const int channels = ChannelCount();
    for (int row = 0; row < kRows; ++row) {
        CreateRowButton(row, false);
        if (row < 4) {
            if (channels < kThreshold[row])
                continue;
            QStringList boxes;
            for (int i = 1; i <= 4; ++i) {
                const int ch = 4 * row + i;
                boxes.append(ch < 10 ? QStringLiteral("CH %1").arg(ch) : QStringLiteral("CH%1").arg(ch));
            }
            CreateValueControl(row, CControlSetupItem::CheckBoxes, 4, boxes);
        } else {
            CreateValueControl(row);
        }
    }
}

// Number of channels that have a box. The last row with a control sets the limit, so callers can
// use ValueControl(ch / 4) without a null test; rows 0 and 1 alone give n = 8.
int CDialogSetupDisplaySpot::boxChannels() const
{
    int n = 0;
    for (int row = 0; row < 4; ++row)
        if (ValueControl(row))
            n = 4 * (row + 1);
    return std::min(n, std::min(ChannelCount(), DeviceInfoBlock::kMaxChannels));
}

void CDialogSetupDisplaySpot::LoadValues()
{
    SetChoices(kSpotModeRow, {GetSetupText(197), GetSetupText(198)});
    QStringList times;
    for (int s = 3; s <= 15; ++s)
        times.append(QStringLiteral("%1 %2").arg(s).arg(GetSetupText(7)));
    SetChoices(kSpotTimeRow, times);
    ValueControl(kSpotTimeRow)->SelectChoice(0);
    CSetupParser* parser = Parser();
    const int mode = parser ? int(ImageField::byte(kMode).read(*parser)) : 0;
    ValueControl(kSpotModeRow)->SelectChoice(mode);
    ApplySpotMode(mode);
}

void CDialogSetupDisplaySpot::ApplySpotMode(int mode)
{
    CSetupParser* parser = Parser();
    const quint32 mask = parser ? ImageField::u32(kMask).read(*parser) : 0;
    // Bit ch belongs to box ch % 4 of row ch / 4, so bit 5 is the second box of row 1, labelled CH
    // 6.
    for (int ch = 0; ch < boxChannels(); ++ch)
        ValueControl(ch / 4)->SetChecked(ch % 4, (mask >> ch) & 1);
    if (parser)
        ValueControl(kSpotTimeRow)->SelectChoice(int(ImageField::u32(kSeconds).read(*parser)) - 3);
    for (int row = 0; row < 4; ++row)
        if (CControlSetupItem* boxes = ValueControl(row))
            boxes->EnableItem(mode == 0);
    ValueControl(kSpotTimeRow)->EnableItem(mode == 0);
}

bool CDialogSetupDisplaySpot::ShowItem(int)
{
    return false;
}

void CDialogSetupDisplaySpot::OnCheckChanged(CControlSetupItem*, int)
{
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    quint32 mask = 0;
    for (int ch = 0; ch < boxChannels(); ++ch)
        if (ValueControl(ch / 4)->IsChecked(ch % 4))
            mask |= 1u << ch;
    ImageField::u32(kMask).write(*parser, mask);
}

void CDialogSetupDisplaySpot::OnValueChanged(CControlSetupItem* item, int index)
{
    CSetupParser* parser = Parser();
    if (item == ValueControl(kSpotModeRow)) {
        ApplySpotMode(index);
        if (parser)
            ImageField::byte(kMode).write(*parser, quint32(index));
    } else if (item == ValueControl(kSpotTimeRow) && parser) {
        // Index 0 stands for 3 seconds, so index 7 is stored as 10; ApplySpotMode subtracts the 3
        // again.
        ImageField::u32(kSeconds).write(*parser, quint32(index + 3));
    }
}
