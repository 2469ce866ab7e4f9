#pragma once

#include "corvo_hd/camera/CameraPage.h"

#include <array>

namespace corvo {

class CImageButton;

// Where private zones are masked, their colour, and one zone per camera drawn in the area dialog; four
// cameras at a time. Every change goes into the model at once.
class CConfig_Camera_Privatezone : public CameraPage
{
    Q_OBJECT
public:
    CConfig_Camera_Privatezone(ConfigPanelState &state, QWidget *parent);

    void RefreshFromModel() override;
    void FillRows(int first) override;
    void OnEnable();
    void OnColor();
    void OnZone(int row);

    CImageButton *enable = nullptr, *color = nullptr, *colorHead = nullptr;
    std::array<CImageButton *, 4> label{}, zone{};

protected:
    void OnScrolled(int first) override { FillRows(first); }
    void paintEvent(QPaintEvent *event) override;

private:
    int firstShown() const;
};

} // namespace corvo
