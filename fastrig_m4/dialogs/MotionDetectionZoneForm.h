#pragma once

#include "fastrig_m4/edit/M4MotionZone.h"

#include <QColor>
#include <QDialog>

class M4EventRecord;
class QMenu;
class QTableWidget;

// The M4 motion-zone dialog of one channel: a 12 × 12 grid, marked cells light green. A double click toggles the
// current cell, the pop-up menu marks ("Selection") or clears ("Cancel Selection") the dragged rectangle; only OK
// writes the channel's 18 bytes.
class MotionDetectionZoneForm : public QDialog
{
    Q_OBJECT
public:
    static inline const QColor kMarked = QColor(192, 255, 192); // 0xC0FFC0 as blue, green, red

    MotionDetectionZoneForm(M4EventRecord &event, int channel, int launchFlag, int languageId, bool languageLoaded,
                            QWidget *parent = nullptr);

    QTableWidget *Grid_Detection() const { return m_grid; }
    QMenu *Menu_Motion() const { return m_menu; }
    bool IsMarked(int row, int column) const;

    void Grid_Detection_DblClick();
    void Menu_Select_Click() { paintSelection(true); }
    void Menu_Cancel_Click() { paintSelection(false); }
    void cmdDetectionSave_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void paint(int row, int column, bool marked);
    void paintSelection(bool marked);

    M4EventRecord &m_event;
    int m_channel;
    int m_launchFlag;
    M4MotionZone::Cells m_cells;
    QTableWidget *m_grid;
    QMenu *m_menu;
};
