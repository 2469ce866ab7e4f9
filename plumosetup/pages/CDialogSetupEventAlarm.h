#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// Alarm outputs: per sensor and per motion channel (each with "Apply all channels"), the output
// contact, record fail and warning, and the relay duration.
class CDialogSetupEventAlarm : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 10;
    static constexpr int kFirstText = 117;
    static constexpr int kSensorOutput = 10780;
    static constexpr int kMotionOutput = 10832;
    static constexpr int kContact = 12152;
    static constexpr int kRecordFail = 12158;
    static constexpr int kRecordWarning = 12160;
    static constexpr int kRelay = 12166;

    CDialogSetupEventAlarm() : CDialogSetupBase(kFirstText) {}
    // Sensor 0 and channel 0, in the choosers and the rows below them.
    void ResetSelection();

    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;

private:
    int m_sensor = 0;
    int m_channel = 0;
};
