/*
 * Maps rows to storage by row number: rows 0 to 2 are consecutive bytes from kWindow, and rows 4
 * to 9 are bits 0 to 5 of the byte at kContent. LoadValues and OnValueChanged have to use the same
 * mapping, or a choice would come back in another row.
 */
#include "plumosetup/pages/CDialogSetupEventEmailPreferTr.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"

void CDialogSetupEventEmailPreferTr::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        CreateRowButton(row, false);
        // Row 3 has a button but no value control, so the loops below leave it out.
        if (row != 3)
            CreateValueControl(row);
    }
}

bool CDialogSetupEventEmailPreferTr::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    return false;
}

void CDialogSetupEventEmailPreferTr::LoadValues()
{
    SetChoices(0, EventChoices::offOn(*this));
    // Hours start at 0, so the choice index and the stored byte are the hour itself.
    ValueControl(1)->SetChoiceRange(0, 24);
    ValueControl(2)->SetChoiceRange(0, 24);
    for (int row = 4; row < kRows; ++row)
        SetChoices(row, {GetSetupText(5), GetSetupText(6)});
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    for (int row = 0; row < 3; ++row)
        ValueControl(row)->SelectChoice(int(ImageField::byte(kWindow + row).read(*parser)));
    // Row 6, for example, shows bit 2 of the byte, mask value 4.
    for (int row = 4; row < kRows; ++row)
        ValueControl(row)->SelectChoice(int(ImageField::maskBitOfByte(kContent, row - 4).read(*parser)));
}

void CDialogSetupEventEmailPreferTr::OnValueChanged(CControlSetupItem* item, int index)
{
    CSetupParser* parser = Parser();
    for (int row = 0; parser && row < kRows; ++row) {
        if (row == 3 || ValueControl(row) != item)
            continue;
        if (row < 3)
            ImageField::byte(kWindow + row).write(*parser, quint32(index));
        else
            ImageField::maskBitOfByte(kContent, row - 4).write(*parser, index > 0);
    }
}
