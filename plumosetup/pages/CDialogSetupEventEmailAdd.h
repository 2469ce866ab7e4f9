#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// The e-mail addresses: four recipients and one sender, each stored as typed.
class CDialogSetupEventEmailAdd : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 7;
    static constexpr int kFirstText = 127;
    static constexpr int kSender = 12562;
    static constexpr int kRecipients = 12690;
    static constexpr int kAddressBytes = 128;
    static constexpr int kAddressUnits = 63; // the field keeps a terminating zero unit

    CDialogSetupEventEmailAdd() : CDialogSetupBase(kFirstText) {}

    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnTextChanged(CControlSetupItem* item) override;

private:
    int offsetOf(int row) const;
};
