/*
 * Edits alarm outputs in the setup image, with two choosers that decide which sensor's and which
 * channel's output byte the row beneath shows and changes. m_sensor and m_channel hold those
 * selections and serve as offsets from kSensorOutput and kMotionOutput. LoadValues fills the lists
 * and the rows that exist once for the recorder; ResetSelection then has to supply the stored
 * outputs of the first sensor and channel. OnValueChanged writes each edit at once, and ShowItem
 * copies one output to all entries.
 */
#include "plumosetup/pages/CDialogSetupEventAlarm.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"

#include <algorithm>

namespace {

constexpr int kSensorRow = 0, kSensorOutputRow = 1, kSensorAllRow = 2, kMotionRow = 3, kMotionOutputRow = 4,
              kMotionAllRow = 5, kContactRow = 6, kFailRow = 7, kWarningRow = 8, kRelayRow = 9;

}

void CDialogSetupEventAlarm::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        // The two rows that apply an output to all entries act on a click through ShowItem and
        // hold no value, so no value control is made for them.
        const bool action = row == kSensorAllRow || row == kMotionAllRow;
        CreateRowButton(row, action);
        if (!action)
            CreateValueControl(row);
    }
}

void CDialogSetupEventAlarm::LoadValues()
{
    SetChoices(kSensorRow, EventChoices::sensors(*this));
    SetChoices(kMotionRow, EventChoices::channels(*this));
    for (int row : {kSensorOutputRow, kMotionOutputRow, kFailRow, kWarningRow})
        SetChoices(row, EventChoices::offOn(*this));
    SetChoices(kContactRow, EventChoices::contacts());
    SetChoices(kRelayRow, EventChoices::seconds(*this, 0, 5, 13));
    // Placeholders only: the output rows get their stored values in ResetSelection or when another
    // sensor or channel is chosen.
    for (int row : {kSensorRow, kSensorOutputRow, kMotionRow, kMotionOutputRow})
        ValueControl(row)->SelectChoice(0);
    m_sensor = m_channel = 0;
    if (CSetupParser* parser = Parser()) {
        ValueControl(kContactRow)->SelectChoice(int(ImageField::u32(kContact).read(*parser)));
        ValueControl(kFailRow)->SelectChoice(int(ImageField::byte(kRecordFail).read(*parser)));
        ValueControl(kWarningRow)->SelectChoice(int(ImageField::byte(kRecordWarning).read(*parser)));
        ValueControl(kRelayRow)->SelectChoice(int(ImageField::byte(kRelay).read(*parser)));
    }
}

void CDialogSetupEventAlarm::ResetSelection()
{
    m_sensor = m_channel = 0;
    ValueControl(kSensorRow)->SelectChoice(0);
    ValueControl(kMotionRow)->SelectChoice(0);
    if (CSetupParser* parser = Parser()) {
        // No offset is added, because both selections have just been set to 0.
        ValueControl(kSensorOutputRow)->SelectChoice(int(ImageField::byte(kSensorOutput).read(*parser)));
        ValueControl(kMotionOutputRow)->SelectChoice(int(ImageField::byte(kMotionOutput).read(*parser)));
    }
}

void CDialogSetupEventAlarm::OnValueChanged(CControlSetupItem* item, int index)
{
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    if (item == ValueControl(kSensorRow)) {
        // The selection has to move before the read that uses it, and the clamp keeps the offset
        // inside the per-sensor bytes: index 3 reads kSensorOutput + 3 = 10783.
        m_sensor = std::clamp(index, 0, DeviceInfoBlock::kMaxChannels - 1);
        ValueControl(kSensorOutputRow)->SelectChoice(int(ImageField::byte(kSensorOutput + m_sensor).read(*parser)));
    } else if (item == ValueControl(kMotionRow)) {
        m_channel = std::clamp(index, 0, DeviceInfoBlock::kMaxChannels - 1);
        ValueControl(kMotionOutputRow)->SelectChoice(int(ImageField::byte(kMotionOutput + m_channel).read(*parser)));
    } else if (item == ValueControl(kSensorOutputRow)) {
        // Goes to the selected sensor only; the copy to the other sensors is made in ShowItem.
        ImageField::byte(kSensorOutput + m_sensor).write(*parser, quint32(index));
    } else if (item == ValueControl(kMotionOutputRow)) {
        ImageField::byte(kMotionOutput + m_channel).write(*parser, quint32(index));
    } else if (item == ValueControl(kContactRow)) {
        ImageField::u32(kContact).write(*parser, quint32(index));
    } else if (item == ValueControl(kFailRow)) {
        ImageField::byte(kRecordFail).write(*parser, quint32(index));
    } else if (item == ValueControl(kWarningRow)) {
        ImageField::byte(kRecordWarning).write(*parser, quint32(index));
    } else if (item == ValueControl(kRelayRow)) {
        ImageField::byte(kRelay).write(*parser, quint32(index));
    }
}

bool CDialogSetupEventAlarm::ShowItem(int rowId)
{
    CSetupParser* parser = Parser();
    if (rowId == 0) {
        SetRowsVisible(true);
    } else if (parser && rowId == kFirstRowId + kSensorAllRow) {
        // Copies the output choice now shown to the first n sensors; with n = 4, bytes 10780 to
        // 10783 are written.
        const int n = std::min(EventChoices::sensorCount(*this), DeviceInfoBlock::kMaxChannels);
        for (int s = 0; s < n; ++s)
            ImageField::byte(kSensorOutput + s).write(*parser, quint32(ValueControl(kSensorOutputRow)->SelectedIndex()));
    } else if (parser && rowId == kFirstRowId + kMotionAllRow) {
        // The motion copy is counted by the recorder's channels instead of its sensors, under the
        // same upper limit.
        const int n = std::min(ChannelCount(), DeviceInfoBlock::kMaxChannels);
        for (int ch = 0; ch < n; ++ch)
            ImageField::byte(kMotionOutput + ch).write(*parser, quint32(ValueControl(kMotionOutputRow)->SelectedIndex()));
    }
    return false;
}
