/*
 * Declares a page that keeps a current sensor and the image offsets its rows read and write for
 * it.
 */
#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// Sensor inputs: contact type, linked channel, pop-up per sensor, and the pop-down time.
class CDialogSetupEventSensor : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 5;
    static constexpr int kFirstText = 107;
    static constexpr int kType = 10732;
    // Start of an array with one byte per sensor; kType and kPopup hold one bit per sensor, and
    // kPopdown is a single byte shared by them all.
    static constexpr int kLinked = 10748;
    static constexpr int kPopup = 13436;
    static constexpr int kPopdown = 13440;

    CDialogSetupEventSensor() : CDialogSetupBase(kFirstText) {}
    void LoadSensor(int sensor);
    int Sensor() const { return m_sensor; }

    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;

private:
    int m_sensor = 0;
};
