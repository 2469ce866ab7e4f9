/*
 * Declares a two-row page and the image offsets its fields use.
 */
#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// The recorder's name (16 UTF-16 units) and number (0..100).
class CDialogSetupSysSetID : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 2;
    static constexpr int kFirstText = 239;
    static constexpr int kName = 10052;
    // Two bytes for each of the 16 units; reading and writing the name both use this size.
    static constexpr int kNameBytes = 32;
    static constexpr int kNumber = 12;

    CDialogSetupSysSetID() : CDialogSetupBase(kFirstText) {}
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
    void OnTextChanged(CControlSetupItem* item) override;
};
