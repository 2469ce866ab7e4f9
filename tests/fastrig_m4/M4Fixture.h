/*
 * Builds M4 settings from fixed defaults, so tests of files, transfers and dialogs can state
 * expected bytes exactly and start from equal images.
 */
#pragma once

#include "fastrig_m4/M4Defaults.h"
#include "fastrig_m4/M4Settings.h"

inline M4Defaults testM4Defaults()
{
    M4Defaults d;
    d.adminPassword = d.userPassword = d.pppoePassword = d.systemPassword = QStringLiteral("482957");
    d.ddnsServer1 = d.ddnsServer2 = QStringLiteral("0.0.0.0");
    return d;
}

inline M4Settings defaultM4(int channels, int videoType = 0)
{
    M4Settings s(channels, videoType);
    s.SetAllDefaults(testM4Defaults());
    return s;
}
