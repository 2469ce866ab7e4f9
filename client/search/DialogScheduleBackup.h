#pragma once

#include <QDialog>

// The scheduled backup dialog. This first version is only the dialog the main window creates; the schedule
// comes with the backup work.
class DialogScheduleBackup : public QDialog
{
    Q_OBJECT

public:
    explicit DialogScheduleBackup(QWidget *parent = nullptr);
};
