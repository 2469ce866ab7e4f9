#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// The buzzer: a master switch and six events, greyed while the buzzer is off.
class CDialogSetupSysSetBuz : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 7;
    static constexpr int kFirstText = 309;

    CDialogSetupSysSetBuz() : CDialogSetupBase(kFirstText) {}
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;

private:
    void applyMaster(int value);
};
