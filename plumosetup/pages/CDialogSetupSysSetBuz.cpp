/*
 * Edits seven on/off bytes of the setup image, one per row, with kFields giving each row's offset.
 * LoadValues selects the master value and lets applyMaster fill the six event rows and enable or
 * grey them. OnValueChanged writes a choice back at once and calls applyMaster again when the
 * master row changed.
 */
#include "plumosetup/pages/CDialogSetupSysSetBuz.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"

namespace {

// Master switch, button, sensor, motion, video loss, record fail, record warning.
constexpr int kFields[CDialogSetupSysSetBuz::kRows] = {9756, 9757, 9760, 9759, 9758, 10084, 10085};

}

void CDialogSetupSysSetBuz::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        CreateRowButton(row, false);
        CreateValueControl(row);
    }
}

bool CDialogSetupSysSetBuz::ShowItem(int rowId)
{
    if (rowId == 0)
        SetRowsVisible(true);
    return false;
}

void CDialogSetupSysSetBuz::LoadValues()
{
    for (int row = 0; row < kRows; ++row)
        SetChoices(row, EventChoices::offOn(*this));
    if (CSetupParser* parser = Parser()) {
        const int master = int(ImageField::byte(kFields[0]).read(*parser));
        ValueControl(0)->SelectChoice(master);
        applyMaster(master);
    }
}

// Greying changes no event byte: switching the master to 0 and back to 1 brings up the stored
// choices again.
void CDialogSetupSysSetBuz::applyMaster(int value)
{
    CSetupParser* parser = Parser();
    for (int row = 1; row < kRows; ++row) {
        if (parser)
            ValueControl(row)->SelectChoice(int(ImageField::byte(kFields[row]).read(*parser)));
        ValueControl(row)->EnableItem(value != 0);
        RowButton(row)->setEnabled(value != 0);
    }
}

void CDialogSetupSysSetBuz::OnValueChanged(CControlSetupItem* item, int index)
{
    CSetupParser* parser = Parser();
    for (int row = 0; parser && row < kRows; ++row) {
        if (ValueControl(row) != item)
            continue;
        // May run before the write, since applyMaster takes the master from index and reads only
        // rows 1 to 6 from the image.
        if (row == 0)
            applyMaster(index);
        ImageField::byte(kFields[row]).write(*parser, quint32(index));
    }
}
