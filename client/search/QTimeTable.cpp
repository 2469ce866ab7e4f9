/*
 * Shows recorded channels over a day and zooms between two stages: stage 0 is the whole day, stage
 * 1 a single hour. Input handlers change m_model, call Rebuild when the pictures or cells depend
 * on the change, then Repaint. A zoom is run by one of two timers that share m_frame, and the
 * stage itself changes after the last frame. Until then painting tells the direction by which
 * timer is active. User actions are reported through sig_TimeTableEvent as a number and a minute.
 */
#include "client/search/QTimeTable.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

QTimeTable::QTimeTable(QWidget *parent)
    : QLabel(parent)
    , m_zoomIn(new QTimer(this))
    , m_zoomOut(new QTimer(this))
{
    setObjectName(QStringLiteral("QTimeTable"));
    setMouseTracking(true);
    // A zero interval fires whenever the event loop has nothing else to do, so the speed of a zoom
    // depends on the load and not on a clock.
    m_zoomIn->setInterval(0);
    m_zoomOut->setInterval(0);
    connect(m_zoomIn, &QTimer::timeout, this, &QTimeTable::OnTimeTableScaleUpDraw);
    connect(m_zoomOut, &QTimer::timeout, this, &QTimeTable::OnTimeTableScaleDnDraw);
}

QTimeTable::~QTimeTable() = default;

bool QTimeTable::IsAnimating() const
{
    // At most one of the two runs, because both start functions refuse while either is active.
    return m_zoomIn->isActive() || m_zoomOut->isActive();
}

void QTimeTable::Rebuild()
{
    m_model.Rebuild(width(), height());
    ++m_rebuilds;
}

void QTimeTable::Repaint()
{
    // Counts requests, not paints: Qt may merge several updates into one paint event.
    ++m_repaints;
    update();
}

void QTimeTable::Repaint(const QRect &area)
{
    ++m_repaints;
    update(area);
}

void QTimeTable::SetRecordTable(const TIMESTRUCT &day, const quint8 *table)
{
    // The model needs the new table before Rebuild, and the repaint then shows the rebuilt
    // pictures.
    m_model.SetRecordTable(day, table);
    Rebuild();
    Repaint();
}

void QTimeTable::SetSelectRange(const TIMESTRUCT &from, const TIMESTRUCT &to)
{
    // The selection is complete before Rebuild, so the model never builds from a mix of old and
    // new ends.
    m_model.selectionShown = true;
    m_model.selectionStart = from;
    m_model.selectionEnd = to;
    Rebuild();
    Repaint();
}

void QTimeTable::ClearTable()
{
    m_model.channelCount = TimeTableModel::kChannels;
    // -1 means that there is no current minute; both paint stages test for it.
    m_model.currentMinute = -1;
    // From stage 1 this just starts the zoom out. The stage is still 1 when this method returns
    // and drops to 0 once the timer has run its frames, which rebuilds again.
    OnScaledStageDown();
    emit sig_TimeTableEvent(1, 0);
    m_model.ClearRecords();
    Rebuild();
    m_model.tableDate = {};
    m_model.selectionStart = {};
    m_model.selectionEnd = {};
    m_model.selectionShown = false;
    Repaint();
}

void QTimeTable::SetCurrentMinute(int minute)
{
    // Leaves early for an unchanged minute, so a caller may repeat the same value at no cost.
    if (float(minute) == m_model.currentMinute)
        return;
    m_model.currentMinute = float(minute);
    // -1 counts as hour 0, as the integer division gives it.
    const int hour = minute / 60;
    // Within the same hour just the marker moves, and the pictures can stay. A new hour needs a
    // rebuild.
    if (float(hour) == m_model.currentHour) {
        Repaint();
        return;
    }
    if (m_model.stage == 0) {
        m_model.viewStart = 0;
        m_model.viewEnd = TimeTableModel::kMinutes - 1;
    } else {
        // Stage 1 follows the minute to its hour: minute 754 gives hour 12 and a view from 720 to
        // 779.
        m_model.focusedHour = hour;
        m_model.currentHour = float(hour);
        m_model.viewStart = float(hour * 60);
        m_model.viewEnd = float(hour * 60 + 59);
    }
    Rebuild();
    Repaint();
}

void QTimeTable::OnScaledStageUp()
{
    // Refused during a zoom in either direction, since a second timer would count on the same
    // m_frame.
    if (m_zoomIn->isActive() || m_zoomOut->isActive() || m_model.stage != 0)
        return;
    // The stage stays 0 here; StepStageUp raises it after the last frame.
    m_frame = 0;
    m_zoomIn->start();
}

void QTimeTable::OnScaledStageDown()
{
    if (m_zoomIn->isActive() || m_zoomOut->isActive() || m_model.stage != 1)
        return;
    // The stage stays 1 while the zoom out runs, and paintEvent counts on that to draw the day and
    // the hour together.
    m_frame = 0;
    m_zoomOut->start();
}

void QTimeTable::OnTimeTableScaleUpDraw()
{
    // Ticks 1 to kZoomFrames each show a frame; the tick after them ends the zoom.
    if (++m_frame <= kZoomFrames) {
        Repaint();
        return;
    }
    // The timer has to be stopped before the final paint, which would otherwise still draw a zoom
    // frame.
    m_zoomIn->stop();
    StepStageUp();
    Repaint();
    m_frame = 0;
}

void QTimeTable::OnTimeTableScaleDnDraw()
{
    if (++m_frame <= kZoomFrames) {
        Repaint();
        return;
    }
    m_zoomOut->stop();
    StepStageDown();
    Repaint();
    m_frame = 0;
}

void QTimeTable::StepStageUp()
{
    if (m_model.stage >= 1)
        return;
    m_model.stage = 1;
    // The focused hour becomes the view: hour 9 shows minutes 540 to 599. Rebuild comes last
    // because it works from the new stage and view.
    const int h = m_model.FocusHour();
    m_model.currentHour = float(h);
    m_model.viewStart = float(h * 60);
    m_model.viewEnd = float(h * 60 + 59);
    Rebuild();
}

void QTimeTable::StepStageDown()
{
    if (m_model.stage <= 0)
        return;
    m_model.stage = 0;
    // Opens the view to the whole day again; currentHour keeps the hour that was shown.
    m_model.viewStart = 0;
    m_model.viewEnd = TimeTableModel::kMinutes - 1;
    Rebuild();
}

void QTimeTable::OnTimeTableEvent(int iEventID, int iMinutes)
{
    // Takes the same numbers 0, 1 and 2 that the mouse handlers emit. The three methods called
    // here do not emit the signal themselves, so an event passed in is not sent back.
    switch (iEventID) {
    case 0:
        OnScaledStageUp();
        break;
    case 1:
        OnScaledStageDown();
        break;
    case 2:
        SetCurrentMinute(iMinutes);
        break;
    default:
        break;
    }
}

void QTimeTable::OnValueChangedVScroll(int iVScrollPos)
{
    // No rebuild is needed: painting shifts its source rectangle by this many rows.
    m_model.scrollPosition = std::clamp(iVScrollPos, 0, TimeTableModel::kChannels - 1);
    Repaint();
}

void QTimeTable::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() != Qt::LeftButton) {
        // Moves are ignored during the zoom, so the hour under the pointer is stored now for the
        // day view that follows.
        m_model.focusedHour = m_model.HourCellAt(p);
        OnScaledStageDown();
        emit sig_TimeTableEvent(1, 0);
        return;
    }
    // Zooms into the hour that the mouse moves have focused. The event goes out even if a running
    // zoom made OnScaledStageUp refuse.
    if (m_model.stage == 0) {
        OnScaledStageUp();
        emit sig_TimeTableEvent(0, 0);
        return;
    }
    const int minute = m_model.MinuteAt(p.x());
    if (!m_model.selectMode) {
        // Outside select mode a click chooses the minute and returns to the day, with event 2
        // carrying the minute.
        SetCurrentMinute(minute);
        OnScaledStageDown();
        emit sig_TimeTableEvent(2, minute);
        return;
    }
    // In select mode the model decides which event number the press stands for, and the view stays
    // in the hour.
    emit sig_TimeTableEvent(m_model.SelectPress(minute), minute);
}

void QTimeTable::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends the second press of a double click here and not to mousePressEvent, so SelectPress
    // sees just the first.
    if (event->button() != Qt::LeftButton || m_model.stage != 1 || !m_model.selectMode)
        return;
    const int minute = m_model.MinuteAt(event->position().toPoint().x());
    m_model.SelectDoubleClick(minute);
    // Both events carry the same minute, 3 before 4.
    emit sig_TimeTableEvent(3, minute);
    emit sig_TimeTableEvent(4, minute);
}

void QTimeTable::mouseMoveEvent(QMouseEvent *event)
{
    // The cells describe a settled view and do not match the picture in motion.
    if (IsAnimating())
        return;
    const QPoint p = event->position().toPoint();
    if (m_model.stage == 0) {
        const int cell = m_model.HourCellAt(p);
        if (cell != m_model.focusedHour) {
            if (m_model.focusedHour >= 0)
                Repaint(CellArea(m_model.hourCells[std::size_t(m_model.focusedHour)]));
            m_model.focusedHour = cell;
            if (cell >= 0)
                Repaint(CellArea(m_model.hourCells[std::size_t(cell)]));
        }
        return;
    }
    const int cell = m_model.MinuteCellAt(p);
    if (cell >= 0) {
        // The cell index is the minute within the hour: a view starting at 540 and cell 7 give
        // "09:07".
        setToolTip(QStringLiteral("%1:%2")
                       .arg(int(m_model.viewStart) / 60, 2, 10, QLatin1Char('0'))
                       .arg(cell, 2, 10, QLatin1Char('0')));
    }
    if (cell != m_model.hoveredMinute) {
        if (m_model.hoveredMinute >= 0)
            Repaint(CellArea(m_model.minuteCells[std::size_t(m_model.hoveredMinute)]));
        m_model.hoveredMinute = cell;
        if (cell >= 0)
            Repaint(CellArea(m_model.minuteCells[std::size_t(cell)]));
    }
}

void QTimeTable::leaveEvent(QEvent *)
{
    if (m_model.stage == 0) {
        if (m_model.focusedHour >= 0)
            Repaint(CellArea(m_model.hourCells[std::size_t(m_model.focusedHour)]));
        m_model.focusedHour = -1;
    } else {
        if (m_model.hoveredMinute >= 0)
            Repaint(CellArea(m_model.minuteCells[std::size_t(m_model.hoveredMinute)]));
        m_model.hoveredMinute = -1;
    }
}

void QTimeTable::wheelEvent(QWheelEvent *event)
{
    const QPoint p = event->position().toPoint();
    // The channel numbers left of the graph do not react to the wheel.
    if (!QRect(QPoint(m_model.leftMargin, 0), QPoint(width() - 2, height() - 1)).contains(p))
        return;
    // A usual wheel notch is 120 units, so a turn towards the user gives -120 and zooms out, the
    // other way 120 and zooms in.
    if (event->angleDelta().y() < -7) {
        OnScaledStageDown();
        emit sig_TimeTableEvent(1, 0);
    } else {
        OnScaledStageUp();
        emit sig_TimeTableEvent(0, 0);
    }
}

void QTimeTable::resizeEvent(QResizeEvent *event)
{
    // Pictures and cells are made for the widget's size, so they have to be built anew before the
    // next paint.
    Rebuild();
    QLabel::resizeEvent(event);
}

void QTimeTable::PaintHourScale(QPainter &p, double w)
{
    const int left = m_model.graph.left();
    for (int h = 0; h < 24; ++h) {
        // Each position is computed from the left edge, so rounding does not add up: with w =
        // 30.5, hour 3 stands at left + 91.
        const int x = int(left + w * h);
        p.setPen(Qt::black);
        p.drawLine(x, 0, x, 10);
        p.setPen(QColor(50, 50, 50));
        for (int m = 1; m <= 5; ++m) {
            const int t = int(left + w * h + w / 6 * m);
            p.drawLine(t, 0, t, 8);
        }
        QFont f = font();
        f.setPointSize(8);
        f.setBold(false);
        p.setFont(f);
        p.setPen(QColor(200, 200, 200));
        const int lx = int(left + w * h + 1);
        p.drawText(QRect(lx, 5, int(left + w * h + 30) + 1 - lx, 11), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    }
    p.setPen(Qt::black);
    // The loop draws the left edge of each hour; this line closes hour 23.
    p.drawLine(m_model.graph.right(), 0, m_model.graph.right(), 10);
}

void QTimeTable::PaintHourPicture(QPainter &p)
{
    const TimeTableModel &m = m_model;
    const int left = m.graph.left();
    const int right = m.graph.right();
    const int W = m.GraphWidth();
    const int top = m.topMargin;
    const int imageHeight = m.hourImage.height();
    const int h = m.FocusHour();
    const bool zoomOut = m_zoomOut->isActive();
    const bool zoomIn = m_zoomIn->isActive();
    // c is the left edge of the hour in the day view and w its width there, 0 once the view has
    // settled.
    const double c = int(h * 60.0 * W / 1440 + left + 1);
    const double w = (zoomIn || zoomOut) ? W / 24.0 : 0;
    // k is the way from the hour's slot in the day (0) to the full graph (5). A zoom out counts it
    // down; a zoom in keeps the picture on the slot.
    const int k = zoomOut ? kZoomFrames - m_frame : (zoomIn ? 0 : kZoomFrames);
    // With left 40, right 760, W 720 and hour 12, c is 401. For k = 5, x1 is 40 and d is 720, the
    // whole graph; for k = 0 in a zoom, x1 is 401 and d is 30, one hour's width.
    const int x1 = int(c - (c - left) * k / 5);
    const int d = int((right - int(c + w)) * k / 5.0 + (c - left) * k / 5.0 + w + x1) - x1;
    const int x2 = x1 + d - 1;

    // Scrolling moves the source down by whole rows while the target stays in place.
    const QRect source(0, m.rowHeight * m.scrollPosition, m.hourImage.width(), imageHeight);
    p.drawImage(QRect(x1, top, std::max(d, 1), imageHeight), m.hourImage, source);
    p.setPen(QColor(50, 50, 50));
    p.setBrush(QColor(50, 50, 50));
    p.drawRect(QRect(QPoint(x1, 0), QPoint(x2, top - 1)));
    // Without this the frame drawn further down would be filled and hide the picture.
    p.setBrush(Qt::NoBrush);

    const bool settled = !zoomIn && !zoomOut;
    for (int min = 0; min < 60; ++min) {
        // Ticks are scaled by d, so they shrink together with the picture.
        const int x = x1 + int(min * d / 60.0);
        if (settled) {
            if (min % 10 == 0)
                p.setPen(QPen(QColor(200, 200, 200), 2));
            else
                p.setPen(QColor(min % 5 == 0 ? 200 : 150, min % 5 == 0 ? 200 : 150, min % 5 == 0 ? 200 : 150));
            p.drawLine(x, 0, x, min % 10 == 0 ? 13 : (min % 5 == 0 ? 9 : 4));
        } else {
            const int grey = min % 5 == 0 ? 150 : 100;
            p.setPen(QColor(grey, grey, grey));
            p.drawLine(x, 0, x, min % 10 == 0 ? 8 : 4);
        }
    }
    p.setPen(Qt::black);
    p.drawLine(left, 0, left, 10);
    p.drawLine(right, 0, right, 10);

    QFont f = font();
    f.setPointSize(8);
    p.setFont(f);
    p.setPen(QColor(200, 200, 200));
    for (int min = 0; min < 60; min += 5) {
        const int span = int((min + 5) * d / 60.0) - int(min * d / 60.0);
        // Leaves out labels that would run into each other: a width of 30 gives five minutes 2
        // pixels, a width of 720 gives them 60.
        if (span < 10)
            continue;
        const int x = x1 + int(min * d / 60.0) + (settled ? 4 : 1);
        p.drawText(QRect(x, settled ? 7 : 5, span + 1, 11), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(min, 2, 10, QLatin1Char('0')));
    }

    QPen frame = settled ? QPen(QColor(40, 40, 40), 4) : QPen(QColor(90, 200, 255), 2, Qt::DashLine);
    frame.setCapStyle(Qt::SquareCap);
    frame.setJoinStyle(Qt::BevelJoin);
    p.setPen(frame);
    const int bottom = settled ? top - 2 + m.visibleRows * m.rowHeight
                               : (zoomOut ? top - 1 + m.visibleRows * m.rowHeight : top - 3 + m.visibleRows * m.rowHeight);
    p.drawRect(QRect(QPoint(x1, zoomIn ? 0 : 1), QPoint(x2, bottom)));

    // The first test is needed because -1 / 60 also truncates to 0 and would mark hour 0.
    if (m.currentMinute >= 0 && int(m.currentMinute / 60) == h) {
        const int s = settled ? W : d;
        const int mw = std::max(2, s / 60);
        // Minute 754 in hour 12 is 34 minutes in, which at d = 720 is 408 pixels from x1.
        const int x = x1 + int((m.currentMinute - h * 60) * d / 60);
        p.fillRect(QRect(QPoint(x + 1, 0), QPoint(x + mw, height() - 2)), QBrush(Qt::red, Qt::Dense6Pattern));
        p.setPen(QPen(Qt::red, 2));
        p.drawRect(QRect(QPoint(x + 1, 0), QPoint(x + mw, height() - 2)));
    }
}

void QTimeTable::paintEvent(QPaintEvent *)
{
    const TimeTableModel &m = m_model;
    QPainter p(this);
    p.fillRect(QRect(QPoint(0, 0), QPoint(width() - 6, m.topMargin - 1)), QColor(80, 80, 80));
    p.fillRect(QRect(QPoint(0, m.topMargin), QPoint(width() - 1, height())), QColor(60, 60, 60));

    QFont numbers(QStringLiteral("Verdana"), 8, QFont::Bold);
    // Rows lower than the 8-point text would overlap their neighbours' numbers.
    if (QFontMetrics(numbers).height() > m.rowHeight + 2)
        numbers.setPixelSize(std::max(6, m.rowHeight));
    p.setFont(numbers);
    for (int i = 0; i < m.visibleRows; ++i) {
        const int channel = i + m.scrollPosition;
        // The mask is read for the first 32 channels, which keeps the shift in range; higher ones
        // stay grey. A mask of 5 lights the numbers 1 and 3.
        p.setPen(channel < 32 && ((m.channelMask >> channel) & 1) ? QColor(255, 255, 255) : QColor(80, 80, 80));
        p.drawText(QRect(15, m.topMargin + i * m.rowHeight, 16, m.rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(channel + 1));
    }

    const int left = m.graph.left();
    const int W = m.GraphWidth();
    const bool zoomOut = m_zoomOut->isActive();
    const bool zoomIn = m_zoomIn->isActive();
    const QRect daySource(0, m.rowHeight * m.scrollPosition, m.dayImage.width(), m.dayImage.height());
    // A zoom in still has stage 0 and a zoom out adds its own test, so the day lies beneath the
    // moving hour both ways.
    if (m.stage == 0 || zoomOut) {
        if (m.stage == 0)
            p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(left, m.topMargin, W, m.dayImage.height()), m.dayImage, daySource);
        if (m.stage == 0)
            p.setRenderHint(QPainter::Antialiasing);
        // The zoom out uses whole pixels per hour: a width of 730 gives 30, against about 30.42 in
        // the settled day.
        PaintHourScale(p, m.stage == 0 ? W / 24.0 : double(W / 24));
    }
    if (m.stage == 0 && m.currentMinute != -1) {
        // At a width of 1000 and a view starting at 0, minute 720 lands 500 pixels from the left
        // edge.
        const int x1 = left + int(m.currentMinute * W / 1440) - int(W * m.viewStart / 1440);
        p.fillRect(QRect(QPoint(x1, 0), QPoint(x1 + std::max(1, W / 1440), height() - 2)),
                   QBrush(Qt::red, Qt::Dense4Pattern));
    }
    // Drawn after the day, so that the hour covers it during a zoom.
    if (m.stage == 1 || zoomIn)
        PaintHourPicture(p);

    // The outline under the pointer waits for the zoom to end, as the cells fit just the settled
    // stages.
    if (!IsAnimating()) {
        QPen dotted(QColor(90, 200, 255), 2, Qt::DotLine);
        p.setPen(dotted);
        p.setBrush(Qt::NoBrush);
        if (m.stage == 0 && m.focusedHour >= 0)
            p.drawRect(m.hourCells[std::size_t(m.focusedHour)]);
        else if (m.stage == 1 && m.hoveredMinute >= 0)
            p.drawRect(m.minuteCells[std::size_t(m.hoveredMinute)]);
    }
}
