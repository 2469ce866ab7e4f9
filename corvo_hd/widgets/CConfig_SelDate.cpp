/*
 * Picks a month and day with two buttons that step forward and wrap round. m_month and m_day hold
 * the state, showDate writes it to the button captions, and OnOK builds the result from those
 * captions. Each change of the state therefore has to end in showDate.
 */
#include "corvo_hd/widgets/CConfig_SelDate.h"

#include <QLabel>

namespace corvo {

std::function<QDate()> &CConfig_SelDate::Today()
{
    static std::function<QDate()> today = [] { return QDate::currentDate(); };
    return today;
}

int CConfig_SelDate::MonthLength(int month)
{
    if (month == 2)
        return 28;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    return 31;
}

CConfig_SelDate::CConfig_SelDate(QWidget *parent) : PickerDialog(parent)
{
    setWindowTitle(tr("DATE"));
    setFixedSize(250, 110);
    auto *mon = new QLabel(tr("MON"), this);
    auto *day = new QLabel(tr("DAY"), this);
    mon->setGeometry(30, 8, 80, 18);
    day->setGeometry(140, 8, 80, 18);
    mon->setAlignment(Qt::AlignCenter);
    day->setAlignment(Qt::AlignCenter);
    monthButton = new QPushButton(this);
    dayButton = new QPushButton(this);
    monthButton->setObjectName(QStringLiteral("control1694"));
    dayButton->setObjectName(QStringLiteral("control1284"));
    monthButton->setGeometry(30, 30, 80, 30);
    dayButton->setGeometry(140, 30, 80, 30);
    addOkCancel(tr("Ok"), tr("Cancel"));
    connect(monthButton, &QPushButton::clicked, this, &CConfig_SelDate::OnMonth);
    connect(dayButton, &QPushButton::clicked, this, &CConfig_SelDate::OnDay);
}

void CConfig_SelDate::OnInitDialog()
{
    result.clear();
    const QDate today = Today()();
    // An invalid date reports month and day 0, which become 1 here.
    m_month = qBound(1, today.month(), 12);
    m_day = qBound(1, today.day(), 31);
    showDate();
}

void CConfig_SelDate::OnMonth()
{
    m_month = m_month % 12 + 1;
    // 31 January steps to 28 February; the shorter day then stays, so the next step gives 28
    // March.
    m_day = qMin(m_day, MonthLength(m_month));
    showDate();
}

void CConfig_SelDate::OnDay()
{
    // The remainder wraps at the month's length: 30 April gives 30 % 30 + 1 = 1.
    m_day = m_day % MonthLength(m_month) + 1;
    showDate();
}

void CConfig_SelDate::showDate()
{
    monthButton->setText(QString::asprintf("%02d", m_month));
    dayButton->setText(QString::asprintf("%02d", m_day));
}

void CConfig_SelDate::OnOK() { result = monthButton->text() + QStringLiteral(" / ") + dayButton->text(); }

} // namespace corvo
