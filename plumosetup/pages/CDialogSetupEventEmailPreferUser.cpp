/*
 * Edits the login for the mail server in the setup image: the on/off choice as one byte, user id
 * and password as text fields. LoadValues fills the three controls, OnValueChanged stores the
 * choice and OnTextChanged the texts, each edit at once, so there is no separate save step here.
 */
#include "plumosetup/pages/CDialogSetupEventEmailPreferUser.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"

void CDialogSetupEventEmailPreferUser::CreateItems()
{
    CreateRowButton(0, false);
    CreateValueControl(0);
    CreateRowButton(1, false);
    CreateValueControl(1, CControlSetupItem::TextEntry);
    CreateRowButton(2, false);
    CreateValueControl(2, CControlSetupItem::TextEntry, 0, {}, true); // masked
}

bool CDialogSetupEventEmailPreferUser::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    return false;
}

void CDialogSetupEventEmailPreferUser::LoadValues()
{
    // The list is filled even without a parser; only the stored values need one.
    SetChoices(0, EventChoices::offOn(*this));
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    ValueControl(0)->SelectChoice(int(ImageField::byte(kEnabled).read(*parser)));
    ValueControl(1)->SetText(ImageField::text(kUser, kUserBytes).readText(*parser));
    ValueControl(2)->SetText(ImageField::text(kPassword, kPasswordBytes).readText(*parser));
}

void CDialogSetupEventEmailPreferUser::OnValueChanged(CControlSetupItem* item, int index)
{
    if (CSetupParser* parser = Parser(); parser && item == ValueControl(0))
        ImageField::byte(kEnabled).write(*parser, quint32(index));
}

void CDialogSetupEventEmailPreferUser::OnTextChanged(CControlSetupItem* item)
{
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    // The user id stops at 128 / 2 - 1 = 63 units, one short of the field, to leave room for the
    // terminating zero.
    if (item == ValueControl(1))
        ImageField::text(kUser, kUserBytes).writeText(*parser, item->GetText(), kUserBytes / 2 - 1);
    else if (item == ValueControl(2))
        ImageField::text(kPassword, kPasswordBytes).writeText(*parser, item->GetText(), kPasswordBytes / 2);
}
