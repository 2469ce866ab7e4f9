/*
 * Edits a week of mode codes held as 168 bytes. Load fills two copies: one keeps the codes as they
 * came, the other takes the painting and is what Schedule returns. PaintTo paints a rectangle from
 * the anchor cell by cell through Paint, and positions off the grid are ignored there.
 */
#include "fastrig_common/ScheduleGridModel.h"

ScheduleGridModel::ScheduleGridModel(QList<Mode> modes)
    : m_modes(std::move(modes)), m_stored(Bytes, '\0'), m_cells(Bytes, '\0')
{
}

QList<ScheduleGridModel::Mode> ScheduleGridModel::H264Modes()
{
    return {
        {QStringLiteral("Manual"), 0x404040},
        {QStringLiteral("Continuous"), 0xFF0000},
        {QStringLiteral("Motion"), 0x00C000},
        {QStringLiteral("Sensor"), 0xFFFF00},
        {QStringLiteral("Motion + Sensor"), 0xFF00FF},
        {QStringLiteral("Cont. + Event"), 0x0000FF},
    };
}

// A mode's code is its place in the list, so leaving out the last one keeps codes 0 to 4 the same
// for both installers.
QList<ScheduleGridModel::Mode> ScheduleGridModel::M4Modes() { return H264Modes().mid(0, 5); }

void ScheduleGridModel::Load(const QByteArray &schedule)
{
    m_stored = schedule.left(Bytes);
    // Both copies must have exactly 168 bytes, since the cell access checks row and column but not
    // the array's size.
    m_stored.append(QByteArray(Bytes - m_stored.size(), '\0'));
    m_cells = m_stored;
    m_anchorRow = 0;
    m_anchorColumn = 0;
}

bool ScheduleGridModel::inside(int row, int column)
{
    return row >= 1 && row <= Hours && column >= 1 && column <= Days;
}

int ScheduleGridModel::Stored(int row, int column) const
{
    // quint8 keeps high codes apart from the -1 for "off the grid": byte 0xFF gives 255. Row 3,
    // column 2 is byte 24 * 1 + 2 = 26.
    return inside(row, column) ? quint8(m_stored[index(row, column)]) : -1;
}

int ScheduleGridModel::Code(int row, int column) const
{
    return inside(row, column) ? quint8(m_cells[index(row, column)]) : -1;
}

qint64 ScheduleGridModel::Colour(int row, int column) const
{
    const int code = Code(row, column);
    return code >= 0 && code < m_modes.size() ? qint64(m_modes[code].rgb) : -1;
}

void ScheduleGridModel::SetAnchor(int row, int column)
{
    m_anchorRow = row;
    m_anchorColumn = column;
}

void ScheduleGridModel::Paint(int row, int column, int mode)
{
    if (inside(row, column) && mode >= 0 && mode < m_modes.size())
        m_cells[index(row, column)] = char(mode);
}

void ScheduleGridModel::PaintTo(int row, int column, int mode)
{
    // An anchor of 0 counts as 1, so painting to row 3, column 2 with no anchor set fills six
    // cells.
    const int ra = m_anchorRow == 0 ? 1 : m_anchorRow;
    const int ca = m_anchorColumn == 0 ? 1 : m_anchorColumn;
    for (int r = qMin(ra, row); r <= qMax(ra, row); ++r)
        for (int c = qMin(ca, column); c <= qMax(ca, column); ++c)
            Paint(r, c, mode);
}

QString ScheduleGridModel::DayHeader(int column)
{
    static const char *days[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    return column >= 1 && column <= Days ? QLatin1String(days[column - 1]) : QString();
}

QString ScheduleGridModel::HourHeader(int row)
{
    // Row 1 gives "00~01", row 24 gives "23~24".
    return QStringLiteral("%1~%2").arg(row - 1, 2, 10, QLatin1Char('0')).arg(row, 2, 10, QLatin1Char('0'));
}
