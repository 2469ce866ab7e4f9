#pragma once

#include "client/settings/SystemSetupInfo.h"
#include "client/settings/UserInfo.h"

#include <QList>

class DialogSystemSetup;
class VMTabWidget;

namespace app {

// The main window's side of the system setup dialog: the values handed to it in the order its pages rely
// on, the values read back after OK, and the display options carried to every screen.
class SystemSetupFlow
{
public:
    static void Load(DialogSystemSetup &dialog, const settings::SYSTEMSETUPINFO &info,
                     const QList<settings::USERINFO> &users);
    static void ReadBack(const DialogSystemSetup &dialog, settings::SYSTEMSETUPINFO &info);
    // OSD switches, date/time format, font size and display ratio on the screen of every live, single-live
    // and event-view tab.
    static void ApplyDisplayOptions(const settings::SYSTEMSETUPINFO &info, VMTabWidget *tabs);
};

} // namespace app
