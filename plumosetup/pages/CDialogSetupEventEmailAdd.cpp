/*
 * Links five address edits to fixed-size text fields in the setup image. offsetOf is the one map
 * from row to field, and LoadValues and OnTextChanged both go through it, so an address is read
 * from the place where it was written.
 */
#include "plumosetup/pages/CDialogSetupEventEmailAdd.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupStyle.h"

// Rows 1 to 4 are recipients, 128 bytes apart: row 3 is 12690 + 128 * 2 = 12946. The headings,
// rows 0 and 5, give -1, which callers use to skip rows that have no value control.
int CDialogSetupEventEmailAdd::offsetOf(int row) const
{
    if (row >= 1 && row <= 4)
        return kRecipients + kAddressBytes * (row - 1);
    return row == 6 ? kSender : -1;
}

void CDialogSetupEventEmailAdd::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        if (row == 0 || row == 5) {
            CControlButtonEx* heading = CreateRowButton(row, false);
            heading->SetFaceColors(SetupStyle::kFaceNormal, SetupStyle::kHighlight, SetupStyle::kFaceDisabled, false);
            continue;
        }
        CControlButtonEx* b = CreateRowButton(row, false);
        b->setText(QStringLiteral("%1  %2").arg(GetSetupText(kFirstText + row), GetSetupText(1)));
        CreateValueControl(row, CControlSetupItem::TextEntry);
    }
}

bool CDialogSetupEventEmailAdd::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    return false;
}

void CDialogSetupEventEmailAdd::LoadValues()
{
    CSetupParser* parser = Parser();
    for (int row = 0; parser && row < kRows; ++row)
        if (offsetOf(row) >= 0)
            ValueControl(row)->SetText(ImageField::text(offsetOf(row), kAddressBytes).readText(*parser));
}

void CDialogSetupEventEmailAdd::OnTextChanged(CControlSetupItem* item)
{
    // Without a parser the loop does not run and the edit is not stored.
    CSetupParser* parser = Parser();
    for (int row = 0; parser && row < kRows; ++row)
        if (offsetOf(row) >= 0 && ValueControl(row) == item)
            ImageField::text(offsetOf(row), kAddressBytes).writeText(*parser, item->GetText(), kAddressUnits);
}
