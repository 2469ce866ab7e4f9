#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

class CDialogSetupRecordShedule;

// How each channel records: picture size by camera class, quality, speed and mode, a second set
// for event recording in "C + E", copying to all channels, and the way to the weekly schedule.
class CDialogSetupRecord : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 9;
    static constexpr int kFirstText = 53;
    static constexpr int kResolution = 48;
    static constexpr int kSpeed = 80;
    static constexpr int kQuality = 112;
    static constexpr int kEventResolution = 144;
    static constexpr int kEventSpeed = 176;
    static constexpr int kEventQuality = 208;
    static constexpr int kMode = 12300;
    static constexpr int kApplyAllId = 1003;
    static constexpr int kScheduleId = 1008;
    static constexpr int kEventMode = 4;
    static constexpr int kScheduleMode = 5;

    CDialogSetupRecord() : CDialogSetupBase(kFirstText) {}
    void LoadChannel(int channel);
    void ApplyToAllChannels();
    void ShowEventRows(int mode);
    int Channel() const { return m_channel; }
    CDialogSetupRecordShedule* SchedulePage() const { return m_schedule; }
    static QStringList ResolutionChoices(int cameraClass);

    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnItemCommand(int rowId) override;
    void ResizeSubPages(int type, int width, int height) override;
    void OnItemClick(CControlSetupItem* item) override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
    void ResetChannel() override;

private:
    void fillSpeedChoices(int row, int resolutionIndex);
    int cameraClass() const;

    CDialogSetupRecordShedule* m_schedule = nullptr;
    int m_channel = 0;
};
