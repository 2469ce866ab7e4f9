#pragma once

#include "client/net/RecordTable.h"
#include "client/net/TimeStruct.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <optional>

// Everything of the record time table that needs no widget: the day's record kinds, the geometry of the
// graph and its cells, the rendered day and hour images, the zoom stage, the playback position and the
// selected range with its press rules.
class TimeTableModel
{
public:
    static constexpr int kChannels = RECORD_TABLE::kChannels;
    static constexpr int kMinutes = RECORD_TABLE::kMinutesPerDay;

    enum Image { Day, Hour };
    // The colour of one minute of one channel row.
    static QRgb Colour(Image image, bool selected, bool channelOn, quint8 kind);
    static QRgb RowBackground(Image image);

    // Recorder values are bounded here: at most 16 rows, whatever the recorder reports.
    void SetChannelInfo(int count, quint32 mask);
    void SetRecordTable(const TIMESTRUCT &day, const quint8 *table);
    quint8 GetRecordKind(int channel, int hour, int minute) const;
    void SetRecordKind(int channel, const TIMESTRUCT &time, quint8 kind);
    void ClearRecords();

    // Geometry, cells and both images for a widget of this size.
    void Rebuild(int width, int height);

    int GraphWidth() const { return graph.right() - graph.left() + 1; }
    // The minute of the day under x in the current view.
    int MinuteAt(int x) const;
    int HourCellAt(const QPoint &p) const;
    int MinuteCellAt(const QPoint &p) const;
    // The hour the hour picture shows.
    int FocusHour() const;

    // The table's date at a minute of the day.
    TIMESTRUCT At(int minuteOfDay) const;
    // Seconds since 1970 of a date, hour and minute read as UTC; nothing when it is no real date.
    static std::optional<qint64> Seconds(const TIMESTRUCT &t);
    // A press in the hour view in select mode: 3 (start) or 4 (end). The first press of a range sets both ends.
    int SelectPress(int minuteOfDay);
    void SelectDoubleClick(int minuteOfDay);
    bool InSelection(int minuteOfDay) const;

    bool selectMode = false;
    quint32 channelMask = 0xFFFF;
    int channelCount = kChannels;
    int scrollPosition = 0;
    int focusedHour = -1;
    int hoveredMinute = -1;
    TIMESTRUCT tableDate{};
    RECORD_TABLE record{};
    int stage = 0;
    bool selectionShown = false;
    TIMESTRUCT selectionStart{};
    TIMESTRUCT selectionEnd{};
    float currentHour = 0;
    float currentMinute = -1;
    float viewStart = 0;
    float viewEnd = kMinutes - 1;
    QRect graph;
    std::array<QRect, 24> hourCells{};
    std::array<QRect, 60> minuteCells{};
    int topMargin = 20;
    int leftMargin = 40;
    int rowHeight = 10;
    int barHeight = 4;
    int visibleRows = 4;
    QImage dayImage;
    QImage hourImage;
};
