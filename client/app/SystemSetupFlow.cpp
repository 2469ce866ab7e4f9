/*
 * Moves the system setup values between the settings record, the setup dialog and the open tabs.
 * Load fills the dialog from the record, ReadBack writes the dialog's values into the record, and
 * ApplyDisplayOptions pushes the record to the pages. The functions are static and keep no state,
 * so the record passed in is the one link between the steps: it has to be read back before it is
 * applied, or the tabs get the former values.
 */
#include "client/app/SystemSetupFlow.h"

#include "client/screen/QDrawScreen.h"
#include "client/settings/dialogs/DialogSystemSetup.h"
#include "client/tabs/VMTabPageEntry.h"
#include "client/tabs/VMTabWidget.h"
#include "client/tabs/WidgetTabEmap.h"
#include "client/tabs/WidgetTabEventView.h"
#include "client/tabs/WidgetTabLive.h"
#include "client/tabs/WidgetTabLiveSingle.h"

namespace app {

using settings::SYSTEMSETUPINFO;
using F = SYSTEMSETUPINFO::Flag;

void SystemSetupFlow::Load(DialogSystemSetup &d, const SYSTEMSETUPINFO &info, const QList<settings::USERINFO> &users)
{
    d.SetUserInfoList(users);
    d.SetSaveAviPath(info.SaveAviPath);
    d.SetSaveAviLimit(info.SaveAviLimit);
    d.SetSaveImagePath(info.SaveImagePath);
    d.SetSaveImageType(info.SaveImageType);
    d.SetLanguage(info.Language);
    d.SetDisplayRatio(info.DisplayRatio);
    d.SetDisplayDeviceTitle(info.flag(F::DisplayDeviceTitle));
    d.SetDisplayCameraTitle(info.flag(F::DisplayCameraTitle));
    d.SetDisplayCameraStatus(info.flag(F::DisplayCameraStatus));
    d.SetDisplayTime(info.flag(F::DisplayTime));
    d.SetOSDFontSize(info.OSDFontSize);
    d.SetDisplayTimeFormat(info.DisplayTimeFormat);
    d.SetAutoConnection(info.flag(F::AutoConnection));
    d.SetSequenceSeconds(info.SequenceSeconds);
    d.SetEventDurationSeconds(info.EventDurationSeconds);
    d.SetEventAlarmOption(info.EventAlarmOption);
}

// The record is changed in place, so a field that is not assigned here keeps the value it had.
void SystemSetupFlow::ReadBack(const DialogSystemSetup &d, SYSTEMSETUPINFO &info)
{
    info.SaveAviPath = d.GetSaveAviPath();
    info.SaveImagePath = d.GetSaveImagePath();
    info.Language = d.GetLanguage();
    // The record stores this and the other small numbers in one byte; a value above 255 would lose
    // its upper bits, 256 becoming 0.
    info.DisplayRatio = quint8(d.GetDisplayRatio());
    info.setFlag(F::DisplayDeviceTitle, d.GetDisplayDeviceTitle());
    info.setFlag(F::DisplayCameraTitle, d.GetDisplayCameraTitle());
    info.setFlag(F::DisplayCameraStatus, d.GetDisplayCameraStatus());
    info.setFlag(F::DisplayTime, d.GetDisplayTime());
    info.DisplayTimeFormat = d.GetDisplayTimeFormat();
    info.OSDFontSize = quint8(d.GetOSDFontSize());
    info.SequenceSeconds = quint8(d.GetSequenceSeconds());
    info.EventDurationSeconds = quint8(d.GetEventDurationSeconds());
    info.EventAlarmOption = quint8(d.GetEventAlarmOption());
    info.setFlag(F::AutoConnection, d.GetAutoConnection());
}

// Walks the tabs by index and finds each page's kind from which pointer of its entry is set. A
// null tab widget is accepted and does nothing.
void SystemSetupFlow::ApplyDisplayOptions(const SYSTEMSETUPINFO &info, VMTabWidget *tabs)
{
    if (!tabs)
        return;
    for (int i = 0; i < tabs->count(); ++i) {
        const VMTabPageEntry *entry = tabs->GetTabPageEntry(i);
        if (!entry)
            continue;
        // The map takes only the two texts its live popups draw.
        if (WidgetTabEmap *emap = entry->pWidgetTabEmap) {
            emap->SetDateTimeFormat(info.DisplayTimeFormat);
            emap->SetOSDFontSize(info.OSDFontSize);
            // A map has no screen of its own to set here, so the live page steps below are
            // skipped.
            continue;
        }
        // The single view and the event view are handled through the same base pointer; the first
        // one that is set wins, and the shared setters below then serve all three kinds.
        WidgetTabLive *page = entry->pWidgetTabLive;
        if (!page)
            page = entry->pWidgetTabLiveSingle;
        if (!page)
            page = entry->pWidgetTabEventView;
        // A tab with none of these pages, or whose page has no screen, is passed over and the loop
        // goes on.
        if (!page || !page->Screen())
            continue;
        QDrawScreen *screen = page->Screen();
        screen->SetDisplayDeviceTitle(info.flag(F::DisplayDeviceTitle));
        screen->SetDisplayCameraTitle(info.flag(F::DisplayCameraTitle));
        screen->SetDisplayCameraStatus(info.flag(F::DisplayCameraStatus));
        screen->SetDisplayTime(info.flag(F::DisplayTime));
        screen->SetDateTimeFormat(info.DisplayTimeFormat);
        screen->SetOSDFontSize(info.OSDFontSize);
        // Fit to video or to screen takes effect at once, not only in the settings file.
        screen->SetDisplayRatio(info.DisplayRatio);
        page->SetSequenceTime(info.SequenceSeconds);
        // These two values exist only on the event view, so they go through its own pointer and
        // not through the base one.
        if (entry->pWidgetTabEventView) {
            entry->pWidgetTabEventView->SetEventDuration(info.EventDurationSeconds);
            entry->pWidgetTabEventView->SetEventAlarmOption(info.EventAlarmOption);
        }
    }
}

} // namespace app
