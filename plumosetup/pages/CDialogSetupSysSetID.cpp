/*
 * Edits the recorder's name and number, loading both from the setup image and writing each change
 * back at once through the handler for its kind of control.
 */
#include "plumosetup/pages/CDialogSetupSysSetID.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"

void CDialogSetupSysSetID::CreateItems()
{
    CreateRowButton(0, false);
    CreateValueControl(0, CControlSetupItem::TextEntry);
    CreateRowButton(1, false);
    CreateValueControl(1);
}

bool CDialogSetupSysSetID::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    return false;
}

void CDialogSetupSysSetID::LoadValues()
{
    // The range has to be set before the number is selected; it starts at 0, so the choice index
    // is the stored number.
    ValueControl(1)->SetChoiceRange(0, 101);
    if (CSetupParser* parser = Parser()) {
        ValueControl(0)->SetText(ImageField::text(kName, kNameBytes).readText(*parser));
        ValueControl(1)->SelectChoice(int(ImageField::byte(kNumber).read(*parser)));
    }
}

void CDialogSetupSysSetID::OnValueChanged(CControlSetupItem* item, int index)
{
    if (CSetupParser* parser = Parser(); parser && item == ValueControl(1))
        ImageField::byte(kNumber).write(*parser, quint32(index));
}

void CDialogSetupSysSetID::OnTextChanged(CControlSetupItem* item)
{
    if (CSetupParser* parser = Parser(); parser && item == ValueControl(0))
        ImageField::text(kName, kNameBytes).writeText(*parser, item->GetText());
}
