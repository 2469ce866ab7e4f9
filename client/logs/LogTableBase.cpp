/*
 * Sets up the common table, creates its cells and takes the view back to the top some time after
 * the user scrolls. SetUpTable has to run before TimeItem, since it creates the choice whose
 * current text serves as the date format. The scroll slots share m_scrollBackPending, which keeps
 * one timer running at a time.
 */
#include "client/logs/LogTableBase.h"

#include "client/screen/ScreenIcons.h"

#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

LogTableBase::LogTableBase(QWidget *parent)
    : QTableWidget(parent)
    , m_clock([] { return quint32(QDateTime::currentSecsSinceEpoch()); })
{
}

void LogTableBase::SetClock(Clock clock)
{
    m_clock = std::move(clock);
}

void LogTableBase::SetUpTable(int columns)
{
    QFont font = this->font();
    font.setFamilies({QStringLiteral("Verdana")});
    font.setWeight(QFont::Bold);
    setFont(font);
    setColumnCount(columns);
    horizontalHeader()->setMinimumSectionSize(100);
    horizontalHeader()->setStretchLastSection(true);
    // The last column is left out because it stretches to fill the remaining width.
    for (int c = 0; c + 1 < columns; ++c)
        setColumnWidth(c, 100);
    verticalHeader()->setDefaultSectionSize(16);
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_timeChoice = MakeChoice(this);
    m_timeChoice->addItems({QStringLiteral("hh:mm:ss"), QStringLiteral("yyyy/MM/dd hh:mm:ss"),
                            QStringLiteral("dd/MM/yyyy hh:mm:ss")});
    m_timeChoice->setCurrentIndex(0);
}

void LogTableBase::ConnectScrollBack()
{
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &LogTableBase::sl_SliderActionTriggered);
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, &LogTableBase::sl_SliderReleaseed);
}

QComboBox *LogTableBase::MakeChoice(QWidget *parent)
{
    auto *choice = new QComboBox(parent);
    choice->setMinimumWidth(80);
    choice->setMinimumContentsLength(5);
    return choice;
}

QTableWidgetItem *LogTableBase::TimeItem(quint32 secondsUtc) const
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(secondsUtc, Qt::LocalTime);
    return TextItem(local.toString(m_timeChoice->currentText()));
}

QTableWidgetItem *LogTableBase::TextItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QIcon LogTableBase::MainFrameIcon(const char *name)
{
    return QIcon(ScreenIcons::ApplicationFolder() + QStringLiteral("rc/images/MainFrame/") + QLatin1String(name));
}

void LogTableBase::TrimOneRow()
{
    // A table of 3000 rows loses its last one and keeps 2999, the choice row among them. One call
    // removes at most one row, so it keeps the limit when called after each insertion.
    if (rowCount() > kMaxEntries - 1)
        removeRow(rowCount() - 1);
}

void LogTableBase::sl_SliderActionTriggered(int)
{
    sl_SliderReleaseed();
}

void LogTableBase::sl_SliderReleaseed()
{
    // Further scrolling does not restart the wait: the view returns 10 seconds after the first
    // action.
    if (m_scrollBackPending)
        return;
    m_scrollBackPending = true;
    QTimer::singleShot(kScrollBackMs, this, &LogTableBase::sl_SliderReleaseTimer);
}

void LogTableBase::sl_SliderReleaseTimer()
{
    // Moving the slider can trigger actionTriggered again, so the flag is cleared afterwards;
    // cleared first, this move would start another wait.
    verticalScrollBar()->setSliderPosition(0);
    m_scrollBackPending = false;
}
