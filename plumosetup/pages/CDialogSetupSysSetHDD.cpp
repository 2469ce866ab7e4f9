/*
 * Edits the write mode, the automatic deletion and a type for each disk, and shows disk count and
 * capacity from the device block. LoadValues fills the choice lists, then selects the stored
 * values, and ends in ShowDisk, which shows one disk in the type and capacity rows. Choosing
 * another disk calls ShowDisk again and stores nothing, while the other choices are written to the
 * setup image at once.
 */
#include "plumosetup/pages/CDialogSetupSysSetHDD.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupContext.h"

#include <algorithm>

namespace {

constexpr int kHddModeRow = 0, kDeleteRow = 1, kCountRow = 2, kDiskRow = 3, kHddTypeRow = 4, kCapacityRow = 5;

}

int CDialogSetupSysSetHDD::DiskCount() const
{
    // The block describes eight disks; a larger count from the recorder would read past them.
    return Context() && Context()->deviceInfo ? std::min(Context()->deviceInfo->diskCount(), DeviceInfoBlock::kDisks) : 0;
}

void CDialogSetupSysSetHDD::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        CreateRowButton(row, false);
        CreateValueControl(row, row == kCountRow || row == kCapacityRow ? CControlSetupItem::ReadOnlyText
                                                                         : CControlSetupItem::OptionList);
    }
}

bool CDialogSetupSysSetHDD::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    return false;
}

void CDialogSetupSysSetHDD::LoadValues()
{
    SetChoices(kHddModeRow, {GetSetupText(83), GetSetupText(84)});
    // One entry stands before the numbers, so position and stored byte agree: the entry "3" is
    // choice 3 and is stored as 3.
    QStringList months {GetSetupText(4)};
    for (int m = 1; m <= 12; ++m)
        months.append(QString::number(m));
    SetChoices(kDeleteRow, months);
    ValueControl(kCountRow)->SetText(QString::number(DiskCount()));
    QStringList disks;
    for (int d = 0; d < DiskCount(); ++d)
        disks.append(QStringLiteral("HDD %1").arg(d));
    SetChoices(kDiskRow, disks);
    QStringList types {GetSetupText(85)};
    // The second type is offered only when the channel count is not 4.
    if (ChannelCount() != 4)
        types.append(GetSetupText(86));
    SetChoices(kHddTypeRow, types);
    if (CSetupParser* parser = Parser()) {
        ValueControl(kHddModeRow)->SelectChoice(int(ImageField::byte(kWriteMode).read(*parser)));
        ValueControl(kDeleteRow)->SelectChoice(int(ImageField::byte(kAutoDelete).read(*parser)));
    }
    ValueControl(kDiskRow)->SelectChoice(0);
    ShowDisk(0);
}

void CDialogSetupSysSetHDD::ShowDisk(int disk)
{
    // Keeps the type offset inside the eight bytes 9764 to 9771; a disk number of 8 would
    // otherwise reach 9772, the write mode.
    const int d = std::clamp(disk, 0, DeviceInfoBlock::kDisks - 1);
    if (CSetupParser* parser = Parser())
        ValueControl(kHddTypeRow)->SelectChoice(int(ImageField::byte(kDiskType + d).read(*parser)));
    const DeviceInfoBlock* info = Context() ? Context()->deviceInfo : nullptr;
    const int state = info ? info->diskState(d) : 0;
    // sizes[0] is the total and sizes[1] the used space, so 500 and 120 read as 120 GB / 500 GB.
    const auto sizes = info ? info->diskSizes(d) : std::array<quint16, 2> {0, 0};
    QString text;
    if (state == 2)
        text = GetSetupText(339);
    else if (state == 1)
        text = GetSetupText(340);
    else
        text = QStringLiteral("%1 GB / %2 GB").arg(sizes[1]).arg(sizes[0]);
    ValueControl(kCapacityRow)->SetText(text);
}

void CDialogSetupSysSetHDD::OnValueChanged(CControlSetupItem* item, int index)
{
    // Handled before the parser check, so capacities can be viewed without a setup image.
    if (item == ValueControl(kDiskRow))
        return ShowDisk(index);
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    // The type goes to the disk chosen in the disk row: with disk 2 selected it is written to
    // 9766.
    if (item == ValueControl(kHddModeRow))
        ImageField::byte(kWriteMode).write(*parser, quint32(index));
    else if (item == ValueControl(kDeleteRow))
        ImageField::byte(kAutoDelete).write(*parser, quint32(index));
    else if (item == ValueControl(kHddTypeRow))
        ImageField::byte(kDiskType + std::clamp(ValueControl(kDiskRow)->SelectedIndex(), 0, DeviceInfoBlock::kDisks - 1))
            .write(*parser, quint32(index));
}
