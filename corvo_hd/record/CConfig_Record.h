/*
 * Declares the record category dialog, which holds one button and one page for each SubPage value
 * and switches between them through OnSubPage.
 */
#pragma once

#include "corvo_hd/panel/CategoryDialog.h"

#include <array>

namespace corvo {

class CConfig_Record_AudioSetup;
class CConfig_Record_Duration;
class CConfig_Record_Manual;
class CConfig_Record_Schdule;
class CConfig_Record_Schdule_Resol;
class CConfig_Record_TimeRec_Detail;

// Recording: resolutions, the weekly plan, the record profiles, pre/post-event times, audio and manual
// recording.
class CConfig_Record : public CategoryDialog
{
    Q_OBJECT
public:
    // The values index side and pick the captions in the constructor, so a new or moved entry
    // needs the same change there and a case in pageOf.
    enum SubPage { Resolution, Schedule, Profile, Manual, Audio, PrePost };

    CConfig_Record(ConfigPanelState &state, QWidget *parent = nullptr);

    void OnSubPage(SubPage page);

    std::array<CImageButton *, 6> side{};
    CConfig_Record_Schdule *schedule = nullptr;
    CConfig_Record_Duration *duration = nullptr;
    CConfig_Record_AudioSetup *audio = nullptr;
    CConfig_Record_Manual *manual = nullptr;
    CConfig_Record_Schdule_Resol *resolution = nullptr;
    CConfig_Record_TimeRec_Detail *profile = nullptr;

protected:
    QList<ConfigPage *> committingPages() const override;

private:
    ConfigPage *pageOf(SubPage page) const;
};

} // namespace corvo
