#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

#include <array>

class CDialogSetupEventAlarm;
class CDialogSetupEventMotion;
class CDialogSetupEventSensor;

// The Event page: the recording time after an alarm, and the way to the motion, sensor, alarm and
// e-mail sub-pages.
class CDialogSetupEvent : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 6;
    static constexpr int kFirstText = 87;
    static constexpr int kPostAlarm = 9972;
    static constexpr int kDurationRow = 3;

    CDialogSetupEvent() : CDialogSetupBase(kFirstText) {}
    CDialogSetupBase* SubPage(int rowId) const;
    CDialogSetupEventMotion* MotionPage() const;

    void RefreshTexts() override;
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnItemCommand(int rowId) override;
    void ResizeSubPages(int type, int width, int height) override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
    bool SetMotionZones(int channel, const QByteArray& zones) override;

private:
    // Rows 0, 1, 2, 4, 5 (ids 1003..1008 without 1006).
    std::array<CDialogSetupBase*, kRows> m_pages {};
};
