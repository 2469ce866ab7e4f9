/*
 * Edits the frame rate, quality and audio flag used for manual recording, one row per channel.
 * Frame rate comes from a list picker through pickFps, while quality steps to the next code and
 * audio toggles on each click. OnCell changes the clicked channel and OnHeader all channels, both
 * straight in the model; FillRows then brings the cells up to date.
 */
#include "corvo_hd/record/CConfig_Record_Manual.h"

#include "corvo_hd/event/EventRules.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CConfig_Combo.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/FrameRates.h"
#include "corvo_hd/widgets/QualityCodes.h"

namespace corvo {

namespace {

constexpr int Labels[4] = {1567, 1568, 1569, 1570};
constexpr int FpsIds[4] = {4266, 4267, 4268, 4269};
constexpr int QualityIds[4] = {4270, 4271, 4272, 4273};
constexpr int AudioIds[4] = {1596, 1597, 1598, 1599};

} // namespace

CConfig_Record_Manual::CConfig_Record_Manual(ConfigModel &model, QWidget *parent)
    : EventRowsPage(model, parent, QPoint(20, 60), 4078)
{
    setFixedSize(470, 276);
    addNumberColumn(4200, tr("CAM"), Labels, 53);
    addColumn(4201, tr("FPS +"), FpsIds, 129);
    addColumn(4202, tr("QUALITY +"), QualityIds, 129);
    addColumn(4203, tr("AUDIO +"), AudioIds, 108);
    finishGrid();
}

void CConfig_Record_Manual::showRow(int r, int c)
{
    const auto &ch = model().record.channel[size_t(c)];
    columns[Fps][r]->setText(FrameRates::Shown(ch.manualFps));
    columns[Quality][r]->setText(QualityCodes(model()).shown(ch.manualQuality));
    columns[Audio][r]->setText(ch.manualAudio != 0 ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

// Leaves stored untouched and returns false unless the user confirms a valid entry, so callers may
// pass a model field directly. The list depends on the video format, and the chosen entry is
// converted by FrameRates::Stored before it is kept.
bool CConfig_Record_Manual::pickFps(int &stored)
{
    CConfig_Combo picker;
    picker.title = tr("FPS");
    picker.setItems(FrameRates::List(model().general.videoFormat));
    // The range check guards the items access below against an Ok with nothing selected.
    if (PickerRunner::Run(picker) != PickerDialog::Ok || picker.selection < 0 || picker.selection >= picker.itemCount)
        return false;
    stored = FrameRates::Stored(picker.items[size_t(picker.selection)]);
    return true;
}

void CConfig_Record_Manual::OnCell(int column, int r)
{
    auto &ch = model().record.channel[size_t(channelOf(r))];
    switch (column) {
    case Fps:
        if (!pickFps(ch.manualFps))
            return;
        break;
    case Quality:
        ch.manualQuality = QualityCodes(model()).next(ch.manualQuality);
        break;
    case Audio:
        // Toggles by the shown text, which showRow derives from the flag: OFF stores 1, anything
        // else stores 0.
        ch.manualAudio = columns[Audio][r]->text() == QLatin1String("OFF") ? 1 : 0;
        break;
    }
    FillRows(channelOf(0));
}

void CConfig_Record_Manual::OnHeader(int column)
{
    auto &channels = model().record.channel;
    const int n = model().channels();
    switch (column) {
    case Fps: {
        // Picking into a local keeps a cancelled picker from changing a channel.
        int fps = 0;
        if (!pickFps(fps))
            return;
        for (int c = 0; c < n; ++c)
            channels[size_t(c)].manualFps = fps;
        break;
    }
    case Quality: {
        const QualityCodes codes(model());
        if (codes.slotOf(channels[0].manualQuality) < 0)
            return; // channel 1 decides for all; without a slot nothing changes
        const int next = codes.next(channels[0].manualQuality);
        for (int c = 0; c < n; ++c)
            channels[size_t(c)].manualQuality = next;
        break;
    }
    case Audio: {
        // Channel 1 decides here too, even when it is scrolled out of view: flags 1, 0, 0 all
        // become 0, and the next click sets them all to 1.
        const int to = channels[0].manualAudio != 0 ? 0 : 1;
        for (int c = 0; c < n; ++c)
            channels[size_t(c)].manualAudio = to;
        break;
    }
    }
    FillRows(channelOf(0));
}

} // namespace corvo
