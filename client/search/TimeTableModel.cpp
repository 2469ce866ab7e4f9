/*
 * Keeps a day's record kind per channel and minute and draws it into two images, one for the whole
 * day and one for the focus hour. The setters just store values, so a change shows after the next
 * Rebuild. Rebuild also lays out the graph and the cells that MinuteAt and the cell lookups use to
 * turn a mouse position into a time, so it must run before them. The select methods set the range
 * that Rebuild colours while selectionShown is on.
 */
#include "client/search/TimeTableModel.h"

#include <QDateTime>

#include <algorithm>
#include <cstring>

namespace {

// Chronological order of a date and minute, also for ends that hold no real date.
qint64 FullKey(const TIMESTRUCT &t)
{
    // Each field has its own decimal places, so keys compare like times: 2024-03-05 10:30 gives
    // 202403050630.
    return qint64(t.wYear) * 100000000 + t.btMonth * 1000000 + t.btDay * 10000 + t.btHour * 60 + t.btMinute;
}

// The key whose midpoint splits a range between its two ends.
qint64 MidKey(const TIMESTRUCT &t)
{
    return qint64(t.wYear % 100) * 100000000 + t.btMonth * 1000000 + t.btDay * 10000 + t.btHour * 60 + t.btMinute;
}

} // namespace

// The order of the tests matters: selection wins over a channel that is off. A selected minute
// turns green only if it has a record; kinds without a case of their own are blue.
QRgb TimeTableModel::Colour(Image image, bool selected, bool channelOn, quint8 kind)
{
    const bool day = image == Day;
    if (selected)
        return kind != 0 ? qRgb(0, 255, 0) : (day ? qRgb(80, 80, 80) : qRgb(65, 65, 65));
    if (!channelOn)
        return day ? qRgb(72, 72, 72) : qRgb(55, 55, 55);
    switch (kind) {
    case 0:
        return day ? qRgb(80, 80, 80) : qRgb(65, 65, 65);
    case 2:
        return qRgb(255, 100, 255);
    case 3:
        return qRgb(255, 255, 0);
    case 4:
        return qRgb(255, 0, 0);
    default:
        return qRgb(0, 0, 255);
    }
}

QRgb TimeTableModel::RowBackground(Image image)
{
    return image == Day ? qRgb(70, 70, 70) : qRgb(50, 50, 50);
}

void TimeTableModel::SetChannelInfo(int count, quint32 mask)
{
    visibleRows = kChannels;
    channelCount = std::clamp(count, 0, kChannels);
    channelMask = mask;
}

void TimeTableModel::SetRecordTable(const TIMESTRUCT &day, const quint8 *table)
{
    tableDate = day;
    // The table must hold kWireSize bytes. A null one changes the date alone and keeps the old
    // records.
    if (table)
        std::memcpy(record.abtRecord, table, RECORD_TABLE::kWireSize);
}

quint8 TimeTableModel::GetRecordKind(int channel, int hour, int minute) const
{
    const int i = RECORD_TABLE::Index(channel, hour, minute);
    // An index outside the table reads as 0, the kind drawn as no record.
    return i >= 0 && i < RECORD_TABLE::kWireSize ? record.abtRecord[i] : 0;
}

void TimeTableModel::SetRecordKind(int channel, const TIMESTRUCT &time, quint8 kind)
{
    const int i = RECORD_TABLE::Index(channel, time.btHour, time.btMinute);
    if (i >= 0 && i < RECORD_TABLE::kWireSize)
        record.abtRecord[i] = kind;
}

void TimeTableModel::ClearRecords()
{
    record = {};
}

// A focusedHour of -1 means none is set, and the current minute decides: 630 gives hour 10.
// Rebuild indexes its arrays with the result unchecked, so it must lie within 0..23.
int TimeTableModel::FocusHour() const
{
    if (focusedHour != -1)
        return focusedHour;
    return currentMinute < 0 ? 0 : int(currentMinute) / 60;
}

void TimeTableModel::Rebuild(int width, int height)
{
    graph = QRect(QPoint(leftMargin, 0), QPoint(width - 6, kChannels * rowHeight));
    const int left = graph.left();
    const double W = GraphWidth();
    // Only the cells of the current stage are laid out; the other array keeps its earlier
    // rectangles.
    if (stage == 0) {
        const double w = W / 24;
        for (int i = 0; i < 24; ++i) {
            // Counted from the left edge each time, so rounding does not add up: at a width of
            // 500, cells 1 and 2 start 20 and 41 pixels in. QRect includes both corners, hence the
            // -1.
            const int x = int(left + w * i);
            hourCells[std::size_t(i)] = QRect(QPoint(x, 0), QPoint(x + int(w) - 1, height - 3));
        }
    } else {
        const double w = W / 60;
        for (int i = 0; i < 60; ++i) {
            const int x = int(left + w * i);
            minuteCells[std::size_t(i)] = QRect(QPoint(x, 0), QPoint(x + int(w) - 1, height - 3));
        }
    }

    const int imageHeight = graph.bottom() - graph.top() + 1;
    dayImage = QImage(kMinutes, imageHeight, QImage::Format_RGB32);
    hourImage = QImage(60, imageHeight, QImage::Format_RGB32);
    // Rows without a channel (and the line below the last row) show the row background.
    dayImage.fill(RowBackground(Day));
    hourImage.fill(RowBackground(Hour));

    const int h = FocusHour();
    // Whether each minute lies in the selection is worked out once, not per row and bar line.
    std::array<bool, kMinutes> selected{};
    if (selectionShown) {
        for (int j = 0; j < kMinutes; ++j)
            selected[std::size_t(j)] = InSelection(j);
    }
    const int rows = std::clamp(channelCount, 0, kChannels);
    const int inset = (rowHeight - barHeight) / 2;
    for (int r = 0; r < rows; ++r) {
        const bool on = (channelMask >> r) & 1;
        const quint8 *kinds = record.abtRecord + r * kMinutes;
        for (int k = 0; k < barHeight; ++k) {
            const int y = r * rowHeight + inset + k;
            // A bar taller than its row would start above the image, so lines outside it are
            // skipped.
            if (y < 0 || y >= imageHeight)
                continue;
            auto *dayLine = reinterpret_cast<QRgb *>(dayImage.scanLine(y));
            auto *hourLine = reinterpret_cast<QRgb *>(hourImage.scanLine(y));
            for (int j = 0; j < kMinutes; ++j)
                dayLine[j] = Colour(Day, selected[std::size_t(j)], on, kinds[j]);
            for (int j = 0; j < 60; ++j) {
                const int m = h * 60 + j;
                hourLine[j] = Colour(Hour, selected[std::size_t(m)], on, kinds[m]);
            }
        }
    }
}

int TimeTableModel::MinuteAt(int x) const
{
    const double W = GraphWidth();
    if (W <= 0)
        return int(viewStart);
    // viewEnd belongs to the view, hence the +1: minutes 0..1439 over 720 pixels put x 100 past
    // the left edge at minute 200. The result is not clamped for an x outside the graph.
    return int(viewStart + (viewEnd - viewStart + 1) * (x - graph.left()) / W);
}

int TimeTableModel::HourCellAt(const QPoint &p) const
{
    for (int i = 0; i < 24; ++i) {
        if (hourCells[std::size_t(i)].contains(p))
            return i;
    }
    return -1;
}

// Gives the minute within the hour, not of the day, or -1 for a point in no cell.
int TimeTableModel::MinuteCellAt(const QPoint &p) const
{
    for (int i = 0; i < 60; ++i) {
        if (minuteCells[std::size_t(i)].contains(p))
            return i;
    }
    return -1;
}

// Expects a minute of 0..1439; 630 becomes 10:30 on the table's date.
TIMESTRUCT TimeTableModel::At(int minuteOfDay) const
{
    TIMESTRUCT t{};
    t.wYear = tableDate.wYear;
    t.btMonth = tableDate.btMonth;
    t.btDay = tableDate.btDay;
    t.btHour = quint8(minuteOfDay / 60);
    t.btMinute = quint8(minuteOfDay % 60);
    return t;
}

std::optional<qint64> TimeTableModel::Seconds(const TIMESTRUCT &t)
{
    const QDate date(t.wYear, t.btMonth, t.btDay);
    if (!date.isValid() || t.btHour > 23 || t.btMinute > 59)
        return std::nullopt;
    // UTC has no clock changes, so each minute of any day maps to its own distinct time.
    return QDateTime(date, QTime(t.btHour, t.btMinute), Qt::UTC).toSecsSinceEpoch();
}

bool TimeTableModel::InSelection(int minuteOfDay) const
{
    const auto from = Seconds(selectionStart);
    const auto to = Seconds(selectionEnd);
    const auto at = Seconds(At(minuteOfDay));
    // Both ends belong to the range, and an end without a real date selects nothing.
    return from && to && at && *from <= *at && *at <= *to;
}

// The first press, known by a start year of 0, sets both ends. Later ones change nothing here and
// tell which end the minute belongs to, 3 for the start or 4 for the end. In a range from 10:00 to
// 12:00 on one day, 10:59 gives 3 and 11:00 gives 4.
int TimeTableModel::SelectPress(int minuteOfDay)
{
    const TIMESTRUCT clicked = At(minuteOfDay);
    if (selectionStart.wYear == 0) {
        selectionStart = clicked;
        selectionEnd = clicked;
        return 3;
    }
    const qint64 key = FullKey(clicked);
    if (key < FullKey(selectionStart))
        return 3;
    if (key > FullKey(selectionEnd))
        return 4;
    const qint64 s = MidKey(selectionStart);
    const qint64 mid = s + (MidKey(selectionEnd) - s) / 2;
    return MidKey(clicked) < mid ? 3 : 4;
}

void TimeTableModel::SelectDoubleClick(int minuteOfDay)
{
    // Drops any earlier range for a single minute, which still counts as selected.
    selectionStart = At(minuteOfDay);
    selectionEnd = selectionStart;
}
