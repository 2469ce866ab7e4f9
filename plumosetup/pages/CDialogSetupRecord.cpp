/*
 * Edits the recording settings of each channel, kept in image arrays that arrayOf finds from the
 * row. LoadChannel sets the current channel, rebuilds the lists that depend on its camera class
 * and selects the stored values; OnValueChanged writes single edits back to that channel, and
 * ApplyToAllChannels copies the rows to all channels in use. Resolution decides the speed list,
 * and mode decides whether the event rows show. The weekly schedule is a sub-page built on first
 * use and given the current channel each time it opens.
 */
#include "plumosetup/pages/CDialogSetupRecord.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/pages/CDialogSetupRecordShedule.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupContext.h"

#include <algorithm>

namespace {

constexpr int kRecordChannelRow = 1, kRecordResolutionRow = 2, kRecordQualityRow = 3, kRecordSpeedRow = 4, kRecordModeRow = 5,
              kEventResolutionRow = 6, kEventQualityRow = 7, kEventSpeedRow = 8;

// The image array each value row edits, one byte per channel.
int arrayOf(int row)
{
    // Other rows, such as the channel chooser, have no array; -1 tells OnValueChanged not to
    // write.
    switch (row) {
    case kRecordResolutionRow: return CDialogSetupRecord::kResolution;
    case kRecordQualityRow: return CDialogSetupRecord::kQuality;
    case kRecordSpeedRow: return CDialogSetupRecord::kSpeed;
    case kRecordModeRow: return CDialogSetupRecord::kMode;
    case kEventResolutionRow: return CDialogSetupRecord::kEventResolution;
    case kEventQualityRow: return CDialogSetupRecord::kEventQuality;
    case kEventSpeedRow: return CDialogSetupRecord::kEventSpeed;
    default: return -1;
    }
}

}

QStringList CDialogSetupRecord::ResolutionChoices(int cameraClass)
{
    switch (cameraClass) {
    case 1: return {"960x480", "960x240", "720x480", "720x240", "360x240"};
    case 2: return {"960x576", "960x288", "720x576", "720x288", "360x288"};
    case 3: return {"1280x720", "1280x360", "960x480", "960x240", "480x240"};
    case 4: return {"1920x1080", "1280x720", "960x480", "960x240", "480x240"};
    default: return {};
    }
}

int CDialogSetupRecord::cameraClass() const
{
    // Class 0, used when no device info is at hand, gives an empty resolution list.
    return Context() && Context()->deviceInfo ? Context()->deviceInfo->cameraClass(m_channel) : 0;
}

void CDialogSetupRecord::CreateItems()
{
    CreateRowButton(0, true);
    for (int row = 1; row < kRows; ++row) {
        CreateRowButton(row, false);
        CreateValueControl(row);
    }
}

void CDialogSetupRecord::LoadValues()
{
    QStringList channels;
    for (int c = 1; c <= std::min(ChannelCount(), DeviceInfoBlock::kMaxChannels); ++c)
        channels.append(QStringLiteral("CH %1").arg(c));
    SetChoices(kRecordChannelRow, channels);
    QStringList qualities, modes;
    for (int id = 73; id <= 76; ++id)
        qualities.append(GetSetupText(id));
    for (int id = 77; id <= 82; ++id)
        modes.append(GetSetupText(id));
    SetChoices(kRecordQualityRow, qualities);
    SetChoices(kEventQualityRow, qualities);
    SetChoices(kRecordModeRow, modes);
    for (int row = 1; row < kRows; ++row)
        ValueControl(row)->SelectChoice(0);
    LoadChannel(m_channel);
}

void CDialogSetupRecord::ResetChannel()
{
    // Shown and written channel must agree: the chooser goes back to the first channel with the values.
    ValueControl(kRecordChannelRow)->SelectChoice(0);
    LoadChannel(0);
}

void CDialogSetupRecord::fillSpeedChoices(int row, int resolutionIndex)
{
    // Only 1920x1080, index 0 of class 4, is held to 15. The list runs from 0 to max, so index and
    // speed agree.
    const int max = cameraClass() == 4 && resolutionIndex == 0 ? 15 : 30;
    CControlSetupItem* item = ValueControl(row);
    // A list of the right length is kept along with its selection. Going from 1920x1080 to
    // 1280x720 on class 4 changes 16 entries to 31 and selects 30.
    if (item->ChoiceCount() == max + 1)
        return;
    item->SetChoiceRange(0, max + 1);
    item->SelectChoice(max);
}

void CDialogSetupRecord::LoadChannel(int channel)
{
    m_channel = std::clamp(channel, 0, DeviceInfoBlock::kMaxChannels - 1);
    // Both resolution lists follow the channel shown.
    const QStringList resolutions = ResolutionChoices(cameraClass());
    SetChoices(kRecordResolutionRow, resolutions);
    SetChoices(kEventResolutionRow, resolutions);
    CSetupParser* parser = Parser();
    // Reads the image on each call; without a parser the result is entry 0.
    const auto stored = [&](int row) { return parser ? int(ImageField::byte(arrayOf(row) + m_channel).read(*parser)) : 0; };
    ValueControl(kRecordResolutionRow)->SelectChoice(stored(kRecordResolutionRow));
    // Must come before the speed is selected below: a rebuilt list selects its maximum, which
    // would replace the stored speed.
    fillSpeedChoices(kRecordSpeedRow, stored(kRecordResolutionRow));
    ValueControl(kRecordQualityRow)->SelectChoice(stored(kRecordQualityRow));
    ValueControl(kRecordSpeedRow)->SelectChoice(stored(kRecordSpeedRow));
    ValueControl(kRecordModeRow)->SelectChoice(stored(kRecordModeRow));
    ShowEventRows(stored(kRecordModeRow));
    ValueControl(kEventResolutionRow)->SelectChoice(stored(kEventResolutionRow));
    fillSpeedChoices(kEventSpeedRow, stored(kEventResolutionRow));
    ValueControl(kEventQualityRow)->SelectChoice(stored(kEventQualityRow));
    ValueControl(kEventSpeedRow)->SelectChoice(stored(kEventSpeedRow));
}

void CDialogSetupRecord::ShowEventRows(int mode)
{
    // Event rows stay hidden while the schedule is the current view, whatever the mode.
    const bool show = mode == kEventMode && CurrentSubView() != kScheduleId;
    for (int row = kEventResolutionRow; row <= kEventSpeedRow; ++row) {
        RowButton(row)->setVisible(show);
        ValueControl(row)->setVisible(show);
    }
}

void CDialogSetupRecord::ApplyToAllChannels()
{
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    const int channels = std::min(ChannelCount(), DeviceInfoBlock::kMaxChannels);
    // Copies what the controls hold, including the event rows when they are hidden.
    for (int ch = 0; ch < channels; ++ch)
        for (int row = kRecordResolutionRow; row <= kEventSpeedRow; ++row)
            ImageField::byte(arrayOf(row) + ch).write(*parser, quint32(ValueControl(row)->SelectedIndex()));
}

void CDialogSetupRecord::OnValueChanged(CControlSetupItem* item, int index)
{
    // An item that matches no row leaves row at kRows, where arrayOf gives -1 and nothing is
    // written.
    int row = 0;
    while (row < kRows && ValueControl(row) != item)
        ++row;
    // Returns before the write: picking a channel is not itself a stored setting.
    if (row == kRecordChannelRow)
        return LoadChannel(index);
    if (row == kRecordResolutionRow)
        fillSpeedChoices(kRecordSpeedRow, index);
    else if (row == kRecordModeRow)
        ShowEventRows(index);
    else if (row == kEventResolutionRow)
        fillSpeedChoices(kEventSpeedRow, index);
    CSetupParser* parser = Parser();
    // With channel index 2 shown, a new mode goes to 12300 + 2 = 12302.
    if (parser && arrayOf(row) >= 0)
        ImageField::byte(arrayOf(row) + m_channel).write(*parser, quint32(index));
}

void CDialogSetupRecord::OnItemClick(CControlSetupItem* item)
{
    // Goes by the entry selected at the click, so the schedule can be opened again while its mode
    // is already set.
    if (item == ValueControl(kRecordModeRow) && item->SelectedIndex() == kScheduleMode)
        ShowSubPage(kScheduleId);
}

void CDialogSetupRecord::OnItemCommand(int rowId)
{
    if (rowId != kScheduleId)
        return;
    if (!m_schedule) {
        m_schedule = new CDialogSetupRecordShedule;
        CreateSubPage(m_schedule, CDialogSetupRecordShedule::kRows);
    }
    // Set on each opening, so the parent title follows the current header text.
    m_schedule->SetParentTitle(HeaderText());
    m_schedule->SetHeaderText(QStringLiteral("Schedule Recording"));
}

bool CDialogSetupRecord::ShowItem(int rowId)
{
    if (rowId == kApplyAllId) {
        ApplyToAllChannels();
        return false;
    }
    if (rowId == kScheduleId) {
        OnItemCommand(rowId);
        // OnItemCommand has just made sure m_schedule exists; its grid is loaded before the page
        // is switched in.
        m_schedule->SetChannel(m_channel);
    }
    const bool shown = SwitchSubView(CurrentSubView() == kScheduleId ? m_schedule : nullptr,
                                     rowId == kScheduleId ? m_schedule : nullptr, rowId);
    // Comes after the switch because ShowEventRows tests CurrentSubView().
    if (rowId == 0)
        ShowEventRows(ValueControl(kRecordModeRow)->SelectedIndex());
    return shown;
}

void CDialogSetupRecord::ResizeSubPages(int, int width, int height)
{
    if (m_schedule)
        m_schedule->setGeometry(0, 0, width, height);
}
