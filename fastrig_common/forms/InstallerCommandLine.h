#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The command line a viewer or the main client starts an installer with: seven items whose first character is
// dropped ("-4 -NTSC -192.168.1.20 -80 -pass -1033 -0"): channel count (4, 8 or 16), video system ("NTSC" exactly,
// anything else PAL), address, HTTP port, password, language id and launch flag. A leading "--password-stdin" takes
// the password from standard input; its item is then "-". A line that breaks a rule is refused with the reason.
struct InstallerCommandLine
{
    bool present = false; // a command line was given (valid or not)
    bool valid = false;
    QString error;        // why it was refused

    int channels = 4;
    int videoType = 0;
    QString address;
    quint16 port = 0;
    QString password;
    int languageId = 0;
    int launchFlag = 1;
    QStringList rest; // the items after the seventh, their first characters dropped

    // `args` without the program name; `stdinLine` is asked only with "--password-stdin".
    static InstallerCommandLine Parse(const QStringList &args, const std::function<QString()> &stdinLine,
                                      int passwordLength);

    // The address, port and password name no recorder: the marker password, "0.0.0.0" and port 0 together. The
    // passwords are compared as the fields pad them, with NULs to `passwordLength`.
    bool NamesNoRecorder(const QString &noPasswordMarker, int passwordLength) const;

    // A whole decimal number from `low` to `high`, without a sign "+".
    static bool Number(const QString &text, int low, int high, int *out);
};
