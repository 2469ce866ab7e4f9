/*
 * Edits the pan/tilt/zoom settings of the channel last given to SelectChannel. LoadValues only
 * fills the choice lists; SelectChannel reads the image and picks the entries, and OnValueChanged
 * writes a new choice back to the same byte. Reading and writing have to use the same offsets and
 * the same shift between list position and stored value.
 */
#include "plumosetup/pages/CDialogSetupCameraPTZ.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"

#include <algorithm>

namespace {

constexpr int kPanRow = 3;
constexpr int kBaudRow = 8;
constexpr int kTestRow = 9;

}

void CDialogSetupCameraPTZ::CreateItems()
{
    for (int row = 0; row < kTestRow; ++row) {
        CreateRowButton(row, false);
        // Rows 2 and 7 have a button only, so there is no value to load or store for them.
        if (row != 2 && row != 7)
            CreateValueControl(row);
    }
    // "Test" has no action anywhere: a button that does nothing is not offered.
    CreateRowButton(kTestRow, true)->hide();
}

void CDialogSetupCameraPTZ::RefreshTexts()
{
    CDialogSetupBase::RefreshTexts();
    // LoadValues leaves the rows without a selection of its own, so the current channel's values
    // are selected again here.
    SelectChannel(m_channel);
}

void CDialogSetupCameraPTZ::LoadValues()
{
    SetChoices(0, {"NONE", "PELCO-D", "PELCO-C", "PELCO-P", "ELMO"});
    QStringList ids;
    for (int v = 1; v <= 255; ++v)
        ids.append(QString::number(v));
    SetChoices(1, ids);
    for (int row = kPanRow; row < kPanRow + 4; ++row)
        SetChoices(row, {GetSetupText(4), GetSetupText(3)});
    SetChoices(kBaudRow, {"1200", "2400", "4800", "9600", "19200", "38400"});
}

void CDialogSetupCameraPTZ::SelectChannel(int channel)
{
    m_channel = std::clamp(channel, 0, 15);
    // Done before the parser check, so the rows are enabled or disabled to suit the channel even
    // when there is no image to read.
    const bool reverse = m_channel < kReverseChannels;
    for (int row = kPanRow; row < kPanRow + 4; ++row) {
        RowButton(row)->setEnabled(reverse);
        ValueControl(row)->EnableItem(reverse);
    }
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    ValueControl(0)->SelectChoice(int(ImageField::byte(kProtocol + m_channel).read(*parser)));
    // Addresses start at 1 and list positions at 0: a stored 7 selects entry 6, and OnValueChanged
    // adds the 1 back.
    ValueControl(1)->SelectChoice(int(ImageField::byte(kPtzId + m_channel).read(*parser)) - 1);
    for (int i = 0; i < 4; ++i)
        ValueControl(kPanRow + i)->SelectChoice(reverse ? int(ImageField::byte(kReverse + 4 * i + m_channel).read(*parser)) : 0);
    ValueControl(kBaudRow)->SelectChoice(int(ImageField::byte(kBaud + m_channel).read(*parser)));
}

bool CDialogSetupCameraPTZ::ShowItem(int)
{
    // No row here opens a further page, whichever is passed.
    return false;
}

void CDialogSetupCameraPTZ::OnValueChanged(CControlSetupItem* item, int index)
{
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    if (item == ValueControl(0))
        ImageField::byte(kProtocol + m_channel).write(*parser, quint32(index));
    else if (item == ValueControl(1))
        ImageField::byte(kPtzId + m_channel).write(*parser, quint32(index + 1));
    else if (item == ValueControl(kBaudRow))
        ImageField::byte(kBaud + m_channel).write(*parser, quint32(index));
    // The channel limit matters here too: channel 5 in the Pan row would hit 10036 + 5 = 10041,
    // which is the Tilt flag of channel 1.
    for (int i = 0; i < 4 && m_channel < kReverseChannels; ++i)
        if (item == ValueControl(kPanRow + i))
            ImageField::byte(kReverse + 4 * i + m_channel).write(*parser, quint32(index));
}
