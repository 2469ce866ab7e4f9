#pragma once

#include "corvo_hd/panel/CategoryDialog.h"

#include <array>
#include <functional>

namespace corvo {

class CConfig_SysInfo_Audio;
class CConfig_SysInfo_Disk;
class CConfig_SysInfo_Record;
class CConfig_SysInfo_Ver;

// What the recorder reports about itself, read-only, and the way to upgrade its firmware.
class CConfig_SysInfo : public CategoryDialog
{
    Q_OBJECT
public:
    enum Tab { Disk, Record, Audio, Version };

    CConfig_SysInfo(ConfigPanelState &state, QWidget *parent = nullptr);

    void OnTab(Tab tab);
    // Under HDCorvo the host upgrades; otherwise the chosen package goes to the outside upgrade program.
    void OnUpgrade();

    // Nothing here is written: both end the dialog.
    bool OnSave() override;
    void OnClose() override;

    // Asks for the package to upgrade with; empty when none was chosen. Tests answer instead of a user.
    using FileChooser = std::function<QString(QWidget *parent, const QString &filter)>;
    static FileChooser &UpgradeFileChooser();
    static QString UpgradeFilter();
    static QString UpgradeFailedText();

    // DISK, RECORD, AUDIO, VERSION, UPGRADE, SYSTEM LOG, and the blank one.
    std::array<CImageButton *, 7> tabRow{};
    CImageButton *upgrade = nullptr;
    CConfig_SysInfo_Ver *version = nullptr;
    CConfig_SysInfo_Disk *disk = nullptr;
    CConfig_SysInfo_Audio *audio = nullptr;
    CConfig_SysInfo_Record *record = nullptr;
};

} // namespace corvo
