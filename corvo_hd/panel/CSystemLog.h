#pragma once

#include "corvo_hd/panel/SystemLogFile.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTableWidget;

namespace corvo {

// The recorder's system log in a modal window: the operator's entries of the five fetched files,
// newest first, and Save for a text report.
class CSystemLog : public QDialog
{
    Q_OBJECT
public:
    CSystemLog(const QString &workFolder, QWidget *parent = nullptr);

    // Seams for tests: the file the report goes to (empty: cancelled), a message, the clock.
    std::function<QString()> chooseReportFile;
    std::function<void(const QString &)> message;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    QTableWidget *list() const { return m_list; }
    void OnSave();

private:
    void LoadLogFiles();

    QString m_workFolder;
    QTableWidget *m_list;
    QPushButton *m_save;
    QPushButton *m_load;
    QList<SystemLogFile::Row> m_rows;
};

} // namespace corvo
