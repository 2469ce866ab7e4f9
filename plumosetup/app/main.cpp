#include "platform/ProgramArguments.h"
#include "platform/StdinLine.h"
#include "plumosetup/PlumoCommandLine.h"
#include "plumosetup/app/CPlumoSetupDlg.h"
#include "plumosetup/pages/SetupPages.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The device's name, address and user are outside texts: none of them may become a Qt option.
    platform::ProgramArguments arguments(argc, argv);
    QApplication app(arguments.qtArgc(), arguments.qtArgv());
    const PlumoCommandLine target = PlumoCommandLine::parse(arguments.words());
    SetupPages::Register();
    CPlumoSetupDlg dialog(target, platform::StdinLine::read());
    dialog.show();
    dialog.Start();
    dialog.exec();
    return 0;
}
