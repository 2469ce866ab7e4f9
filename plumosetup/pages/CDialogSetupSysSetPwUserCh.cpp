/*
 * Turns one account's 32-bit channel mask in the setup image into check boxes and back.
 * ShowUserChannels chooses the account and sets the boxes from its mask; a click then arrives in
 * OnCheckChanged, which brings "ALL" and the channel boxes into step and writes the mask again.
 * CreateItems has to run first, because the rows it gives boxes decide how many channels the other
 * methods walk through.
 */
#include "plumosetup/pages/CDialogSetupSysSetPwUserCh.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"

#include <algorithm>

namespace {

// Channels needed before rows 1 to 4 get their boxes: with 8 channels rows 1 and 2 have them, and
// rows 3 and 4 are left with a button only.
constexpr int kThreshold[4] = {4, 8, 16, 16};

}

void CDialogSetupSysSetPwUserCh::CreateItems()
{
    CreateRowButton(0, false);
    CreateValueControl(0, CControlSetupItem::CheckBoxes, 1, {QStringLiteral("ALL")});
    for (int row = 1; row < kRows; ++row) {
        CreateRowButton(row, false);
        if (ChannelCount() < kThreshold[row - 1])
            continue;
        QStringList boxes;
        for (int i = 1; i <= 4; ++i) {
            const int ch = 4 * (row - 1) + i;
            boxes.append(ch < 10 ? QStringLiteral("CH %1").arg(ch) : QStringLiteral("CH%1").arg(ch));
        }
        CreateValueControl(row, CControlSetupItem::CheckBoxes, 4, boxes);
    }
}

bool CDialogSetupSysSetPwUserCh::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    return false;
}

// The last row that has boxes sets the limit, so a loop below this count never asks for a box in a
// row without them. With 8 channels row 2 is the last one, which gives 8.
int CDialogSetupSysSetPwUserCh::boxChannels() const
{
    int n = 0;
    for (int row = 1; row < kRows; ++row)
        if (ValueControl(row))
            n = 4 * row;
    return std::min({n, ChannelCount(), DeviceInfoBlock::kMaxChannels});
}

void CDialogSetupSysSetPwUserCh::ShowUserChannels(int account)
{
    m_account = std::clamp(account, 0, 15);
    CSetupParser* parser = Parser();
    const quint32 mask = parser ? ImageField::u32(kChannels + 4 * m_account).read(*parser) : 0;
    for (int ch = 0; ch < boxChannels(); ++ch)
        ValueControl(1 + ch / 4)->SetChecked(ch % 4, (mask >> ch) & 1);
    const int count = std::min(ChannelCount(), 32);
    // Shifting a 32-bit value by 32 is undefined in C++, so the full mask is a case of its own; 8
    // channels give 0xFF.
    const quint32 all = count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1;
    ValueControl(0)->SetChecked(0, count > 0 && (mask & all) == all);
}

void CDialogSetupSysSetPwUserCh::OnCheckChanged(CControlSetupItem* item, int)
{
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    if (item == ValueControl(0)) {
        const bool all = item->IsChecked(0);
        for (int ch = 0; ch < boxChannels(); ++ch)
            ValueControl(1 + ch / 4)->SetChecked(ch % 4, all);
    } else {
        int checked = 0;
        for (int ch = 0; ch < boxChannels(); ++ch)
            checked += ValueControl(1 + ch / 4)->IsChecked(ch % 4);
        ValueControl(0)->SetChecked(0, checked == ChannelCount());
    }
    quint32 mask = 0;
    for (int ch = 0; ch < boxChannels(); ++ch)
        if (ValueControl(1 + ch / 4)->IsChecked(ch % 4))
            mask |= 1u << ch;
    // Each account has four bytes: account 2 is written at 8480 + 8 = 8488, and with only channels
    // 1 and 3 checked the value is 5.
    ImageField::u32(kChannels + 4 * m_account).write(*parser, mask);
}
