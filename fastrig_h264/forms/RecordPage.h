/*
 * Declares the record page, a group box that keeps no settings of its own. It holds a reference to
 * the logic, draws from the logic's view and gives other code access to some of its widgets.
 */
#pragma once

#include <QGroupBox>

class QButtonGroup;
class QComboBox;
class QLabel;
class RecordPageLogic;
struct H264Lists;

// The record page "RecordSetup": shows the record logic's view and reports every choice to it.
class RecordPage : public QGroupBox
{
    Q_OBJECT
public:
    // The logic is kept by reference and must outlive the page.
    RecordPage(RecordPageLogic &logic, QWidget *parent = nullptr);

    void FillLists(const H264Lists &lists);
    void ShowView();

    // The accessors return widgets the page still owns through Qt's parent chain; callers must not
    // delete them.
    QComboBox *Combo_RecordChannel() const { return m_channel; }
    QComboBox *Combo_FPS() const { return m_fps; }
    QComboBox *Combo_FPS_Event() const { return m_fpsEvent; }
    QComboBox *Combo_RecordMode() const { return m_mode; }
    QButtonGroup *Resolution() const { return m_resolution; }
    QLabel *Current() const { return m_current; }
    QLabel *Max() const { return m_max; }
    QWidget *ContEventRecordSetup() const { return m_eventFrame; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RecordPageLogic &m_logic;
    // True while a focus-out check runs, to stop it from starting again.
    bool m_checking = false;
    QButtonGroup *m_resolution, *m_audio, *m_overlay;
    QComboBox *m_channel, *m_quality, *m_fps, *m_mode, *m_qualityEvent, *m_fpsEvent;
    QLabel *m_current, *m_max, *m_currentEvent, *m_maxEvent;
    QGroupBox *m_eventFrame;
};
