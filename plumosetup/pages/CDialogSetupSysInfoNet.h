/*
 * Declares a page of three read-only rows that has no sub-pages and handles no edits of its own.
 */
#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// The recorder's address and ports, read-only.
class CDialogSetupSysInfoNet : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 3;
    static constexpr int kFirstText = 382;

    CDialogSetupSysInfoNet() : CDialogSetupBase(kFirstText) {}
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
};
