#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The command line a viewer or the main client starts the H264 installer with: items whose first character is
// dropped ("-4 -NTSC -192.168.1.20 -80 -pass -1033 -0 -12"): channel count, video system, address, HTTP port,
// password, language id, launch flag and, with exactly eight items, the model code. A leading "--password-stdin"
// takes the password from standard input; its item is then "-".
struct H264CommandLine
{
    bool present = false; // a command line was given (valid or not)
    bool valid = false;
    QString error;        // why it was refused

    int channels = 4;
    int modelCode = 12;
    bool modelGiven = false;
    int videoType = 0;
    QString address;
    quint16 port = 0;
    QString password;
    int languageId = 0;
    int launchFlag = 1;

    // `args` without the program name; `stdinLine` is asked only with "--password-stdin".
    static H264CommandLine Parse(const QStringList &args, const std::function<QString()> &stdinLine);

    // The address, port and password name no recorder: the marker password, "0.0.0.0" and port 0 together.
    bool NamesNoRecorder(const QString &noPasswordMarker) const;
};
