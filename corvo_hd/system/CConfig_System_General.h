#pragma once

#include "corvo_hd/panel/ConfigPage.h"

class QComboBox;

namespace corvo {

class CImageButton;
class ConfigPanelState;

// General settings: video standard, language, key tone, unit address, base camera, menu time-out, forced
// deletion, backup confirmation and disk overwrite.
class CConfig_System_General : public ConfigPage
{
    Q_OBJECT
public:
    CConfig_System_General(ConfigPanelState &state, QWidget *parent);

    void RefreshFromModel() override;
    void CommitToModel() override;
    void LoadCells();

    CImageButton *video = nullptr, *manual = nullptr, *keyTone = nullptr, *unitAddress = nullptr;
    CImageButton *baseCamera = nullptr, *menuTimeout = nullptr, *forcedDeletion = nullptr;
    CImageButton *backupConfirm = nullptr, *overwrite = nullptr;
    QComboBox *language = nullptr;

    void OnUnitAddress();
    void OnBaseCamera();
    void OnMenuTimeout();
    void OnForcedDeletion();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConfigPanelState &m_state;
    int m_dayMode = 0;
};

} // namespace corvo
