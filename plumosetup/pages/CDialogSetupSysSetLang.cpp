/*
 * Lets the user choose one of three languages, stores the choice in the setup image and tells the
 * parent widget, whose handling runs after the store.
 */
#include "plumosetup/pages/CDialogSetupSysSetLang.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupMessages.h"

void CDialogSetupSysSetLang::CreateItems()
{
    CreateRowButton(0, false);
    CreateValueControl(0);
}

bool CDialogSetupSysSetLang::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    return false;
}

void CDialogSetupSysSetLang::RefreshTexts()
{
    CDialogSetupBase::RefreshTexts();
    update();
}

void CDialogSetupSysSetLang::LoadValues()
{
    // The position in this list is the value of the stored byte: 0 English, 1 Japanese, 2 Korean,
    // so the order must stay.
    SetChoices(0, {QStringLiteral("English"), QString::fromUtf8("日本語"), QString::fromUtf8("한국어")});
    if (CSetupParser* parser = Parser())
        ValueControl(0)->SelectChoice(int(ImageField::byte(kLanguage).read(*parser)));
}

void CDialogSetupSysSetLang::OnValueChanged(CControlSetupItem* item, int index)
{
    CSetupParser* parser = Parser();
    // Choosing the language already in use posts and writes nothing.
    if (!parser || item != ValueControl(0) || index == Language())
        return;
    // Posted, not sent: the byte below is stored before any page refreshes from the image.
    postSetupNotify(parentWidget(), SetupMsg::NOTIFY_LANGUAGE, 0, this, index);
    ImageField::byte(kLanguage).write(*parser, quint32(index));
}
