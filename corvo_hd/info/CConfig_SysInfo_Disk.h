#pragma once

#include "corvo_hd/panel/ConfigPage.h"

#include <array>

namespace corvo {

class CImageButton;
class ConfigPanelState;

// The disks' capacity and use, and the way to their health table.
class CConfig_SysInfo_Disk : public ConfigPage
{
    Q_OBJECT
public:
    static constexpr int Rows = 6;

    CConfig_SysInfo_Disk(ConfigPanelState &state, QWidget *parent);
    void RefreshFromModel() override;
    // "HDD INFORMATION": the health table, modal.
    void OnHddInformation();

    std::array<CImageButton *, Rows> label{}, value{};
    CImageButton *hddInformation = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConfigPanelState &m_state;
};

} // namespace corvo
