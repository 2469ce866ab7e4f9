#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// Write mode, total and free size of the disks in use, and the usage, read-only.
class CDialogSetupSysInfoHDD : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 5;
    static constexpr int kFirstText = 392;

    CDialogSetupSysInfoHDD() : CDialogSetupBase(kFirstText) {}
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
};
