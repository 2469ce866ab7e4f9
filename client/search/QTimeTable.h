#pragma once

#include "client/search/TimeTableModel.h"

#include <QLabel>

class QTimer;

// The recorded minutes of one day for up to 16 channels: a day view of 24 hours and an hour view of 60
// minutes with a short zoom between them. It picks a playback minute or, in select mode, a time range,
// and reports both through sig_TimeTableEvent; its owner loads the day's record table.
class QTimeTable : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kZoomFrames = 5;

    explicit QTimeTable(QWidget *parent = nullptr);
    ~QTimeTable() override;

    void SetRecordTable(const TIMESTRUCT &day, const quint8 *table);
    quint8 GetRecordKind(int channel, int hour, int minute) const { return m_model.GetRecordKind(channel, hour, minute); }
    void SetRecordKind(int channel, const TIMESTRUCT &time, quint8 kind) { m_model.SetRecordKind(channel, time, kind); }
    void SetChannelInfo(int count, quint32 mask) { m_model.SetChannelInfo(count, mask); }
    void SetSelectMode(bool on) { m_model.selectMode = on; }
    void SetRowHeight(int height) { m_model.rowHeight = height; }
    int GetTopMargin() const { return m_model.topMargin; }
    TIMESTRUCT GetTableDate() const { return m_model.tableDate; }
    int GetCurrentMinute() const { return int(m_model.currentMinute); }
    void SetCurrentMinute(int minute);
    void SetSelectRange(const TIMESTRUCT &from, const TIMESTRUCT &to);
    void ClearTable();

    // For tests and the owner's buttons.
    const TimeTableModel &Model() const { return m_model; }
    bool IsAnimating() const;
    int RebuildCount() const { return m_rebuilds; }
    int RepaintRequests() const { return m_repaints; }

signals:
    void sig_TimeTableEvent(int iEventID, int iMinutes);

public slots:
    void OnScaledStageUp();
    void OnScaledStageDown();
    void OnTimeTableScaleUpDraw();
    void OnTimeTableScaleDnDraw();
    void OnTimeTableEvent(int iEventID, int iMinutes);
    void OnValueChangedVScroll(int iVScrollPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *) override {}
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Rebuild();
    void Repaint();
    void Repaint(const QRect &area);
    void StepStageUp();
    void StepStageDown();
    QRect CellArea(const QRect &cell) const { return cell.adjusted(-1, 0, 1, 2); }
    void PaintHourScale(QPainter &p, double w);
    void PaintHourPicture(QPainter &p);

    TimeTableModel m_model;
    QTimer *m_zoomIn;
    QTimer *m_zoomOut;
    int m_frame = 0;
    int m_rebuilds = 0;
    int m_repaints = 0;
};
