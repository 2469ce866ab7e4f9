/*
 * Creates the setup pages on demand. Register installs a factory that turns a menu index into a
 * new page, while MakeEmailPage makes the two e-mail sub-pages outside that factory. Both make a
 * new object at each call and keep no pointer to it, so ownership passes to the caller.
 */
#include "plumosetup/pages/SetupPages.h"

#include "plumosetup/pages/CDialogSetupCamera.h"
#include "plumosetup/pages/CDialogSetupDisplay.h"
#include "plumosetup/pages/CDialogSetupEvent.h"
#include "plumosetup/pages/CDialogSetupEventEmailAdd.h"
#include "plumosetup/pages/CDialogSetupEventEmailPrefer.h"
#include "plumosetup/pages/CDialogSetupNetwork.h"
#include "plumosetup/pages/CDialogSetupPlay.h"
#include "plumosetup/pages/CDialogSetupRecord.h"
#include "plumosetup/pages/CDialogSetupSysInfo.h"
#include "plumosetup/pages/CDialogSetupSysSet.h"
#include "plumosetup/ui/CDialogSetupMain.h"

namespace SetupPages {

CDialogSetupBase* MakeEmailPage(int row, int* rows)
{
    // rows must not be null: it is written on each path, with 0 beside the null result.
    if (row == 4) {
        *rows = CDialogSetupEventEmailAdd::kRows;
        return new CDialogSetupEventEmailAdd;
    }
    if (row == 5) {
        *rows = CDialogSetupEventEmailPrefer::kRows;
        return new CDialogSetupEventEmailPrefer;
    }
    *rows = 0;
    return nullptr;
}

void Register()
{
    // The lambda captures nothing, so it can outlive this call.
    CDialogSetupMain::SetPageFactory([](int index) -> CDialogSetupBase* {
        switch (index) {
        case 0:
            return new CDialogSetupCamera;
        case 1:
            return new CDialogSetupRecord;
        case 2:
            return new CDialogSetupEvent;
        case 3:
            return new CDialogSetupPlay;
        case 4:
            return new CDialogSetupDisplay;
        case 5:
            return new CDialogSetupNetwork;
        case 6:
            return new CDialogSetupSysSet;
        case 7:
            return new CDialogSetupSysInfo;
        default:
            return nullptr;
        }
    });
}

}
