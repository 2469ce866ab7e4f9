/*
 * A camera page with seven buttons for each spot output, kept in parallel arrays that share the
 * output number as index. The On... handlers take that same number.
 */
#pragma once

#include "corvo_hd/camera/CameraPage.h"

#include <array>

namespace corvo {

class CImageButton;

// The spot monitor outputs (up to three): cameras, default camera, split, sequence, interval and pop-up.
class CConfig_Camera_Spot : public CameraPage
{
    Q_OBJECT
public:
    static constexpr int Outputs = 3;

    CConfig_Camera_Spot(ConfigPanelState &state, QWidget *parent);

    // A refresh goes back to the first row; a scroll position is not kept.
    void RefreshFromModel() override { FillRows(0); }
    void FillRows(int first) override;
    void CommitToModel() override;
    void OnCamera(int output);
    void OnDefault(int output);
    void OnSplit(int output);
    void OnSequence(int output);
    void OnInterval(int output);

    static QString FourOrMoreText();

    // One index picks one output across these arrays, so they must be filled in step.
    std::array<CImageButton *, Outputs> head{}, camera{}, defaultCamera{}, split{}, sequence{}, interval{}, popup{};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int shown() const;
    void face(CImageButton *b, bool enabled);
};

} // namespace corvo
