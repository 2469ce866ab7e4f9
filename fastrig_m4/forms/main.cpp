// Fastrig_M4: reads and writes the settings of an M4 recorder over a serial line or HTTP.
#include "fastrig_common/forms/InstallerMain.h"
#include "fastrig_m4/forms/MainForm.h"
#include "fastrig_m4/forms/SelectModel.h"

int main(int argc, char **argv)
{
    return RunInstaller<SelectModel, MainForm>(argc, argv, QStringLiteral("Fastrig_M4"),
                                               QStringLiteral("Software/DOZ_ADIV4/Environments"), 6);
}
