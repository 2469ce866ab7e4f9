#include "platform/StdinLine.h"
#include "plumosetup/PlumoCommandLine.h"
#include "plumosetup/app/CPlumoSetupDlg.h"
#include "plumosetup/pages/SetupPages.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const PlumoCommandLine target = PlumoCommandLine::parse(app.arguments().mid(1));
    SetupPages::Register();
    CPlumoSetupDlg dialog(target, platform::StdinLine::read());
    dialog.show();
    dialog.Start();
    dialog.exec();
    return 0;
}
