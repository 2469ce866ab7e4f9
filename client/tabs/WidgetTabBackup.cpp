#include "client/tabs/WidgetTabBackup.h"

WidgetTabBackup::WidgetTabBackup(QWidget *parent)
    : VMTabPage(parent)
{
}

void WidgetTabBackup::InitTabBackupWidget(const QString &, const QString &saveAviPath, const QList<DEVICEINFO> *, int,
                                          int)
{
    m_path = saveAviPath;
}

void WidgetTabBackup::EditTabBackupWidget(const QString &, const QString &saveAviPath, const QList<DEVICEINFO> *)
{
    m_path = saveAviPath;
}
