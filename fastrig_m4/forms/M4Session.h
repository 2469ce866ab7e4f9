#pragma once

#include "fastrig_common/forms/InstallerSession.h"

// The start state of the M4 installer: the shared one and the model variant.
struct M4Session : InstallerSession
{
    int channels = 4; // 4, 8 or 16: "4CH DVR", "8CH DVR", "16CH DVR"
};
