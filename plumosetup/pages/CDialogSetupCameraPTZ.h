#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// Pan/tilt/zoom of one channel: protocol, address, the four reverse flags and the serial speed.
// The reverse flags sit in four 4-byte arrays, so only channels 0..3 have them; above, the rows are
// disabled instead of writing into the flags of another channel.
class CDialogSetupCameraPTZ : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 10;
    static constexpr int kFirstText = 43;
    static constexpr int kProtocol = 10492;
    static constexpr int kPtzId = 10524;
    static constexpr int kReverse = 10036; // Pan; Tilt, Zoom and Focus follow 4 bytes apart
    static constexpr int kReverseChannels = 4;
    static constexpr int kBaud = 10588;

    CDialogSetupCameraPTZ() : CDialogSetupBase(kFirstText) {}
    void SelectChannel(int channel);

    void RefreshTexts() override;
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;

private:
    int m_channel = 0;
};
