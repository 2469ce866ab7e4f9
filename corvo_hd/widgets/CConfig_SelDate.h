#pragma once

#include "corvo_hd/widgets/PickerRunner.h"

#include <QDate>

#include <functional>

namespace corvo {

// A month and day, stepped by two buttons from today's date; the year is never stored.
class CConfig_SelDate : public PickerDialog
{
    Q_OBJECT
public:
    explicit CConfig_SelDate(QWidget *parent = nullptr);

    QPushButton *monthButton = nullptr;
    QPushButton *dayButton = nullptr;
    QString result;

    void OnInitDialog() override;
    void OnMonth();
    void OnDay();

    // Today's local date; a test replaces it.
    static std::function<QDate()> &Today();
    // Days of a month as the recorder counts them: February always 28.
    static int MonthLength(int month);

protected:
    void OnOK() override;

private:
    void showDate();
    int m_month = 1, m_day = 1;
};

} // namespace corvo
