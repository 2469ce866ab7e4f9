#pragma once

#include "corvo_hd/panel/ConfigPage.h"

#include <array>

namespace corvo {

class CImageButton;

// Which cameras record sound, four channels at a time.
class CConfig_SysInfo_Audio : public ConfigPage
{
    Q_OBJECT
public:
    explicit CConfig_SysInfo_Audio(ConfigModel &model, QWidget *parent);
    void RefreshFromModel() override;
    void FillRows(int first) override;

    std::array<CImageButton *, ChannelPager::Rows> camera{}, state{};

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace corvo
