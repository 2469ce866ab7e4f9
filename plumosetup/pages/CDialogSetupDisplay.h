#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

class CDialogSetupDisplaySpot;

// What the recorder's own monitor shows: on-screen items as bits of one byte, the output resolution
// (shown only), and the way to the spot output's sub-page.
class CDialogSetupDisplay : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 8;
    static constexpr int kFirstText = 177;
    static constexpr int kOptions = 12132;
    static constexpr int kResolution = 12131;
    static constexpr int kSpotRowId = 1010;

    CDialogSetupDisplay() : CDialogSetupBase(kFirstText) {}
    CDialogSetupDisplaySpot* SpotPage() const { return m_spot; }

    void RefreshTexts() override;
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnItemCommand(int rowId) override;
    void ResizeSubPages(int type, int width, int height) override;
    void OnValueChanged(CControlSetupItem* item, int index) override;

private:
    CDialogSetupDisplaySpot* m_spot = nullptr;
};
