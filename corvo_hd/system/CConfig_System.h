/*
 * Declares a window that joins a column of section buttons, one shared pair of tabs and five child
 * pages. OnSide() selects the section and passes on to OnTab() where the section has tabs.
 */
#pragma once

#include "corvo_hd/panel/CategoryDialog.h"

#include <array>

namespace corvo {

class CConfig_System_Account;
class CConfig_System_AlarmOut;
class CConfig_System_DateTime;
class CConfig_System_Disk;
class CConfig_System_General;

// The recorder's system settings: general settings and date/time, alarm outputs, disks, accounts, and the
// recorder restart.
class CConfig_System : public CategoryDialog
{
    Q_OBJECT
public:
    // The values index side and the ID and caption arrays in the constructor, so a new entry must
    // be added at the same position in each.
    enum SideButton { General, Alarm, Disk, Monitor, Account, Restart, Spare };

    CConfig_System(ConfigPanelState &state, QWidget *parent = nullptr);

    void OnSide(SideButton button);
    void OnTab(int tab); // 0 first, 1 second
    void OnRestart();

    std::array<CImageButton *, 7> side{};
    CImageButton *tab1 = nullptr, *tab2 = nullptr, *strip = nullptr;
    CConfig_System_General *general = nullptr;
    CConfig_System_DateTime *dateTime = nullptr;
    CConfig_System_AlarmOut *alarm = nullptr;
    CConfig_System_Disk *disk = nullptr;
    CConfig_System_Account *account = nullptr;

protected:
    QList<ConfigPage *> committingPages() const override;
    void paintOverlay(QPainter &painter) override;

private:
    void showTabs(bool shown);
};

} // namespace corvo
