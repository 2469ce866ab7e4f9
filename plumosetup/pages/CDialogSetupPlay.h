#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// How the recorder starts playback: one channel or all, the start point, and audio for one channel.
class CDialogSetupPlay : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 3;
    static constexpr int kFirstText = 167;
    static constexpr int kChannel = 14692;
    static constexpr int kStart = 14693;
    static constexpr int kAudio = 14694;
    static constexpr int kAll = 255;
    // The seven playback start points, "First" to "24 Hours ago", in the setup text tables.
    static constexpr int kStartTexts = 417;

    CDialogSetupPlay() : CDialogSetupBase(kFirstText) {}
    void ShowPlayChannel(int value);

    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
};
