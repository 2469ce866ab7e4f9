#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// The second stream of every channel: resolution, quality and speed, shown per channel and written
// to all channels at once.
class CDialogSetupNetworkDual : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 5;
    static constexpr int kFirstText = 219;
    static constexpr int kResolution = 7296;
    static constexpr int kSpeed = 7328;
    static constexpr int kQuality = 7360;

    CDialogSetupNetworkDual() : CDialogSetupBase(kFirstText) {}
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;

private:
    void showChannel(int channel);
    void fillSpeeds(int resolution);
    int m_channel = 0;
};
