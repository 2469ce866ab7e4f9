#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

#include <QDateTime>
#include <functional>

// Date and time formats, time zone, NTP and its server. The computer's date and time are shown for
// reference only: nothing here can set the recorder's clock, so no picker or "apply" is offered.
class CDialogSetupSysSetTime : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 8;
    static constexpr int kFirstText = 279;
    static constexpr int kDateFormat = 240;
    static constexpr int kTimeFormat = 241;
    static constexpr int kZone = 242;
    static constexpr int kNtp = 252;
    static constexpr int kServer = 256;
    static constexpr int kServerBytes = 128;

    CDialogSetupSysSetTime() : CDialogSetupBase(kFirstText) {}
    void ShowNtpRows(bool on);
    static QStringList Zones();
    // The clock shown in rows 4 and 5 (tests fix it).
    static void SetClock(std::function<QDateTime()> clock);

    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void ResizeSubPages(int type, int width, int height) override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
    void OnTextChanged(CControlSetupItem* item) override;
};
