#pragma once

#include "corvo_hd/widgets/PickerRunner.h"

#include <array>

class QCheckBox;

namespace corvo {

// A client user's channels for live view, playback, backup and PTZ. Channels the recorder lacks are
// disabled and cleared on OK.
class CConfig_Account_Perm_Client : public PickerDialog
{
    Q_OBJECT
public:
    enum Group { Live, Playback, Backup, Ptz };

    explicit CConfig_Account_Perm_Client(int maxChan, QWidget *parent = nullptr);

    int view = 0, perm = 0, ptz = 0, play = 0, backup = 0;
    std::array<std::array<QCheckBox *, 16>, 4> box{};
    std::array<QPushButton *, 4> all{};

    void OnInitDialog() override;
    void OnAll(Group group);

protected:
    void OnOK() override;

private:
    int &mask(Group group);
    int maskOf(Group group) const;

    int m_maxChan;
};

} // namespace corvo
