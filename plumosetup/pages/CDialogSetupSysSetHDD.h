#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// Hard disks: write mode, automatic deletion, and per disk its type and used capacity.
class CDialogSetupSysSetHDD : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 6;
    static constexpr int kFirstText = 329;
    static constexpr int kAutoDelete = 9751;
    static constexpr int kDiskType = 9764;
    static constexpr int kWriteMode = 9772;

    CDialogSetupSysSetHDD() : CDialogSetupBase(kFirstText) {}
    void ShowDisk(int disk);
    int DiskCount() const;

    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
};
