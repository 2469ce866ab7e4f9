#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

#include <QTime>

// The time picker under "Time Settings": hour, minute and second. The recorder takes no time from this tool, so
// the choice only shows on the date and time page.
class CDialogSetupSysSetTimeTime : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 3;
    static constexpr int kFirstText = 299;

    CDialogSetupSysSetTimeTime() : CDialogSetupBase(kFirstText) {}
    void SetShownTime(const QTime& time);
    QTime Chosen() const { return m_time; }

    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;

signals:
    void timeChosen(const QTime& time);

private:
    QTime m_time = QTime(0, 0);
};
