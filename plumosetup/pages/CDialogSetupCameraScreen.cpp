/*
 * Edits five picture values of one channel, each a byte in the setup image. SelectChannel reads
 * them into the rows, OnValueChanged writes one back, and ShowItem on the last row resets all
 * five. The helper below gives every one of them the same address calculation.
 */
#include "plumosetup/pages/CDialogSetupCameraScreen.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"

#include <algorithm>

namespace {

ImageField adjustment(int row, int channel)
{
    // Each row has its own 32-byte block, indexed by channel: row 2 of channel 3 is at 9568 + 32 *
    // 2 + 3 = 9635.
    return ImageField::byte(CDialogSetupCameraScreen::kBright + CDialogSetupCameraScreen::kStride * row + channel);
}

}

void CDialogSetupCameraScreen::CreateItems()
{
    for (int row = 0; row < 5; ++row) {
        CreateRowButton(row, false);
        CreateValueControl(row);
    }
    CreateRowButton(5, true);
}

void CDialogSetupCameraScreen::RefreshTexts()
{
    CDialogSetupBase::RefreshTexts();
    SelectChannel(m_channel);
}

void CDialogSetupCameraScreen::LoadValues()
{
    QStringList values;
    for (int v = 1; v <= 100; ++v)
        values.append(QString::number(v));
    for (int row = 0; row < 5; ++row)
        SetChoices(row, values);
}

void CDialogSetupCameraScreen::SelectChannel(int channel)
{
    m_channel = std::clamp(channel, 0, 15);
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    // Values start at 1 but list positions at 0, so a stored 50 selects entry 49.
    for (int row = 0; row < 5; ++row)
        ValueControl(row)->SelectChoice(int(adjustment(row, m_channel).read(*parser)) - 1);
}

bool CDialogSetupCameraScreen::ShowItem(int rowId)
{
    // The reset updates image and rows together, for the current channel only; without a parser
    // neither changes.
    if (rowId == kFirstRowId + 5) {
        if (CSetupParser* parser = Parser()) {
            for (int row = 0; row < 5; ++row) {
                adjustment(row, m_channel).write(*parser, kDefaultValue);
                ValueControl(row)->SelectChoice(kDefaultValue - 1);
            }
        }
    }
    // The reset row acts in place, so no row leads to another page.
    return false;
}

void CDialogSetupCameraScreen::OnValueChanged(CControlSetupItem* item, int index)
{
    CSetupParser* parser = Parser();
    for (int row = 0; parser && row < 5; ++row)
        if (ValueControl(row) == item)
            adjustment(row, m_channel).write(*parser, quint32(index + 1));
}
