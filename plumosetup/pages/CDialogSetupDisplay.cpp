/*
 * Edits the display options, which are bits of one value in the setup image, and leads to the spot
 * sub-page. LoadValues fills the lists and reads the image in one go, as nothing here depends on a
 * channel. bitOf links a row to its bit for both loading and OnValueChanged, so the two cannot
 * drift apart. The spot page is created when its row is first used and then kept.
 */
#include "plumosetup/pages/CDialogSetupDisplay.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/CDialogSetupDisplaySpot.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupStyle.h"

namespace {

constexpr int kDisplayResolutionRow = 3, kDisplayApplyRow = 4, kRecIconRow = 5, kSpotRow = 7;
// "Red Only" in the setup text tables; "R / G / B" reads the same in every language.
constexpr int kRedOnlyText = 424;

// The option bit each row edits, -1 for rows without one.
int bitOf(int row)
{
    // The order is not that of the rows: row 2 edits bit 4, row 5 bit 3 and row 6 bit 2. The range
    // check below keeps other row numbers from reading outside the table.
    static const int bits[] = {0, 1, 4, -1, -1, 3, 2, -1};
    return row >= 0 && row < 8 ? bits[row] : -1;
}

}

void CDialogSetupDisplay::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        CControlButtonEx* b = CreateRowButton(row, row == kDisplayApplyRow || row == kSpotRow);
        if (row == kDisplayApplyRow)
            b->SetFaceColors(SetupStyle::kFaceNormal, SetupStyle::kHighlight, SetupStyle::kBackground, false);
        if (row != kDisplayApplyRow && row != kSpotRow)
            CreateValueControl(row);
    }
}

void CDialogSetupDisplay::RefreshTexts()
{
    CDialogSetupBase::RefreshTexts();
    // The spot page exists only once its row has been used.
    if (m_spot)
        m_spot->RefreshTexts();
}

void CDialogSetupDisplay::LoadValues()
{
    const QStringList offOn {GetSetupText(4), GetSetupText(3)};
    for (int row : {0, 1, 2, 6})
        SetChoices(row, offOn);
    // The list order follows the bit: clear selects the "Red Only" entry, set selects "R / G / B".
    SetChoices(kRecIconRow, {GetSetupText(kRedOnlyText), QStringLiteral("R / G / B")});
    SetChoices(kDisplayResolutionRow, {QStringLiteral("1024 x  768"), QStringLiteral("1280 x  720"), QStringLiteral("1920 x 1080")});
    if (CSetupParser* parser = Parser()) {
        // Rows without a bit are skipped; the resolution is a whole byte holding a list position
        // and is read separately.
        for (int row = 0; row < kRows; ++row)
            if (bitOf(row) >= 0)
                ValueControl(row)->SelectChoice(int(ImageField::maskBitOfByte(kOptions, bitOf(row)).read(*parser)));
        ValueControl(kDisplayResolutionRow)->SelectChoice(int(ImageField::byte(kResolution).read(*parser)));
    }
    // The resolution is shown but cannot be changed here, and its apply button is disabled with
    // it.
    ValueControl(kDisplayResolutionRow)->EnableItem(false);
    RowButton(kDisplayApplyRow)->setEnabled(false);
}

void CDialogSetupDisplay::OnValueChanged(CControlSetupItem* item, int index)
{
    CSetupParser* parser = Parser();
    // A change in the resolution row would write nothing, since bitOf gives -1 for it.
    for (int row = 0; parser && row < kRows; ++row)
        if (ValueControl(row) == item && bitOf(row) >= 0)
            ImageField::maskBitOfByte(kOptions, bitOf(row)).write(*parser, index > 0);
}

void CDialogSetupDisplay::OnItemCommand(int rowId)
{
    if (rowId != kSpotRowId)
        return;
    if (!m_spot) {
        m_spot = new CDialogSetupDisplaySpot;
        CreateSubPage(m_spot, CDialogSetupDisplaySpot::kRows);
    }
    TitleSubPage(m_spot, 184);
}

bool CDialogSetupDisplay::ShowItem(int rowId)
{
    // Creates the page if needed, so m_spot is set before it is passed on as the view to show.
    if (rowId == kSpotRowId)
        OnItemCommand(rowId);
    // Only the spot row has a page; for any other row, current or requested, null is passed.
    return SwitchSubView(CurrentSubView() == kSpotRowId ? m_spot : nullptr, rowId == kSpotRowId ? m_spot : nullptr,
                         rowId);
}

void CDialogSetupDisplay::ResizeSubPages(int, int width, int height)
{
    if (m_spot)
        m_spot->setGeometry(0, 0, width, height);
}
