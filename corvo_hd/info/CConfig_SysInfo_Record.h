#pragma once

#include "corvo_hd/panel/ConfigPage.h"

#include <array>

namespace corvo {

class CImageButton;
class ConfigPanelState;

// The recording settings in force: the schedule and, per camera, resolution, time and event recording.
class CConfig_SysInfo_Record : public ConfigPage
{
    Q_OBJECT
public:
    static constexpr int Columns = 4; // CAM, RESOLUTION, TIME, EVENT

    CConfig_SysInfo_Record(ConfigPanelState &state, QWidget *parent);
    void RefreshFromModel() override;
    void FillRows(int first) override;

    CImageButton *schedule = nullptr;
    // cell[row][column]
    std::array<std::array<CImageButton *, Columns>, ChannelPager::Rows> cell{};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasDisk() const;

    ConfigPanelState &m_state;
};

} // namespace corvo
