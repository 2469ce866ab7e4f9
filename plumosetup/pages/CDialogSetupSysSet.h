#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

#include <array>

// The system area: name and number, passwords, date and time, buzzer, language and hard disks,
// each a sub-page made on first use.
class CDialogSetupSysSet : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 6;
    static constexpr int kFirstText = 229;
    static constexpr int kHddId = 1008;

    CDialogSetupSysSet() : CDialogSetupBase(kFirstText) {}
    CDialogSetupBase* SubPage(int rowId) const;

    void RefreshTexts() override;
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override {}
    void OnItemCommand(int rowId) override;
    void ResizeSubPages(int type, int width, int height) override;

private:
    std::array<CDialogSetupBase*, kRows> m_pages {};
};
