#include "plumosetup/pages/SetupPages.h"

#include "plumosetup/pages/CDialogSetupCamera.h"
#include "plumosetup/pages/CDialogSetupDisplay.h"
#include "plumosetup/pages/CDialogSetupRecord.h"
#include "plumosetup/ui/CDialogSetupMain.h"

namespace SetupPages {

void Register()
{
    CDialogSetupMain::SetPageFactory([](int index) -> CDialogSetupBase* {
        switch (index) {
        case 0:
            return new CDialogSetupCamera;
        case 1:
            return new CDialogSetupRecord;
        case 4:
            return new CDialogSetupDisplay;
        default:
            return nullptr;
        }
    });
}

}
