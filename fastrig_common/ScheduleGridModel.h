#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The weekly schedule of a record entry as the schedule dialog edits it: 7 days × 24 hours, one mode code a cell
// (byte 24·day + hour of the schedule). Cells are addressed as the dialog's grid shows them: row 1..24 is the hour
// + 1, column 1..7 the day + 1 (Sunday first). A stored code the legend has no colour for is shown unpainted and
// written back unchanged unless the cell is painted.
class ScheduleGridModel
{
public:
    struct Mode
    {
        QString name;
        quint32 rgb = 0; // 0xRRGGBB
    };
    static constexpr int Days = 7;
    static constexpr int Hours = 24;
    static constexpr int Bytes = Days * Hours;

    explicit ScheduleGridModel(QList<Mode> modes);

    // The H264 installer's six modes and colours.
    static QList<Mode> H264Modes();
    // The M4 installer's five: the H264 ones without "Cont. + Event".
    static QList<Mode> M4Modes();

    const QList<Mode> &modes() const { return m_modes; }
    // Takes the stored 168 bytes (a shorter run leaves the rest 0).
    void Load(const QByteArray &schedule);
    // What OK writes back.
    QByteArray Schedule() const { return m_cells; }
    // The stored code of a cell when the dialog opened.
    int Stored(int row, int column) const;
    // The code a cell holds now.
    int Code(int row, int column) const;
    // The colour a cell is painted (0xRRGGBB); -1 (unpainted) for a code without a colour.
    qint64 Colour(int row, int column) const;

    // The anchor: the current cell at the last change of selection (0, 0 before the first).
    void SetAnchor(int row, int column);
    // Paints the rectangle between the anchor and (row, column) with `mode`; either direction.
    void PaintTo(int row, int column, int mode);
    void Paint(int row, int column, int mode);

    static QString DayHeader(int column);
    static QString HourHeader(int row);

private:
    static bool inside(int row, int column);
    static int index(int row, int column) { return 24 * (column - 1) + (row - 1); }

    QList<Mode> m_modes;
    QByteArray m_stored;
    QByteArray m_cells;
    int m_anchorRow = 0;
    int m_anchorColumn = 0;
};
