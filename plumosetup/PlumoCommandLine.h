#pragma once

#include <QString>
#include <QStringList>

// What the main client passes PlumoSetup: "-T" title, "-N" device name, "-A" address, "-P" port,
// "-I" user id. Each argument element is one token; a flag's value is the next element without an opening
// apostrophe, cut at the next one, so a name passed as one element keeps its blanks. Flags compare case-sensitively,
// unknown tokens are skipped, a flag at the very end ends the parsing.
struct PlumoCommandLine {
    static constexpr int kDefaultPort = 8000;
    static constexpr int kMaxText = 255;

    QString title;   // "<T> - <N>", or "<N>" alone, or "" without both
    QString address;
    int port = kDefaultPort;
    QString userId;

    static PlumoCommandLine parse(const QStringList& arguments);
};
