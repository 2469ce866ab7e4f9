#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

#include <QDateTime>
#include <functional>

class CDialogSetupSysSetTimeDate;
class CDialogSetupSysSetTimeTime;
class QLabel;

// Date and time formats, time zone, NTP and its server, with the date and time pickers. The recorder's clock is
// not set from this tool (no command for it is known): the pickers show their choice in rows 4 and 5, and
// "Apply Date / Time" says so instead of pretending to send it.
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
    static constexpr int kDateId = 1007;
    static constexpr int kTimeId = 1008;
    static constexpr int kApplyId = 1009;

    CDialogSetupSysSetTime() : CDialogSetupBase(kFirstText) {}
    void ShowNtpRows(bool on);
    static QStringList Zones();
    // The clock shown in rows 4 and 5 (tests fix it).
    static void SetClock(std::function<QDateTime()> clock);
    CDialogSetupSysSetTimeDate* DatePage() const { return m_date; }
    CDialogSetupSysSetTimeTime* TimePage() const { return m_time; }
    QString Note() const;

    void RefreshTexts() override;
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnItemCommand(int rowId) override;
    void ResizeSubPages(int type, int width, int height) override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
    void OnTextChanged(CControlSetupItem* item) override;

private:
    CDialogSetupBase* subPage(int rowId) const;
    void showChosen();
    void captionRows();

    CDialogSetupSysSetTimeDate* m_date = nullptr;
    CDialogSetupSysSetTimeTime* m_time = nullptr;
    QDateTime m_chosen;
    QLabel* m_note = nullptr;
};
