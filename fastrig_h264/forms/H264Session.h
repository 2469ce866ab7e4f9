#pragma once

#include "fastrig_common/forms/InstallerSession.h"

// What the start dialog fixes for the whole run of the H264 installer: the shared start state and the model.
// Passwords have up to 8 characters.
struct H264Session : InstallerSession
{
    int modelCode = 12;
};
