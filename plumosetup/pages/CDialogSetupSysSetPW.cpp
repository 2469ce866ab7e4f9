/*
 * Edits the key lock time and leads to the accounts page, which OnItemCommand makes on first
 * opening. ShowItem is the way in and out: before leaving the accounts it calls LeaveAccount, so a
 * typed but unconfirmed password is dealt with first. It then swaps the views through
 * SwitchSubView.
 */
#include "plumosetup/pages/CDialogSetupSysSetPW.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/CDialogSetupSysSetPwUser.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"

void CDialogSetupSysSetPW::CreateItems()
{
    CreateRowButton(0, true);
    CreateRowButton(1, false);
    CreateValueControl(1);
}

void CDialogSetupSysSetPW::RefreshTexts()
{
    CDialogSetupBase::RefreshTexts();
    if (m_user)
        m_user->RefreshTexts();
}

void CDialogSetupSysSetPW::LoadValues()
{
    // The byte holds the position in this list, not a time: the entry starting with 5 is stored as
    // 4.
    SetChoices(1, {GetSetupText(4), QStringLiteral("30 %1").arg(GetSetupText(7)), QStringLiteral(" 1 %1").arg(GetSetupText(8)),
                   QStringLiteral(" 3 %1").arg(GetSetupText(8)), QStringLiteral(" 5 %1").arg(GetSetupText(8)),
                   QStringLiteral("10 %1").arg(GetSetupText(8))});
    if (CSetupParser* parser = Parser())
        ValueControl(1)->SelectChoice(int(ImageField::byte(kKeyLock).read(*parser)));
}

void CDialogSetupSysSetPW::OnValueChanged(CControlSetupItem* item, int index)
{
    if (CSetupParser* parser = Parser(); parser && item == ValueControl(1))
        ImageField::byte(kKeyLock).write(*parser, quint32(index));
}

void CDialogSetupSysSetPW::OnItemCommand(int rowId)
{
    if (rowId != kFirstRowId)
        return;
    if (!m_user) {
        m_user = new CDialogSetupSysSetPwUser;
        CreateSubPage(m_user, CDialogSetupSysSetPwUser::kRows);
    }
    TitleSubPage(m_user, kFirstText);
}

bool CDialogSetupSysSetPW::ShowItem(int rowId)
{
    // Runs before the switch, while the accounts page is still the current view and its question
    // belongs to what is on screen.
    if (m_user && CurrentSubView() == kFirstRowId && rowId != kFirstRowId)
        m_user->LeaveAccount();
    OnItemCommand(rowId);
    CDialogSetupBase* next = rowId == kFirstRowId ? m_user : nullptr;
    return SwitchSubView(CurrentSubView() == kFirstRowId ? m_user : nullptr, next,
                         next ? rowId : (rowId == 0 ? 0 : -1));
}

void CDialogSetupSysSetPW::ResizeSubPages(int, int width, int height)
{
    if (m_user)
        m_user->setGeometry(0, 0, width, height);
}
