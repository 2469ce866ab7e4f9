#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

#include <QDate>

// The date picker under "Setting the date": year (2015 to 2039), month and a calendar of that month. The recorder
// takes no date from this tool, so the choice only shows on the date and time page.
class CDialogSetupSysSetTimeDate : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 3;
    static constexpr int kFirstText = 289;
    static constexpr int kFirstYear = 2015;
    static constexpr int kYears = 25;

    CDialogSetupSysSetTimeDate() : CDialogSetupBase(kFirstText) {}
    // Starts from `date` (the computer's, clamped to the years offered).
    void SetShownDate(const QDate& date);
    QDate Chosen() const { return m_date; }

    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void ResizeSubPages(int type, int width, int height) override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
    void OnItemClick(CControlSetupItem* item) override;

signals:
    void dateChosen(const QDate& date);

private:
    void showDate();

    QDate m_date = QDate(kFirstYear, 1, 1);
};
