#pragma once

#include "corvo_hd/panel/CategoryDialog.h"

#include <array>

namespace corvo {

class CConfig_Record_AudioSetup;
class CConfig_Record_Duration;
class CConfig_Record_Manual;
class CConfig_Record_Schdule;

// Recording: the weekly plan, pre/post-event times, audio and manual recording. The resolution and
// profile pages are not here yet; their buttons stay out of sight.
class CConfig_Record : public CategoryDialog
{
    Q_OBJECT
public:
    enum SubPage { Resolution, Schedule, Profile, Manual, Audio, PrePost };

    CConfig_Record(ConfigPanelState &state, QWidget *parent = nullptr);

    void OnSubPage(SubPage page);

    std::array<CImageButton *, 6> side{};
    CConfig_Record_Schdule *schedule = nullptr;
    CConfig_Record_Duration *duration = nullptr;
    CConfig_Record_AudioSetup *audio = nullptr;
    CConfig_Record_Manual *manual = nullptr;

protected:
    QList<ConfigPage *> committingPages() const override;

private:
    ConfigPage *pageOf(SubPage page) const;
};

} // namespace corvo
