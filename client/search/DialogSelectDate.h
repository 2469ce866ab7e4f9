#pragma once

#include "client/net/CalendarDate.h"

#include <QDialog>

#include <memory>

namespace tessar {
class QCalendar;
}

// Picks one day on the recorded-days calendar; OK or Cancel close it, the day last picked stays readable.
class DialogSelectDate : public QDialog
{
    Q_OBJECT

public:
    explicit DialogSelectDate(QWidget *parent = nullptr);
    ~DialogSelectDate() override;

    CALENDAR_DATE GetSelectDate() const { return m_selected; }
    void SetSelectDate(const CALENDAR_DATE &date);
    void SetSelectAnyDay(bool any);
    // Marks a "yyyy-MM-dd" day and makes it the picked day; a text that is no day changes nothing and
    // gives the all-zero date.
    CALENDAR_DATE AppendRecordDate(const QString &text);
    void ClearRecordDates();
    tessar::QCalendar *Calendar() const { return m_calendar; }

signals:
    void sig_CalendarSelectDayEvent(CALENDAR_DATE stDate);

public slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();
    void OnCalendarSelectDayEvent(CALENDAR_DATE stDate);

private:
    struct Form;
    std::unique_ptr<Form> m_form;
    tessar::QCalendar *m_calendar;
    CALENDAR_DATE m_selected{};
};
