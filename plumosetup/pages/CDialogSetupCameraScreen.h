#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// Picture adjustment of one channel: brightness, contrast, hue, saturation, sharpness (1..100) and
// a row that puts all five back to 50.
class CDialogSetupCameraScreen : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 6;
    static constexpr int kFirstText = 33;
    static constexpr int kBright = 9568;
    static constexpr int kStride = 32;
    static constexpr int kDefaultValue = 50;

    CDialogSetupCameraScreen() : CDialogSetupBase(kFirstText) {}
    void SelectChannel(int channel);

    void RefreshTexts() override;
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;

private:
    int m_channel = 0;
};
