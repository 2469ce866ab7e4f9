/*
 * Edits frame rate and quality for one of three record profiles at a time, with a time column and
 * an event column per channel. The member profile, set by OnProfile from the tabs, selects which
 * profile showRow reads and the click handlers write. Both handlers go through pick, which runs
 * the picker and hands back values only on Ok; then the rows are filled again.
 */
#include "corvo_hd/record/CConfig_Record_TimeRec_Detail.h"

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CConfig_Rec.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/FrameRates.h"
#include "corvo_hd/widgets/QualityCodes.h"

namespace corvo {

namespace {

constexpr int DetailNumbers[4] = {1019, 1020, 1021, 1022};
constexpr int TimeIds[4] = {4229, 4230, 1025, 1026};
constexpr int EventIds[4] = {1027, 1028, 1029, 1030};

} // namespace

CConfig_Record_TimeRec_Detail::CConfig_Record_TimeRec_Detail(ConfigModel &model, QWidget *parent)
    : EventRowsPage(model, parent, QPoint(20, 60), 4078)
{
    setFixedSize(470, 276);
    addNumberColumn(4200, tr("CAMERA"), DetailNumbers, 116);
    addColumn(4201, tr("TIME +"), TimeIds, 149);
    addColumn(4202, tr("EVENT +"), EventIds, 149);
    finishGrid();
    // The tabs cover x = 20 to 320, and the disabled strip made below fills the rest of the row up
    // to 450.
    for (int k = 0; k < 3; ++k) {
        tab[size_t(k)] = CellStyle::Make(this, 1571 + k, tr("REC %1").arg(k + 1), QRect(20 + k * 100, 22, 100, 30), CellStyle::Tab);
        connect(tab[size_t(k)], &QPushButton::clicked, this, [this, k] { OnProfile(k); });
    }
    CImageButton *strip = CellStyle::Make(this, 4040, QStringLiteral(" "), QRect(320, 22, 130, 30), CellStyle::Strip);
    strip->setEnabled(false);
}

// Each refresh goes back to REC 1, so opening the page from the side buttons starts there
// whichever tab was used last.
void CConfig_Record_TimeRec_Detail::RefreshFromModel() { OnProfile(0); }

void CConfig_Record_TimeRec_Detail::OnProfile(int p)
{
    // Out-of-range numbers are clamped, 5 to 2 for instance, because profile indexes the model's
    // profile array.
    profile = qBound(0, p, 2);
    for (int k = 0; k < 3; ++k)
        tab[size_t(k)]->SetChecked(k == profile);
    // The base version must be named: a plain RefreshFromModel() would call this class's override,
    // which calls OnProfile again without end.
    EventRowsPage::RefreshFromModel();
}

void CConfig_Record_TimeRec_Detail::showRow(int r, int c)
{
    const auto &prof = model().record.channel[size_t(c)].profile[size_t(profile)];
    const QualityCodes codes(model());
    columns[Time][r]->setText(QStringLiteral("%1, %2").arg(FrameRates::Shown(prof.fps), codes.shown(prof.quality)));
    columns[Event][r]->setText(QStringLiteral("%1, %2").arg(FrameRates::Shown(prof.eventFps), codes.shown(prof.eventQuality)));
}

// fps and quality serve as both input and output: they seed the picker and are overwritten only on
// Ok, so a cancel leaves the caller's values as they were.
bool CConfig_Record_TimeRec_Detail::pick(const QString &title, int &fps, int &quality)
{
    CConfig_Rec picker(model());
    picker.title = title;
    picker.frameRate = fps;
    picker.quality = quality;
    if (PickerRunner::Run(picker) != PickerDialog::Ok)
        return false;
    fps = picker.frameRate;
    quality = picker.quality;
    return true;
}

void CConfig_Record_TimeRec_Detail::OnCell(int column, int r)
{
    const int c = channelOf(r);
    auto &prof = model().record.channel[size_t(c)].profile[size_t(profile)];
    const QString title = (column == Time ? tr("TIME RECORD - REC %1 - C%2") : tr("EVENT RECORD - REC %1 - C%2"))
                              .arg(profile + 1)
                              .arg(c + 1);
    // The conditional expressions yield the fields themselves, not copies, so pick writes the
    // chosen pair straight into this channel's profile.
    if (!pick(title, column == Time ? prof.fps : prof.eventFps, column == Time ? prof.quality : prof.eventQuality))
        return;
    FillRows(channelOf(0));
}

void CConfig_Record_TimeRec_Detail::OnHeader(int column)
{
    const auto &first = model().record.channel[size_t(channelOf(0))].profile[size_t(profile)];
    // Copies are taken from the first row on view, so the picker starts from that channel while
    // the model waits for the loop below.
    int fps = column == Time ? first.fps : first.eventFps;
    int quality = column == Time ? first.quality : first.eventQuality;
    const QString title = (column == Time ? tr("TIME RECORD - REC %1 - ALL") : tr("EVENT RECORD - REC %1 - ALL")).arg(profile + 1);
    if (!pick(title, fps, quality))
        return;
    // Only the selected profile and the clicked column change. A click on TIME under REC 2 sets
    // fps and quality of profile[1] in all channels and leaves the event pair alone.
    for (int c = 0; c < model().channels(); ++c) {
        auto &prof = model().record.channel[size_t(c)].profile[size_t(profile)];
        (column == Time ? prof.fps : prof.eventFps) = fps;
        (column == Time ? prof.quality : prof.eventQuality) = quality;
    }
    FillRows(channelOf(0));
}

} // namespace corvo
