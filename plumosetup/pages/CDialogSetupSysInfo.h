/*
 * Declares a page whose first five rows show values and whose last two each lead to a sub-page,
 * made only when its row is first opened.
 */
#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// What the recorder reported about itself, read-only, with network and disk sub-pages.
class CDialogSetupSysInfo : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 7;
    static constexpr int kFirstText = 372;
    static constexpr int kNetId = 1008;
    static constexpr int kHddId = 1009;

    CDialogSetupSysInfo() : CDialogSetupBase(kFirstText) {}
    CDialogSetupBase* SubPage(int rowId) const;

    void RefreshTexts() override;
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnItemCommand(int rowId) override;
    void ResizeSubPages(int type, int width, int height) override;

private:
    // Null until the network row is first opened; SubPage then returns it for kNetId.
    CDialogSetupBase* m_net = nullptr;
    CDialogSetupBase* m_hdd = nullptr;
};
