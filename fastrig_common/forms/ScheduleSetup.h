#pragma once

#include "fastrig_common/ScheduleGridModel.h"

#include <QDialog>

#include <functional>

class ByteRecord;
class QComboBox;
class QLabel;
class QMenu;
class QTableWidget;

// The schedule dialog: the 7 × 24 grid of a record entry's weekly schedule painted in the modes' colours, a
// legend, a pop-up menu that paints the dragged rectangle, and a mode list over a cell. OK takes the grid.
class ScheduleSetup : public QDialog
{
    Q_OBJECT
public:
    struct Options
    {
        int launchFlag = 1;
        int languageId = 0;
        bool languageLoaded = false;
    };

    ScheduleSetup(QList<ScheduleGridModel::Mode> modes, const QByteArray &schedule, const Options &options,
                  QWidget *parent = nullptr);

    // Runs the dialog (through `run`, true for OK) over the 168 schedule bytes at `offset` of `record`; only OK
    // stores the grid back.
    static void Edit(ByteRecord &record, int offset, QList<ScheduleGridModel::Mode> modes, const Options &options,
                     QWidget *parent, const std::function<bool(QDialog &)> &run);

    ScheduleGridModel &Model() { return m_model; }
    // The schedule OK stores.
    QByteArray Schedule() const { return m_model.Schedule(); }
    QTableWidget *Grid_Schedule() const { return m_grid; }
    QComboBox *Combo_Schedule() const { return m_list; }

    // The pop-up item m over the current selection.
    void Menu_RecMode_Click(int mode);
    // The mode list over the current cell, showing the stored mode of that cell.
    void OpenModeList();
    void CloseModeList(bool paint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void paintCell(int row, int column);

    ScheduleGridModel m_model;
    int m_launchFlag;
    QTableWidget *m_grid;
    QComboBox *m_list;
    QMenu *m_menu;
    int m_editRow = 0;
    int m_editColumn = 0;
};
