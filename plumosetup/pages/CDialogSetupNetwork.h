/*
 * Declares a menu page with two rows, whose own part is to create, title, size and switch its
 * sub-pages.
 */
#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// The network area: two sub-pages, network type and dual stream.
class CDialogSetupNetwork : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 2;
    static constexpr int kFirstText = 199;

    CDialogSetupNetwork() : CDialogSetupBase(kFirstText) {}
    CDialogSetupBase* SubPage(int rowId) const;

    void RefreshTexts() override;
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    // Nothing to load: the rows here are buttons without value controls.
    void LoadValues() override {}
    void OnItemCommand(int rowId) override;
    void ResizeSubPages(int type, int width, int height) override;

private:
    CDialogSetupBase* m_netType = nullptr;
    CDialogSetupBase* m_dual = nullptr;
};
