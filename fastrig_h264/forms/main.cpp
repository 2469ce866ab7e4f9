// Fastrig_H264: reads and writes the settings of an H.264 recorder over a serial line or HTTP.
#include "fastrig_common/forms/InstallerMain.h"
#include "fastrig_h264/forms/MainForm.h"
#include "fastrig_h264/forms/SelectModel.h"

int main(int argc, char **argv)
{
    return RunInstaller<SelectModel, MainForm>(argc, argv, QStringLiteral("Fastrig_H264"),
                                               QStringLiteral("Software/Halbern/Environments"), 8);
}
