/*
 * Edits the time of day within a timestamp: the picker opens on its local time, and OnOK joins the
 * picked time to the same local date.
 */
#include "corvo_hd/widgets/CConfig_Time.h"

#include <QDateTime>
#include <QTimeEdit>

namespace corvo {

CConfig_Time::CConfig_Time(QWidget *parent) : PickerDialog(parent)
{
    setWindowTitle(tr("Select Time"));
    setFixedSize(220, 90);
    picker = new QTimeEdit(this);
    picker->setObjectName(QStringLiteral("control1621"));
    picker->setGeometry(40, 12, 140, 26);
    picker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    addOkCancel(tr("Ok"), tr("Cancel"));
}

void CConfig_Time::OnInitDialog() { picker->setTime(QDateTime::fromSecsSinceEpoch(time).time()); }

void CConfig_Time::OnOK()
{
    // The date has to be taken from the old value before the next line overwrites it.
    const QDate day = QDateTime::fromSecsSinceEpoch(time).date();
    time = QDateTime(day, picker->time()).toSecsSinceEpoch();
}

} // namespace corvo
