#pragma once

#include "corvo_hd/camera/CameraPage.h"

#include <array>

namespace corvo {

class CImageButton;

// The monitor sequence: page and camera dwell times, and which cameras take part; four cameras at a time.
class CConfig_Camera_Seq : public CameraPage
{
    Q_OBJECT
public:
    CConfig_Camera_Seq(ConfigPanelState &state, QWidget *parent);

    void RefreshFromModel() override;
    void FillRows(int first) override;
    void CommitToModel() override;
    void OnDwell(bool page);
    void OnSelectAll();

    CImageButton *pageDwell = nullptr, *camDwell = nullptr, *selectAll = nullptr;
    std::array<CImageButton *, 4> label{}, select{};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int firstShown() const;
};

} // namespace corvo
