#pragma once

#include "client/net/DeviceInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// How one recorder family's setup program is started: the program below the setup folder, its argument list
// (one argument per word, so a name with blanks stays one argument) and the secret line it reads on its standard
// input. The secret never goes on the command line, where every local user could read it.
struct SetupCommand
{
    QString program;       // relative to the setup folder, e.g. "HD_CORVO/HDCorvo"
    QStringList arguments;
    QByteArray stdinLine;  // UTF-8 without the line feed; a password or a login URL, never logged

    // The programs that read a line themselves (types 2, 5-7 and 8); nothing for other model types, and for
    // type 4, whose installer depends on a code only the recorder knows. title: the translated window title word.
    static std::optional<SetupCommand> ForDevice(const DEVICEINFO &device, const QString &title);
    // The installer of a sub-model code, or nothing above 21. channels: the installer's model word.
    static std::optional<SetupCommand> ForInstaller(const DEVICEINFO &device, int code, int channels,
                                                    const QString &language);

    // "Fastrig/Fastrig_M4" (0-5), "Fastrig/Fastrig_RT" (6-11), "Fastrig/Fastrig_H264" (12-21); empty otherwise.
    static QString InstallerProgram(int code);
    // The channel count a sub-model code stands for (4, 8 or 16); 0 outside 0-21.
    static int ChannelsOfCode(int code);
    // 1041 for "Japanese", 1042 for "Korean", 1033 for any other language.
    static int LanguageId(const QString &language);
    // The record holds what the device reported at a login during this run (its rights word among it).
    static bool HasLoginInformation(const DEVICEINFO &device);
    // The web setup's login address with user and password percent-encoded.
    static QByteArray LoginUrl(const DEVICEINFO &device);
};
