#pragma once

#include "fastrig_common/forms/InstallerCommandLine.h"

// The H264 installer's command line: the installers' seven items and, with exactly eight items, the model code
// ("-4 -NTSC -192.168.1.20 -80 -pass -1033 -0 -12"); passwords have up to 8 characters.
struct H264CommandLine : InstallerCommandLine
{
    int modelCode = 12;
    bool modelGiven = false;

    static H264CommandLine Parse(const QStringList &args, const std::function<QString()> &stdinLine);
    bool NamesNoRecorder(const QString &noPasswordMarker) const;
};
