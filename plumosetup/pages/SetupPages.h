#pragma once

// Puts the setup pages into the menu's page factory.
class CDialogSetupBase;

namespace SetupPages {
void Register();
// The e-mail sub-page of an Event row (4: addresses, 5: preferences) and its row count; null when
// there is none.
CDialogSetupBase* MakeEmailPage(int row, int* rows);
}
