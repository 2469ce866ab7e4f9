/*
 * Shows the log rows found in the work folder and writes them out as a text report. The
 * constructor builds the table, sets the default file chooser and message box, and loads the rows
 * once, so the window shows the files as they were when it opened. The table and the report are
 * both made from m_rows. OnSave reaches the chooser, the message and the clock through replaceable
 * functions, so it can run without any dialog.
 */
#include "corvo_hd/panel/CSystemLog.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvo {

CSystemLog::CSystemLog(const QString &workFolder, QWidget *parent)
    : QDialog(parent)
    , m_workFolder(workFolder)
    , m_list(new QTableWidget(0, 3, this))
    , m_save(new QPushButton(tr("Save"), this))
    , m_load(new QPushButton(tr("Load"), this))
{
    setObjectName(QStringLiteral("4042"));
    setWindowTitle(tr("SYSTEM LOG"));
    resize(474, 556); // 316 x 342 dialog units
    move(165, 56);
    m_list->setObjectName(QStringLiteral("4012"));
    m_save->setObjectName(QStringLiteral("1006"));
    m_load->setObjectName(QStringLiteral("4568"));
    m_load->hide();
    m_load->setEnabled(false);
    m_list->setHorizontalHeaderLabels({tr("NO."), tr("DATE/TIME"), tr("SYSTEM LOG")});
    // The date column is at least wide enough for its text in this font, so the time is never cut.
    const int dateWidth = m_list->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00:00")) + 16;
    // The date column is 120 pixels wide or more, depending on the font measured above.
    const int widths[] = {50, qMax(120, dateWidth), 260};
    for (int c = 0; c < 3; ++c) {
        // The message column takes what the window leaves (at least its own width when wider).
        if (c < 2)
            m_list->setColumnWidth(c, widths[c]);
        m_list->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Makes the message column follow the window's width.
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->horizontalHeader()->setMinimumSectionSize(40);
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->setWordWrap(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_load);
    buttons->addWidget(m_save);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &CSystemLog::OnSave);
    // Push buttons in a QDialog are auto-default, so without this Enter could press Save.
    m_save->setAutoDefault(false);

    chooseReportFile = [this] {
        QFileDialog dialog(this, tr("Save"), QString(), tr("Log Files(*.log)") + QStringLiteral(";;") + tr("All Files(*.*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Appended when the typed name has no extension: "report" becomes "report.log".
        dialog.setDefaultSuffix(QStringLiteral("log"));
        // An empty string stands for a cancelled choice, and OnSave then writes nothing.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    message = [this](const QString &text) { QMessageBox::information(this, windowTitle(), text); };
    LoadLogFiles();
}

void CSystemLog::LoadLogFiles()
{
    m_rows = SystemLogFile::Load(m_workFolder);
    // The rows must exist first, since setItem ignores an item placed outside the table.
    m_list->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const SystemLogFile::Row &row = m_rows[r];
        m_list->setItem(r, 0, new QTableWidgetItem(QString::number(row.number)));
        m_list->setItem(r, 1, new QTableWidgetItem(QString::fromUtf8(row.dateTime)));
        // The line end stays in the text for the report; the cell shows one line.
        m_list->setItem(r, 2, new QTableWidgetItem(QString::fromUtf8(row.message).trimmed()));
        // Keeps the untrimmed bytes with the cell, so they can still be read from the table
        // although its text is trimmed.
        m_list->item(r, 2)->setData(Qt::UserRole, row.message);
    }
}

void CSystemLog::OnSave()
{
    // With no rows there is nothing to report, so the user is not even asked for a file.
    if (m_rows.isEmpty())
        return;
    const QString path = chooseReportFile();
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so an
    // existing report survives a failed save.
    QSaveFile file(path);
    const QByteArray report = SystemLogFile::Report(m_rows, now());
    // The order matters: each step runs only if the one before succeeded, and a short write counts
    // as a failure. Without commit() the temporary file is dropped.
    if (!file.open(QIODevice::WriteOnly) || file.write(report) != report.size() || !file.commit())
        message(tr("The log could not be saved to %1.").arg(QDir::toNativeSeparators(path)));
}

} // namespace corvo
