#include "client/search/DialogScheduleBackup.h"

DialogScheduleBackup::DialogScheduleBackup(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogScheduleBackup"));
    setWindowTitle(tr("Schedule Backup"));
}
