/*
 * Shows the write mode from the setup image, and total, free space and usage from the device
 * block, so that either source can be missing while the rows fed by the other are still filled.
 */
#include "plumosetup/pages/CDialogSetupSysInfoHDD.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/pages/InfoText.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupContext.h"

void CDialogSetupSysInfoHDD::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        CreateRowButton(row, false);
        if (row != 1)
            CreateValueControl(row, CControlSetupItem::ReadOnlyText);
    }
}

bool CDialogSetupSysInfoHDD::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    return false;
}

void CDialogSetupSysInfoHDD::LoadValues()
{
    if (CSetupParser* parser = Parser())
        ValueControl(0)->SetText(GetSetupText(ImageField::byte(9772).read(*parser) == 0 ? 83 : 84));
    const DeviceInfoBlock* info = Context() ? Context()->deviceInfo : nullptr;
    if (!info)
        return;
    quint32 total = 0, used = 0;
    // Disks in a state below 3 are left out: a disk in state 3 with sizes 500 and 120 plus one in
    // state 1 give total 500, used 120.
    for (int d = 0; d < DeviceInfoBlock::kDisks; ++d) {
        if (info->diskState(d) < 3)
            continue;
        total += info->diskSizes(d)[0];
        used += info->diskSizes(d)[1];
    }
    ValueControl(2)->SetText(InfoText::size(total));
    // The subtraction is unsigned, so used above total shows as 0 instead of wrapping round.
    ValueControl(3)->SetText(InfoText::size(total > used ? total - used : 0));
    ValueControl(4)->SetText(QStringLiteral("%1 %").arg(info->diskUsage()));
}
