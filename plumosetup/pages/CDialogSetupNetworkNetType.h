#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// Addressing: DDNS, the two ports (range choosers of 65,536 numbers made on demand), static or
// DHCP and the four addresses.
class CDialogSetupNetworkNetType : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 8;
    static constexpr int kFirstText = 209;
    static constexpr int kType = 9729;
    static constexpr int kPort = 9746;
    static constexpr int kWebPort = 9748;
    static constexpr int kDdns = 9775;

    CDialogSetupNetworkNetType() : CDialogSetupBase(kFirstText) {}
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
    void OnTextChanged(CControlSetupItem* item) override;

private:
    void showAddresses(bool show);
};
