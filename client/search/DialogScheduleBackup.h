#pragma once

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QTableWidgetItem;
class QVBoxLayout;
class WidgetTableDragAndDrop;

// The "Schedule Backup" window: the list of scheduled backups with Add, Edit, Delete and Close. Only the window
// exists so far: it shows one sample row, its buttons change nothing and nothing is stored or run. Closing it
// hides it, so the main window shows the same one again.
class DialogScheduleBackup : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kColumns = 7;

    explicit DialogScheduleBackup(QWidget *parent = nullptr);
    ~DialogScheduleBackup() override;

    WidgetTableDragAndDrop *Table() const { return m_pTableWidgetSchedule; }

public slots:
    void on_BackupCurrentItemChanged(QTableWidgetItem *current, QTableWidgetItem *previous);
    void on_BackupCellDoubleClicked(int row, int column);
    void on_pushButton_Add_clicked();
    void on_pushButton_Edit_clicked();
    void on_pushButton_Delete_clicked();
    void on_pushButton_Close_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QHBoxLayout *m_horizontalLayout = nullptr;
    QVBoxLayout *m_verticalLayoutMain = nullptr;
    QPushButton *m_pushButtonAdd = nullptr;
    QPushButton *m_pushButtonEdit = nullptr;
    QPushButton *m_pushButtonDelete = nullptr;
    QPushButton *m_pushButtonClose = nullptr;
    WidgetTableDragAndDrop *m_pTableWidgetSchedule = nullptr;
};
