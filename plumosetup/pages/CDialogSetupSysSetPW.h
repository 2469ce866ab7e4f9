/*
 * Declares a two-row page: row 0 opens the accounts, row 1 holds the key lock time at image offset
 * kKeyLock.
 */
#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

class CDialogSetupSysSetPwUser;

// The key lock time and the way to the recorder's accounts.
class CDialogSetupSysSetPW : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 2;
    static constexpr int kFirstText = 249;
    static constexpr int kKeyLock = 15;

    CDialogSetupSysSetPW() : CDialogSetupBase(kFirstText) {}
    // Null until the accounts are first opened, so callers have to check it.
    CDialogSetupSysSetPwUser* UserPage() const { return m_user; }

    void RefreshTexts() override;
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnItemCommand(int rowId) override;
    void ResizeSubPages(int type, int width, int height) override;
    void OnValueChanged(CControlSetupItem* item, int index) override;

private:
    CDialogSetupSysSetPwUser* m_user = nullptr;
};
