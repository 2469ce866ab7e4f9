#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// The channels one account may use: "ALL" and a box per channel.
class CDialogSetupSysSetPwUserCh : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 5;
    static constexpr int kFirstText = 269;
    static constexpr int kChannels = 8480;

    CDialogSetupSysSetPwUserCh() : CDialogSetupBase(kFirstText) {}
    void ShowUserChannels(int account);

    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override {}
    void OnCheckChanged(CControlSetupItem* item, int box) override;

private:
    int boxChannels() const;
    int m_account = 0;
};
