#pragma once

#include <QGroupBox>

#include <array>

class CameraPageLogic;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QSlider;
struct H264Lists;

// The camera page "CameraSetup": shows the camera logic's view and reports every choice to it.
class CameraPage : public QGroupBox
{
    Q_OBJECT
public:
    CameraPage(CameraPageLogic &logic, QWidget *parent = nullptr);

    void FillLists(const H264Lists &lists);
    // Shows the logic's view.
    void ShowView();
    // The page commit: title, then PTZ address; false with the focus on a refused box.
    bool Commit();

    QComboBox *Combo_CameraSetup_Channel() const { return m_channel; }
    QLineEdit *txtCameraName() const { return m_name; }
    QLineEdit *txtPTZID() const { return m_ptzId; }
    QSlider *Slider(int i) const { return m_sliders.at(i); }

private:
    void commitName();
    bool commitPtzId();

    CameraPageLogic &m_logic;
    bool m_committing = false;
    QComboBox *m_channel, *m_ptzModel, *m_baud, *m_spot, *m_sequence;
    QLineEdit *m_name, *m_ptzId;
    QButtonGroup *m_covert;
    std::array<QButtonGroup *, 4> m_ptz {};
    std::array<QSlider *, 6> m_sliders {};
};
