/*
 * Shows a calendar with OK and Cancel and keeps the chosen day in m_selected. The day can come
 * from the caller through SetSelectDate, from a recorded date through AppendRecordDate, or from a
 * click, which is also passed on as sig_CalendarSelectDayEvent. A click does not close the dialog;
 * only the buttons do.
 */
#include "client/search/DialogSelectDate.h"

#include "client/search/QCalendar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

struct DialogSelectDate::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout_Calendar = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *pushButton_OK = nullptr;
    QPushButton *pushButton_Cancel = nullptr;

    void setupUi(QDialog *d)
    {
        if (d->objectName().isEmpty())
            d->setObjectName(QStringLiteral("DialogSelectDate"));
        d->resize(261, 225);
        verticalLayout = new QVBoxLayout(d);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        // Stays empty until the constructor adds the calendar, which therefore has to happen after
        // setupUi.
        horizontalLayout_Calendar = new QHBoxLayout();
        horizontalLayout_Calendar->setObjectName(QStringLiteral("horizontalLayout_Calendar"));
        verticalLayout->addLayout(horizontalLayout_Calendar);
        verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSizeConstraint(QLayout::SetMinimumSize);
        const QMargins m = horizontalLayout->contentsMargins();
        horizontalLayout->setContentsMargins(m.left(), 10, m.right(), m.bottom());
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        pushButton_OK = new QPushButton(d);
        pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
        pushButton_OK->setFixedSize(100, 25);
        horizontalLayout->addWidget(pushButton_OK);
        pushButton_Cancel = new QPushButton(d);
        pushButton_Cancel->setObjectName(QStringLiteral("pushButton_Cancel"));
        pushButton_Cancel->setFixedSize(100, 25);
        horizontalLayout->addWidget(pushButton_Cancel);
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout);
        d->setWindowTitle(DialogSelectDate::tr("Select Date"));
        pushButton_OK->setText(DialogSelectDate::tr("OK"));
        pushButton_Cancel->setText(DialogSelectDate::tr("Cancel"));
        // Finds the buttons by object name and connects them to the on_pushButton_ slots, so it
        // has to run after both are created and named.
        QMetaObject::connectSlotsByName(d);
    }
};

DialogSelectDate::DialogSelectDate(QWidget *parent)
    : QDialog(parent)
    , m_form(std::make_unique<Form>())
    , m_calendar(nullptr)
{
    m_form->setupUi(this);
    m_calendar = new tessar::QCalendar(this);
    m_calendar->setFixedSize(tessar::QCalendar::kWidth, tessar::QCalendar::kHeight);
    m_form->horizontalLayout_Calendar->addWidget(m_calendar);
    connect(m_calendar, &tessar::QCalendar::sig_CalendarSelectEvent, this, &DialogSelectDate::OnCalendarSelectDayEvent);
}

// Defined here, where Form is complete, because unique_ptr needs the full type to delete it. The
// calendar goes as a child of the dialog.
DialogSelectDate::~DialogSelectDate() = default;

// Updates the stored day and the calendar together so that they agree before the first click.
void DialogSelectDate::SetSelectDate(const CALENDAR_DATE &date)
{
    m_selected = date;
    m_calendar->SetSelectDate(date);
}

void DialogSelectDate::SetSelectAnyDay(bool any)
{
    m_calendar->SetSelectAnyDay(any);
}

CALENDAR_DATE DialogSelectDate::AppendRecordDate(const QString &text)
{
    const CALENDAR_DATE day = m_calendar->AppendRecordDate(text);
    // A year of 0 marks a text that gave no date, and the earlier selection then stays. Otherwise
    // each call moves the selection, so after several calls the last valid date is the selected
    // one.
    if (day.wYear != 0)
        m_selected = day;
    return day;
}

void DialogSelectDate::ClearRecordDates()
{
    m_calendar->ClearRecordDates();
}

// Accepts without checking m_selected, so OK also works when no day was clicked.
void DialogSelectDate::on_pushButton_OK_clicked()
{
    accept();
}

void DialogSelectDate::on_pushButton_Cancel_clicked()
{
    reject();
}

void DialogSelectDate::OnCalendarSelectDayEvent(CALENDAR_DATE stDate)
{
    m_selected = stDate;
    m_calendar->SetSelectDate(stDate);
    // Emitted last, so a listener already finds the new day in both m_selected and the calendar.
    emit sig_CalendarSelectDayEvent(stDate);
}
