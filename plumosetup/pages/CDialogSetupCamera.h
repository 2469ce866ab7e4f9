/*
 * Ties the rows of a settings page to fixed offsets in the setup image, with one current channel
 * deciding which entry the per-channel rows read and write.
 */
#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

class CDialogSetupCameraPTZ;
class CDialogSetupCameraScreen;

// The Camera page: per channel its name, screen hiding and audio, the change time shared by all
// channels, and the way to the screen and PTZ sub-pages.
class CDialogSetupCamera : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 7;
    static constexpr int kFirstText = 23;
    static constexpr int kNames = 8544;
    static constexpr int kNameBytes = 32;
    // Holds one bit per channel, as kAudio does, while kChangeTime is a single byte that does not
    // depend on the channel.
    static constexpr int kScreenHide = 12168;
    static constexpr int kAudio = 9752;
    static constexpr int kChangeTime = 12136;
    static constexpr int kScreenRowId = 1006;
    static constexpr int kPtzRowId = 1007;

    CDialogSetupCamera();
    void SelectChannel(int channel);
    int Channel() const { return m_channel; }
    CDialogSetupCameraScreen* ScreenPage() const { return m_screen; }
    CDialogSetupCameraPTZ* PtzPage() const { return m_ptz; }

    void RefreshTexts() override;
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnItemCommand(int rowId) override;
    void ResizeSubPages(int type, int width, int height) override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
    void OnTextChanged(CControlSetupItem* item) override;
    void ResetChannel() override { SelectChannel(0); }

private:
    CDialogSetupBase* subPage(int rowId) const;

    // Both sub-pages stay null until their row is first opened, and so do the results of PtzPage
    // and ScreenPage.
    CDialogSetupCameraPTZ* m_ptz = nullptr;
    CDialogSetupCameraScreen* m_screen = nullptr;
    // Zero-based and kept within 0..15 by SelectChannel; the list shows it as "CH 1" and up.
    int m_channel = 0;
};
