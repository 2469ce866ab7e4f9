/*
 * Builds the record setup dialog: six side buttons, each bringing up one of six pages that edit
 * the same ConfigModel. The constructor makes the buttons and pages, calls readSections, refreshes
 * the pages and then opens the resolution page. A click goes to OnSubPage, where pageOf turns the
 * SubPage value into a page, which is refreshed from the model and shown.
 */
#include "corvo_hd/record/CConfig_Record.h"

#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/record/CConfig_Record_AudioSetup.h"
#include "corvo_hd/record/CConfig_Record_Duration.h"
#include "corvo_hd/record/CConfig_Record_Manual.h"
#include "corvo_hd/record/CConfig_Record_Schdule.h"
#include "corvo_hd/record/CConfig_Record_Schdule_Resol.h"
#include "corvo_hd/record/CConfig_Record_TimeRec_Detail.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"

namespace corvo {

CConfig_Record::CConfig_Record(ConfigPanelState &state, QWidget *parent)
    : CategoryDialog(state, ConfigCategory::Record, tr("RECORD SETUP"), parent)
{
    setObjectName(QStringLiteral("CConfig_Record"));
    const int ids[6] = {1555, 1050, 1006, 4199, 1038, 1052};
    const char *captions[6] = {"RESOLUTION", "SCHEDULE", "RECORD", "MANUAL", "AUDIO", "PRE/POST"};
    // k is both the button's place and its SubPage value, so ids and captions must stand in enum
    // order: k = 2 gives RECORD, Profile and a top edge of 62 + 88 = 150.
    for (int k = 0; k < 6; ++k) {
        CImageButton *b = side[size_t(k)] =
            CellStyle::Make(this, ids[k], tr(captions[k]), QRect(20, 62 + 44 * k, 136, 36), CellStyle::Side);
        b->fontHeight = 13;
        const auto which = SubPage(k);
        connect(b, &QPushButton::clicked, this, [this, which] { OnSubPage(which); });
    }
    ConfigModel &m = state.model;
    resolution = new CConfig_Record_Schdule_Resol(m, this);
    profile = new CConfig_Record_TimeRec_Detail(m, this);
    addPage(resolution);
    schedule = new CConfig_Record_Schdule(m, this);
    duration = new CConfig_Record_Duration(m, this);
    audio = new CConfig_Record_AudioSetup(m, this);
    manual = new CConfig_Record_Manual(m, this);
    for (ConfigPage *page : {static_cast<ConfigPage *>(schedule), static_cast<ConfigPage *>(duration),
                             static_cast<ConfigPage *>(audio), static_cast<ConfigPage *>(manual)})
        addPage(page);
    addPage(profile);
    readSections();
    // This loop has to follow readSections, so that the pages draw the model as that call leaves
    // it.
    for (ConfigPage *page : pages())
        page->RefreshFromModel();
    OnSubPage(Resolution);
}

ConfigPage *CConfig_Record::pageOf(SubPage page) const
{
    switch (page) {
    case Resolution:
        return resolution;
    case Profile:
        return profile;
    case Schedule:
        return schedule;
    case Manual:
        return manual;
    case Audio:
        return audio;
    case PrePost:
        return duration;
    }
    return nullptr;
}

// Only the audio page keeps edits in its cells; the others write the model as they are clicked.
QList<ConfigPage *> CConfig_Record::committingPages() const { return {audio}; }

void CConfig_Record::OnSubPage(SubPage page)
{
    ConfigPage *shown = pageOf(page);
    // The return comes before side is indexed with page, so a value outside the enum changes
    // nothing and never reaches the array.
    if (!shown)
        return;
    for (CImageButton *b : side)
        b->SetChecked(b == side[size_t(page)]);
    shown->RefreshFromModel();
    showPage(shown);
}

} // namespace corvo
