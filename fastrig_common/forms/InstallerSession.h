#pragma once

#include <QString>

// What an installer's start dialog fixes for the whole run besides the model: the language, the recorder a
// command line names and how the run was started (a direct link reads at once; a viewer waits for the exit notice).
struct InstallerSession
{
    int videoType = 0; // 0 NTSC, 1 PAL
    int languageId = 0;
    bool languageLoaded = false;
    bool directLink = false;
    bool autoReadDone = false;
    int launchFlag = 1; // 0: a viewer started the installer
    QString dvrAddress;
    quint16 dvrPort = 0;
    QString password; // the frames pad it with NULs to the profile's length
};
