#pragma once

#include "client/search/CalendarMonth.h"

#include <QLabel>
#include <QRect>

#include <array>

class QPushButton;

namespace tessar {

// A month calendar that marks the recorded days and reports the day the operator clicks. Normally only
// marked days can be chosen and the month buttons jump between months with marked days; in select-any-day
// mode every day counts and the buttons step one month. (Qt has a QCalendar of its own; this one lives in
// the project's namespace.)
class QCalendar : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 24;
    static constexpr int kWeekBandHeight = 22;
    static constexpr int kCellHeight = 18;
    static constexpr int kCellWidth = 31;
    static constexpr int kWidth = 225;
    static constexpr int kHeight = 154;

    explicit QCalendar(QWidget *parent = nullptr);
    ~QCalendar() override;

    void SetSelectAnyDay(bool any) { m_selectAnyDay = any; }
    // Marks the day of a "yyyy-MM-dd" text and returns it; a text that is no real day marks nothing and
    // gives the all-zero date.
    CALENDAR_DATE AppendRecordDate(const QString &text);
    void ClearRecordDates();
    void SetSelectDate(const CALENDAR_DATE &date);
    CALENDAR_DATE GetSelectDate() const { return m_selected; }
    bool IsSelectDate(const CALENDAR_DATE &date) const;
    bool IsRecordDate(const CALENDAR_DATE &date) const { return m_days.Contains(date); }
    CALENDAR_DATE GetFirstRecordDate() const { return m_days.First(); }
    CALENDAR_DATE GetLastRecordDate() const { return m_days.Last(); }
    void ShowDate(const QString &text);
    CALENDAR_DATE ShownMonth() const { return m_shown; }
    // The cell index (0..41) of a point, -1 outside the grid.
    int CellAt(const QPoint &p) const;
    QRect CellRect(int index) const;

signals:
    void sig_CalendarSelectEvent(CALENDAR_DATE stDate);

public slots:
    void on_pushButton_Previous_clicked();
    void on_pushButton_Next_clicked();
    void on_pushButton_Current_clicked() {}

protected:
    void mousePressEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *) override {}
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *) override {}
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void SetShown(const CALENDAR_DATE &month);
    void RetranslateTips();

    bool m_selectAnyDay = false;
    CALENDAR_DATE m_selected{};
    CALENDAR_DATE m_shown{};
    RecordDays m_days;
    int m_hovered = -1;
    bool m_overTitle = false;
    int m_offsetX = 0;
    int m_offsetY = 0;
    QPushButton *m_next = nullptr;
    QPushButton *m_previous = nullptr;
    QRect m_title;
};

} // namespace tessar
