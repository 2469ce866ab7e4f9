#pragma once

#include <QString>

// What the start dialog fixes for the whole run of the H264 installer: the recorder, the video system, the
// language, and how the run was started (a direct link from a command line, a viewer waiting for the exit notice).
struct H264Session
{
    int modelCode = 12;
    int videoType = 0; // 0 NTSC, 1 PAL
    int languageId = 0;
    bool languageLoaded = false;
    bool directLink = false;
    bool autoReadDone = false;
    int launchFlag = 1; // 0: a viewer started the installer
    QString dvrAddress;
    quint16 dvrPort = 0;
    QString password; // up to 8 characters; the frames pad it with NULs
};
