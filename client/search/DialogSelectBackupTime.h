#pragma once

#include "client/net/CalendarDate.h"
#include "client/net/RecordTable.h"
#include "client/search/BackupRange.h"

#include <QDialog>

#include <memory>

class QTimeTable;
namespace tessar {
class QCalendar;
}

// Chooses the time range of a remote backup on a calendar of recorded days and the record table of the
// chosen day. OK closes it with the range only when the range is complete.
class DialogSelectBackupTime : public QDialog
{
    Q_OBJECT

public:
    explicit DialogSelectBackupTime(QWidget *parent = nullptr);
    ~DialogSelectBackupTime() override;

    TIMESTRUCT GetStartTime() const { return m_range.Start(); }
    TIMESTRUCT GetEndTime() const { return m_range.End(); }
    TIMESTRUCT GetPositionTime() const { return m_position; }
    void ResetRange();
    void SetSelectRange(const TIMESTRUCT &from, const TIMESTRUCT &to);
    void SetChannelCount(int count);
    void AppendRecordDate(const QString &text);
    void SetRecordTable(const TIMESTRUCT &day, const RECORD_TABLE *table);
    void ClearRecordData();

    tessar::QCalendar *Calendar() const { return m_calendar; }
    QTimeTable *TimeTable() const { return m_timeTable; }

signals:
    void sig_CalendarSelectDayEvent(CALENDAR_DATE stDate);
    void sig_TimeTableEvent(int iEventID, int iMinutes);

public slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();
    void on_pushButton_ClearRange_clicked();
    void OnCalendarSelectDayEvent(CALENDAR_DATE stDate);
    void OnBackupTimeTableEvent(int iEventID, int iMinutes);

protected:
    void changeEvent(QEvent *event) override;

private:
    void ShowRange();

    struct Form;
    std::unique_ptr<Form> m_form;
    tessar::QCalendar *m_calendar = nullptr;
    QTimeTable *m_timeTable = nullptr;
    TIMESTRUCT m_position{};
    BackupRange m_range;
};
