/*
 * Connects button ids to the dialogs they open, which keeps the panel's own code free of the
 * concrete dialog classes. Only factories are stored: a dialog is built when OpenCategory calls
 * its factory with the panel, whose state it works on. Backup and system log get no entry;
 * OpenCategory handles the log before it looks here.
 */
#include "corvo_hd/panel/CategoryRegistry.h"

#include "corvo_hd/camera/CConfig_Camera.h"
#include "corvo_hd/event/CConfig_Event.h"
#include "corvo_hd/info/CConfig_Display.h"
#include "corvo_hd/info/CConfig_Playback.h"
#include "corvo_hd/info/CConfig_SysInfo.h"
#include "corvo_hd/network/CConfig_Network.h"
#include "corvo_hd/panel/CConfig_STDlg.h"
#include "corvo_hd/record/CConfig_Record.h"
#include "corvo_hd/system/CConfig_System.h"
#include "corvo_hd/system/CDlgStorageInit.h"

namespace corvo {

void RegisterCategoryDialogs()
{
    // try_emplace keeps an entry that is already there, so a factory registered earlier wins and
    // building another panel changes nothing.
    auto &categories = CConfig_STDlg::Categories();
    // The lambda captures nothing and gets its panel at call time, so one entry serves whichever
    // panel is clicked.
    categories.try_emplace(CConfig_STDlg::IdSystem, [](CConfig_STDlg *panel) -> QDialog * {
        return new CConfig_System(panel->state, panel);
    });
    categories.try_emplace(CConfig_STDlg::IdNetwork, [](CConfig_STDlg *panel) -> QDialog * {
        return new CConfig_Network(panel->state, panel);
    });
    categories.try_emplace(CConfig_STDlg::IdCamera, [](CConfig_STDlg *panel) -> QDialog * {
        return new CConfig_Camera(panel->state, panel);
    });
    categories.try_emplace(CConfig_STDlg::IdEvent, [](CConfig_STDlg *panel) -> QDialog * {
        return new CConfig_Event(panel->state, panel);
    });
    categories.try_emplace(CConfig_STDlg::IdRecord, [](CConfig_STDlg *panel) -> QDialog * {
        return new CConfig_Record(panel->state, panel);
    });
    categories.try_emplace(CConfig_STDlg::IdInfo, [](CConfig_STDlg *panel) -> QDialog * {
        return new CConfig_SysInfo(panel->state, panel);
    });
    categories.try_emplace(CConfig_STDlg::IdPlayback, [](CConfig_STDlg *panel) -> QDialog * {
        return new CConfig_Playback(panel->state, panel);
    });
    categories.try_emplace(CConfig_STDlg::IdDisplay, [](CConfig_STDlg *panel) -> QDialog * {
        return new CConfig_Display(panel->state, panel);
    });
    // An empty std::function tests false, so a handler set earlier is kept here too.
    if (!CConfig_STDlg::StorageResult())
        CConfig_STDlg::StorageResult() = [](CConfig_STDlg *panel, int progress) {
            CDlgStorageInit::ForPanel(panel)->SetProgress(progress);
        };
}

} // namespace corvo
