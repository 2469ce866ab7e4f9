#pragma once

#include "corvo_hd/panel/ConfigPage.h"

#include <array>

namespace corvo {

class CImageButton;

// The recorder's program version, video format and network address.
class CConfig_SysInfo_Ver : public ConfigPage
{
    Q_OBJECT
public:
    // Rows in control order: DVR PROGRAM, PRODUCT. DATE, VIDEO CODEC, VIDEO, AUDIO, VIDEO FORMAT, HOST ID,
    // MAC ADDRESS.
    enum Row { Program, ProductDate, Codec, Video, Audio, Format, HostId, Mac, Rows };

    CConfig_SysInfo_Ver(ConfigModel &model, QWidget *parent);
    void RefreshFromModel() override;

    std::array<CImageButton *, Rows> label{}, value{};

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace corvo
