#pragma once

#include "fastrig_h264/forms/NetworkPageLogic.h"

#include <QGroupBox>

#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
struct H264Lists;

// The network page "NetworkSetup": shows the network logic's view and reports every choice and box to it.
class NetworkPage : public QGroupBox
{
    Q_OBJECT
public:
    NetworkPage(NetworkPageLogic &logic, QWidget *parent = nullptr);

    void FillLists(const H264Lists &lists);
    void ShowView();
    // The page commit; false with the focus on the refused box (when it can take it).
    bool Commit();

    QLineEdit *Box(NetworkPageLogic::Box box) const { return m_boxes.at(box); }
    QComboBox *Combo_NetworkType() const { return m_type; }
    QWidget *Frame(int networkType) const { return m_frames.at(networkType); }
    QLabel *DualCurrent() const { return m_dualCurrent; }

private:
    void leave(NetworkPageLogic::Box box);

    NetworkPageLogic &m_logic;
    bool m_committing = false;
    std::array<QLineEdit *, NetworkPageLogic::Boxes> m_boxes {};
    std::array<QWidget *, 3> m_frames {};
    QLabel *m_dnsAddressLabel;
    QComboBox *m_type, *m_jpegChannel, *m_jpegFps, *m_dualChannel, *m_dualQuality, *m_dualFps, *m_bandwidth;
    QButtonGroup *m_ddnsLink, *m_dualResolution, *m_dualAudio;
    QLabel *m_dualCurrent, *m_dualMax;
};
