/*
 * Shows the address and two ports straight from the setup image, in rows that can't be edited.
 */
#include "plumosetup/pages/CDialogSetupSysInfoNet.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/AddressText.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"

void CDialogSetupSysInfoNet::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        CreateRowButton(row, false);
        CreateValueControl(row, CControlSetupItem::ReadOnlyText);
    }
}

bool CDialogSetupSysInfoNet::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    return false;
}

void CDialogSetupSysInfoNet::LoadValues()
{
    // With no setup image open the rows keep their text.
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    // The four address bytes lie one after another, 9730 to 9733, and are formatted in that order.
    std::array<quint8, 4> address {};
    for (int i = 0; i < 4; ++i)
        address[std::size_t(i)] = quint8(ImageField::byte(9730 + i).read(*parser));
    ValueControl(0)->SetText(AddressText::format(address));
    ValueControl(1)->SetText(QString::number(ImageField {9746, 2, -1}.read(*parser)));
    ValueControl(2)->SetText(QString::number(ImageField {9748, 2, -1}.read(*parser)));
}
