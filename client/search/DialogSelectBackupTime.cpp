/*
 * Lets the user pick a start and an end on a calendar and a time table, and keeps the result in
 * m_range. A click on a calendar day is passed on by signal, and the records of a day come back in
 * through SetRecordTable. The time table reports numbered events with a minute of the day;
 * OnBackupTimeTableEvent combines that minute with the calendar's selected day and updates
 * m_range, the table's marking and the two text fields. OK accepts the dialog only if m_range is
 * acceptable, so callers should check the dialog's result before using the times.
 */
#include "client/search/DialogSelectBackupTime.h"

#include "client/search/QCalendar.h"
#include "client/search/QTimeTable.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Holds plain pointers only. The widgets belong to the dialog as children, so destroying Form
// frees none of them.
struct DialogSelectBackupTime::Form
{
    QLineEdit *lineEdit_StartTime = nullptr;
    QLineEdit *lineEdit_EndTime = nullptr;
    QPushButton *pushButton_ClearRange = nullptr;
    QHBoxLayout *horizontalLayout_Calendar = nullptr;
    QHBoxLayout *horizontalLayout_TimeTableMinute = nullptr;
    QPushButton *pushButton_OK = nullptr;
    QPushButton *pushButton_Cancel = nullptr;
    QLabel *label_StartTime = nullptr;
    QLabel *label_EndTime = nullptr;

    static QLabel *label(QWidget *d, const char *name)
    {
        auto *l = new QLabel(d);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(90);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    }

    // Display only: the text is written by ShowRange and emptied on reset, and the user can
    // neither edit nor focus the field.
    static QLineEdit *timeField(QWidget *d, const char *name)
    {
        auto *e = new QLineEdit(d);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setEnabled(false);
        e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        e->setMinimumSize(190, 23);
        return e;
    }

    void setupUi(QDialog *d)
    {
        // A name given before setupUi is kept.
        if (d->objectName().isEmpty())
            d->setObjectName(QStringLiteral("DialogSelectBackupTime"));
        d->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        d->setFixedSize(870, 250);
        d->setBaseSize(870, 250);
        auto *verticalLayout = new QVBoxLayout(d);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

        auto *top = new QHBoxLayout();
        top->setObjectName(QStringLiteral("horizontalLayout_2"));
        top->setSpacing(20);
        // Only the right margin keeps the style's default; the others are replaced.
        const QMargins m = top->contentsMargins();
        top->setContentsMargins(0, 5, m.right(), 5);
        top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        label_StartTime = label(d, "label_2");
        top->addWidget(label_StartTime);
        lineEdit_StartTime = timeField(d, "lineEdit_StartTime");
        top->addWidget(lineEdit_StartTime);
        label_EndTime = label(d, "label");
        top->addWidget(label_EndTime);
        lineEdit_EndTime = timeField(d, "lineEdit_EndTime");
        top->addWidget(lineEdit_EndTime);
        pushButton_ClearRange = new QPushButton(d);
        pushButton_ClearRange->setObjectName(QStringLiteral("pushButton_ClearRange"));
        pushButton_ClearRange->setMinimumSize(120, 23);
        top->addWidget(pushButton_ClearRange);
        verticalLayout->addLayout(top);

        auto *select = new QHBoxLayout();
        select->setObjectName(QStringLiteral("horizontalLayout_SelectTime"));
        const QMargins sm = select->contentsMargins();
        select->setContentsMargins(sm.left(), sm.top(), 0, sm.bottom());
        // Left empty here. The constructor puts the calendar into this layout and the time table
        // into horizontalLayout_TimeTableMinute once setupUi has returned.
        horizontalLayout_Calendar = new QHBoxLayout();
        horizontalLayout_Calendar->setObjectName(QStringLiteral("horizontalLayout_Calendar"));
        select->addLayout(horizontalLayout_Calendar);
        auto *table = new QVBoxLayout();
        table->setObjectName(QStringLiteral("verticalLayout_TimeTable"));
        const QMargins tm = table->contentsMargins();
        table->setContentsMargins(tm.left(), tm.top(), tm.right(), 0);
        auto *hours = new QHBoxLayout();
        hours->setObjectName(QStringLiteral("horizontalLayout__TimeTableHour"));
        table->addLayout(hours);
        horizontalLayout_TimeTableMinute = new QHBoxLayout();
        horizontalLayout_TimeTableMinute->setObjectName(QStringLiteral("horizontalLayout_TimeTableMinute"));
        table->addLayout(horizontalLayout_TimeTableMinute);
        select->addLayout(table);
        verticalLayout->addLayout(select);
        verticalLayout->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Expanding));

        auto *buttons = new QHBoxLayout();
        buttons->setObjectName(QStringLiteral("horizontalLayout"));
        buttons->setSizeConstraint(QLayout::SetMinimumSize);
        const QMargins bm = buttons->contentsMargins();
        buttons->setContentsMargins(bm.left(), 10, bm.right(), bm.bottom());
        buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        pushButton_OK = new QPushButton(d);
        pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
        pushButton_OK->setFixedSize(100, 25);
        buttons->addWidget(pushButton_OK);
        pushButton_Cancel = new QPushButton(d);
        pushButton_Cancel->setObjectName(QStringLiteral("pushButton_Cancel"));
        pushButton_Cancel->setFixedSize(100, 25);
        buttons->addWidget(pushButton_Cancel);
        buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(buttons);

        retranslateUi(d);
        // Links the three buttons to their on_pushButton_..._clicked slots purely by object name,
        // so it must follow the naming above. Renaming a button or a slot breaks the link without
        // a compile error.
        QMetaObject::connectSlotsByName(d);
    }

    // Form is no QObject, so tr() is called through the dialog class, which also sets the
    // translation context.
    void retranslateUi(QDialog *d)
    {
        d->setWindowTitle(DialogSelectBackupTime::tr("Select Date/Time"));
        label_StartTime->setText(DialogSelectBackupTime::tr("Start Time :"));
        label_EndTime->setText(DialogSelectBackupTime::tr("End Time :"));
        pushButton_ClearRange->setText(DialogSelectBackupTime::tr("Clear Range"));
        pushButton_OK->setText(DialogSelectBackupTime::tr("OK"));
        pushButton_Cancel->setText(DialogSelectBackupTime::tr("Cancel"));
    }
};

DialogSelectBackupTime::DialogSelectBackupTime(QWidget *parent)
    : QDialog(parent)
    , m_form(std::make_unique<Form>())
{
    // Must come first: the calendar and the time table are added to layouts that setupUi creates.
    m_form->setupUi(this);
    m_calendar = new tessar::QCalendar(this);
    m_calendar->setFixedSize(tessar::QCalendar::kWidth, tessar::QCalendar::kHeight);
    m_range.Reset();
    m_form->horizontalLayout_Calendar->addWidget(m_calendar);
    connect(m_calendar, &tessar::QCalendar::sig_CalendarSelectEvent, this,
            &DialogSelectBackupTime::OnCalendarSelectDayEvent);

    m_timeTable = new QTimeTable(this);
    m_timeTable->SetRowHeight(8);
    m_timeTable->setMinimumHeight(150);
    m_timeTable->setMinimumWidth(600);
    m_timeTable->SetSelectMode(true);
    m_form->horizontalLayout_TimeTableMinute->addWidget(m_timeTable);
    connect(m_timeTable, &QTimeTable::sig_TimeTableEvent, this, &DialogSelectBackupTime::OnBackupTimeTableEvent);
    // Queued because the slot that emits this signal is itself called from the time table's
    // signal. The table thus finishes its own handler before OnTimeTableEvent is called on it.
    connect(this, &DialogSelectBackupTime::sig_TimeTableEvent, m_timeTable, &QTimeTable::OnTimeTableEvent,
            Qt::QueuedConnection);
}

DialogSelectBackupTime::~DialogSelectBackupTime()
{
    // Deleting a child removes it from its parent, so the dialog's own clean-up does not delete
    // these two again. Both go while m_form and m_range still exist.
    delete m_timeTable;
    delete m_calendar;
}

void DialogSelectBackupTime::changeEvent(QEvent *event)
{
    // The backup page keeps this dialog for its whole life, across a language chosen meanwhile.
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
    QDialog::changeEvent(event);
}

// Empties the stored range and the two fields but does not touch the marking in the time table;
// on_pushButton_ClearRange_clicked does that as well.
void DialogSelectBackupTime::ResetRange()
{
    m_range.Reset();
    m_form->lineEdit_StartTime->clear();
    m_form->lineEdit_EndTime->clear();
}

// Changes only the marking in the time table. m_range stays as it was, so GetStartTime and
// GetEndTime do not return the values passed here.
void DialogSelectBackupTime::SetSelectRange(const TIMESTRUCT &from, const TIMESTRUCT &to)
{
    if (m_timeTable)
        m_timeTable->SetSelectRange(from, to);
}

void DialogSelectBackupTime::SetChannelCount(int count)
{
    if (m_timeTable)
        m_timeTable->SetChannelInfo(count, 0xFFFF);
}

// The parsed date that the calendar returns is not needed here and is dropped on purpose.
void DialogSelectBackupTime::AppendRecordDate(const QString &text)
{
    if (m_calendar)
        (void)m_calendar->AppendRecordDate(text);
}

// Moves the calendar to the day even when table is null; in that case the time table keeps what it
// shows. The calendar matters because later picks take their date from its selected day.
void DialogSelectBackupTime::SetRecordTable(const TIMESTRUCT &day, const RECORD_TABLE *table)
{
    if (m_calendar)
        m_calendar->SetSelectDate(CALENDAR_DATE{day.wYear, day.btMonth, day.btDay});
    if (m_timeTable && table)
        m_timeTable->SetRecordTable(day, table->abtRecord);
}

// Drops the recorded days and the table's records, while the picked range in m_range and the text
// fields stay.
void DialogSelectBackupTime::ClearRecordData()
{
    if (m_calendar)
        m_calendar->ClearRecordDates();
    if (m_timeTable)
        m_timeTable->ClearTable();
}

// The dialog closes either way; with an incomplete range the caller sees the same result as after
// Cancel.
void DialogSelectBackupTime::on_pushButton_OK_clicked()
{
    // Only a range of real dates in order is handed out; anything else would start a backup of year 0.
    if (m_range.IsAcceptable())
        accept();
    else
        reject();
}

void DialogSelectBackupTime::on_pushButton_Cancel_clicked()
{
    reject();
}

void DialogSelectBackupTime::on_pushButton_ClearRange_clicked()
{
    m_range.Reset();
    // After Reset, Start() and End() give the empty range, and handing it to the table takes the
    // old marking away.
    if (m_timeTable)
        m_timeTable->SetSelectRange(m_range.Start(), m_range.End());
    m_form->lineEdit_EndTime->clear();
    m_form->lineEdit_StartTime->clear();
}

// Adjusts the time table first and then passes the day on, so a listener that answers at once with
// SetRecordTable finds the table already stepped down.
void DialogSelectBackupTime::OnCalendarSelectDayEvent(CALENDAR_DATE stDate)
{
    if (m_timeTable)
        m_timeTable->OnScaledStageDown();
    emit sig_CalendarSelectDayEvent(stDate);
}

// Events 0 and 1 are sent back to the time table, 2 records a position, and 3 and 4 set the start
// and the end of the range. Only a successful 3 or 4 reaches the refresh at the end; unknown
// numbers are ignored.
void DialogSelectBackupTime::OnBackupTimeTableEvent(int iEventID, int iMinutes)
{
    const CALENDAR_DATE day = m_calendar ? m_calendar->GetSelectDate() : CALENDAR_DATE{};
    switch (iEventID) {
    case 0:
    case 1:
        // The minute is replaced by 0, so the receiver learns only which event it was.
        emit sig_TimeTableEvent(iEventID, 0);
        return;
    case 2:
        // Starts from an all-zero struct, so the fields not set below stay 0. GetPositionTime
        // returns this value, independent of the range.
        m_position = {};
        m_position.wYear = day.wYear;
        m_position.btMonth = day.btMonth;
        m_position.btDay = day.btDay;
        // iMinutes counts from midnight: 605 gives hour 10 (605 / 60) and minute 5 (605 % 60).
        m_position.btHour = quint8(iMinutes / 60);
        m_position.btMinute = quint8(iMinutes % 60);
        return;
    case 3:
        // When PickStart refuses the minute, the marking and the text fields stay as they are;
        // PickEnd below is treated the same way.
        if (!m_range.PickStart(day, iMinutes))
            return;
        break;
    case 4:
        if (!m_range.PickEnd(day, iMinutes))
            return;
        break;
    default:
        return;
    }
    // Both ends are read back from m_range instead of using iMinutes, so the table and the text
    // fields show the same stored values.
    if (m_timeTable)
        m_timeTable->SetSelectRange(m_range.Start(), m_range.End());
    ShowRange();
}

void DialogSelectBackupTime::ShowRange()
{
    m_form->lineEdit_StartTime->setText(BackupRange::Text(m_range.Start()));
    m_form->lineEdit_EndTime->setText(BackupRange::Text(m_range.End()));
}
