/*
 * Draws one month as a grid of seven columns and turns mouse positions into days. Mouse moves keep
 * the hovered cell up to date, and a release turns that cell into a date and emits it. The click
 * itself does not change the selection: the receiver has to call SetSelectDate for that. The shown
 * month and the selected day are separate states, so selecting a day does not turn the page.
 * Painting, hovering and clicking share CellRect, which depends on the offset set in resizeEvent.
 */
#include "client/search/QCalendar.h"

#include "client/screen/ScreenIcons.h"
#include "client/search/SearchLog.h"

#include <QDate>
#include <QEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace tessar {

namespace {

CALENDAR_DATE Today()
{
    const QDate d = QDate::currentDate();
    return CALENDAR_DATE{quint16(d.year()), quint8(d.month()), quint8(d.day())};
}

QPushButton *MonthButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(22, 22);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

QCalendar::QCalendar(QWidget *parent)
    : QLabel(parent)
    , m_selected(Today())
    , m_shown(Today())
{
    // Without tracking, moves arrive just while a button is held, and m_hovered, which the release
    // handler relies on, would be stale.
    setMouseTracking(true);
    m_next = MonthButton(this, "btnNextCalendar");
    m_previous = MonthButton(this, "btnPreviousCalendar");
    connect(m_next, &QPushButton::clicked, this, &QCalendar::on_pushButton_Next_clicked);
    connect(m_previous, &QPushButton::clicked, this, &QCalendar::on_pushButton_Previous_clicked);
    RetranslateTips();
}

QCalendar::~QCalendar() = default;

CALENDAR_DATE QCalendar::AppendRecordDate(const QString &text)
{
    // A refused text leaves the marks alone. An accepted day is returned whatever Append answers.
    const std::optional<CALENDAR_DATE> day = CalendarMonth::Parse(text);
    if (!day) {
        qCDebug(lcSearch) << "Refused record date" << text;
        return {};
    }
    if (m_days.Append(*day))
        qCDebug(lcSearch) << "Append Date to Calendar" << day->wYear << day->btMonth << day->btDay;
    return *day;
}

void QCalendar::ClearRecordDates()
{
    // The all-zero date stands for no selection; a click on the title then leads to today's month.
    // The shown month stays as it is.
    m_selected = {};
    m_days.Clear();
    update();
}

void QCalendar::SetSelectDate(const CALENDAR_DATE &date)
{
    if (IsSelectDate(date))
        return;
    // Outside select-any-day mode an unmarked day is refused silently and the old selection stays,
    // so days must be appended before one of them is selected.
    if (!m_selectAnyDay && !m_days.Contains(date))
        return;
    m_selected = date;
    update();
}

bool QCalendar::IsSelectDate(const CALENDAR_DATE &date) const
{
    return date.wYear == m_selected.wYear && date.btMonth == m_selected.btMonth && date.btDay == m_selected.btDay;
}

void QCalendar::ShowDate(const QString &text)
{
    // Works for a month without marked days too, unlike the month buttons in normal mode.
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (d.isValid())
        SetShown(CALENDAR_DATE{quint16(d.year()), quint8(d.month()), quint8(d.day())});
}

void QCalendar::SetShown(const CALENDAR_DATE &month)
{
    // Compares year and month alone, since the day in m_shown has no effect on the picture.
    if (month.wYear == m_shown.wYear && month.btMonth == m_shown.btMonth)
        return;
    m_shown = month;
    update();
}

void QCalendar::on_pushButton_Next_clicked()
{
    if (m_selectAnyDay) {
        SetShown(CalendarMonth::StepMonth(m_shown, 1));
    } else if (const auto day = m_days.NextMonth(m_shown)) {
        // With no month to jump to, the optional is empty and the page stays.
        SetShown(*day);
    }
}

void QCalendar::on_pushButton_Previous_clicked()
{
    if (m_selectAnyDay) {
        SetShown(CalendarMonth::StepMonth(m_shown, -1));
    } else if (const auto day = m_days.PreviousMonth(m_shown)) {
        SetShown(*day);
    }
}

QRect QCalendar::CellRect(int index) const
{
    // Cells run row by row. Index 9 is row 1, column 2: with both offsets 0 its corner is x = 62,
    // y = 24 + 22 + 18 = 64.
    const int r = index / 7;
    const int c = index % 7;
    return QRect(m_offsetX + kCellWidth * c, m_offsetY + kHeaderHeight + kWeekBandHeight + kCellHeight * r,
                 kCellWidth, kCellHeight);
}

int QCalendar::CellAt(const QPoint &p) const
{
    // Six rows of seven cells hold any month. Blank cells before the 1st and after the last day
    // have an index too, so callers must check the day themselves.
    for (int i = 0; i < 42; ++i) {
        if (CellRect(i).contains(p))
            return i;
    }
    return -1;
}

void QCalendar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    const int cell = CellAt(p);
    // Repaints just the cell left and the cell entered, not the whole month.
    if (cell != m_hovered) {
        if (m_hovered >= 0)
            update(CellRect(m_hovered));
        m_hovered = cell;
        if (cell >= 0)
            update(CellRect(cell));
    }
    const bool over = m_title.contains(p);
    if (over != m_overTitle) {
        m_overTitle = over;
        update();
    }
}

void QCalendar::leaveEvent(QEvent *)
{
    m_overTitle = false;
    // The old cell's area has to be requested before m_hovered is reset.
    if (m_hovered >= 0)
        update(CellRect(m_hovered));
    m_hovered = -1;
}

void QCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    // If the 1st stands in column 3, cell 12 is day 12 - 3 + 1 = 10. Cells before the 1st give 0
    // or less and are rejected by the range test below.
    const int day = m_hovered - CalendarMonth::FirstColumn(m_shown.wYear, m_shown.btMonth) + 1;
    if (m_hovered >= 0 && day >= 1 && day <= CalendarMonth::DaysInMonth(m_shown.wYear, m_shown.btMonth)) {
        const CALENDAR_DATE date{m_shown.wYear, m_shown.btMonth, quint8(day)};
        if (m_selectAnyDay || m_days.Contains(date))
            emit sig_CalendarSelectEvent(date);
    }
    // A click on the title goes back to the month of the selected day, or to the current month
    // when nothing is selected.
    if (m_title.contains(event->position().toPoint())) {
        SetShown(m_selected.wYear != 0 ? m_selected : Today());
        update();
    }
}

void QCalendar::resizeEvent(QResizeEvent *event)
{
    // At a width of 225 the offset is 0; a width of 325 moves the grid 50 pixels right. The title
    // rectangle moves along with it.
    m_offsetX = (width() - 1 - 224) / 2;
    m_previous->move(0, 0);
    m_next->move(width() - 23, 0);
    m_title = QRect(QPoint(m_offsetX + 62, 0), QPoint(m_offsetX + 162, 24));
    QLabel::resizeEvent(event);
}

void QCalendar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateTips();
    QLabel::changeEvent(event);
}

void QCalendar::RetranslateTips()
{
    m_next->setToolTip(tr("Next Month"));
    m_previous->setToolTip(tr("Previous Month"));
}

void QCalendar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QString folder = ScreenIcons::ApplicationFolder();
    p.fillRect(QRect(QPoint(0, 0), QPoint(width() - 1, 23)), QColor(80, 80, 80));
    const QImage week(QStringLiteral("%1rc/images/Control/Calendar/calender_bg_week.png").arg(folder));
    if (!week.isNull()) {
        p.drawImage(QPoint(m_offsetX, 24 + m_offsetY), week);
    } else {
        // Without the picture the weekdays are written, Sunday first.
        p.fillRect(QRect(0, 24, width(), kWeekBandHeight), QColor(100, 100, 100));
        QFont small = font();
        small.setPointSize(8);
        p.setFont(small);
        p.setPen(QColor(220, 220, 220));
        for (int c = 0; c < 7; ++c) {
            // QLocale counts Monday as 1 and Sunday as 7, so column 0 has to ask for 7.
            const QString name = locale().dayName(c == 0 ? 7 : c, QLocale::ShortFormat);
            p.drawText(QRect(m_offsetX + kCellWidth * c, 24 + m_offsetY, kCellWidth, kWeekBandHeight), Qt::AlignCenter,
                       name.left(3));
        }
    }
    // The days sit on a dark field, so that the light grey of days without recordings reads as plainly as the
    // green of recorded ones.
    p.fillRect(QRect(QPoint(0, 46), QPoint(width() - 1, 154)), QColor(52, 56, 62));

    QFont title = font();
    title.setPointSize(11);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(m_title, Qt::AlignCenter,
               QStringLiteral("%1 / %2").arg(m_shown.wYear).arg(m_shown.btMonth, 2, 10, QLatin1Char('0')));

    const int first = CalendarMonth::FirstColumn(m_shown.wYear, m_shown.btMonth);
    const int days = CalendarMonth::DaysInMonth(m_shown.wYear, m_shown.btMonth);
    for (int d = 1; d <= days; ++d) {
        const int cell = first + d - 1;
        const QRect r = CellRect(cell);
        const CALENDAR_DATE date{m_shown.wYear, m_shown.btMonth, quint8(d)};
        // The selection is filled before the number is drawn, otherwise it would cover it.
        if (IsSelectDate(date))
            p.fillRect(r, QColor(39, 98, 255));
        QFont f = font();
        f.setPointSize(9);
        const bool marked = m_days.Contains(date);
        f.setUnderline(marked);
        f.setBold(marked);
        p.setFont(f);
        p.setPen(marked ? QColor(18, 255, 0) : QColor(189, 189, 189));
        p.drawText(r, Qt::AlignCenter, QString::number(d));
        if (cell == m_hovered) {
            p.setPen(QColor(160, 160, 160));
            // drawRect puts its right and bottom lines one pixel outside the rectangle, so it is
            // shrunk to stay within the area that a hover change repaints.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    if (m_overTitle)
        p.drawRect(m_title);
}

} // namespace tessar
