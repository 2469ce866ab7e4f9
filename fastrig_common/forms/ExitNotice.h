#pragma once

#include <QByteArray>
#include <QString>

// The notice an installer leaves for the viewer that started it: the record {0x430, 0, 0} (three 32-bit
// little-endian words: message, two zero parameters) to the local server named after the viewer's window title.
// Nobody answers it; no server means no notice.
namespace ExitNotice {

QByteArray Record();
// True when the record left for a listening server.
bool Post(const QString &serverName);

} // namespace ExitNotice
