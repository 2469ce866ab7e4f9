#pragma once

#include "plumosetup/pages/ScheduleDragModel.h"
#include "plumosetup/ui/CDialogSetupBase.h"

// One channel's weekly recording schedule: a grid of days and hours painted by mode, edited by
// dragging over it with one of six mode buttons chosen.
class CDialogSetupRecordShedule : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 8;
    static constexpr int kFirstText = 63;
    static constexpr int kSchedules = 384;
    static constexpr int kChannelBytes = 216;
    static constexpr int kFirstModeId = 1005;

    CDialogSetupRecordShedule() : CDialogSetupBase(kFirstText) {}
    void SetChannel(int channel);
    int Channel() const { return m_channel; }
    int Mode() const { return m_mode; }
    ScheduleDragModel& Model() { return m_model; }

    void RefreshTexts() override;
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutColumn();
    void store();
    void smallCaptions();

    int m_channel = 0;
    int m_mode = 0;
    bool m_dragging = false;
    QPoint m_press;
    QPoint m_current;
    QRect m_range;
    ScheduleDragModel m_model;
};
