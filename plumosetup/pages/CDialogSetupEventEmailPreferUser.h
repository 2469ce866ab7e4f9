#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// SMTP authentication: on or off, the user id and the password (masked in its edit).
class CDialogSetupEventEmailPreferUser : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 3;
    static constexpr int kFirstText = 157;
    static constexpr int kEnabled = 13204;
    static constexpr int kUser = 13472;
    static constexpr int kUserBytes = 128;
    static constexpr int kPassword = 13600;
    static constexpr int kPasswordBytes = 64;

    CDialogSetupEventEmailPreferUser() : CDialogSetupBase(kFirstText) {}

    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
    void OnTextChanged(CControlSetupItem* item) override;
};
