#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

// When no mail is sent (a daily window of hours) and which kinds of event a mail reports.
class CDialogSetupEventEmailPreferTr : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 10;
    static constexpr int kFirstText = 147;
    static constexpr int kWindow = 14688; // on/off, start hour, end hour
    static constexpr int kContent = 13202;

    CDialogSetupEventEmailPreferTr() : CDialogSetupBase(kFirstText) {}

    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
};
