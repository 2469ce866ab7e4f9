#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// The language of the recorder and of this editor. A change is stored first and then posted, so
// every page refreshes with the byte already in the image.
class CDialogSetupSysSetLang : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 1;
    static constexpr int kFirstText = 319;
    static constexpr int kLanguage = 13;

    CDialogSetupSysSetLang() : CDialogSetupBase(kFirstText) {}
    void RefreshTexts() override;
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
};
