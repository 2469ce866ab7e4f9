#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// The spot output: the channels it cycles through (check boxes, four a row, as many rows as the
// recorder has channels for), single or multi screen, and the seconds per channel.
class CDialogSetupDisplaySpot : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 6;
    static constexpr int kFirstText = 187;
    static constexpr int kMode = 10087;
    static constexpr int kMask = 10088;
    static constexpr int kSeconds = 10092;

    CDialogSetupDisplaySpot() : CDialogSetupBase(kFirstText) {}
    void ApplySpotMode(int mode);

    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnCheckChanged(CControlSetupItem* item, int box) override;
    void OnValueChanged(CControlSetupItem* item, int index) override;

private:
    int boxChannels() const;
};
