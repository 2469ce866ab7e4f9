#pragma once

#include "corvo_hd/panel/ConfigPage.h"

#include <array>

namespace corvo {

class CImageButton;
class ConfigPanelState;

// The live network frame rate of each camera, four at a time; every change goes into the model at once.
class CConfig_Network_NetFrame : public ConfigPage
{
    Q_OBJECT
public:
    CConfig_Network_NetFrame(ConfigPanelState &state, QWidget *parent);

    void RefreshFromModel() override;
    void FillRows(int first) override;
    void OnFps(int row);
    void OnFpsAll();

    std::array<CImageButton *, 4> camera{}, fps{}, quality{};
    CImageButton *fpsAll = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int firstShown() const;
    bool pickFps(int &frameRate);

    ConfigPanelState &m_state;
};

} // namespace corvo
