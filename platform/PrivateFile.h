#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// A file of the user's alone, written into a folder that others may have been able to write to before
// (the folder a tool was started in). The bytes go into a new file beside the name, readable and writable
// by the owner only from its first byte, which then takes the name: whatever stood there, a link to
// somewhere else included, is replaced and never followed, and nobody ever sees half a file under it.
class PrivateFile
{
public:
    static bool write(const QString &path, const QByteArray &bytes);
};

} // namespace platform
