#pragma once

#include <QString>

class QFile;

namespace record {

// Opens names in folders that others can put anything into (a backup medium, a shared drive, the folder a
// player was started from) without waiting on what stands there: an open of a FIFO, or of a link to one,
// waits until a writer comes, and a device gives no file's bytes. Only regular files are opened; any
// other kind of name is reported at once and left where it is. The file keeps no name of its own (it is
// opened from a descriptor): callers keep the path.
class RegularFile
{
public:
    enum class Result { Opened, Occupied, Failed };
    enum class Links { Follow, Refuse };

    // Read-only. Occupied: the name is no regular file (with Links::Refuse, a link of any kind counts too).
    static Result openForReading(QFile &file, const QString &path, Links links);
    // Read and write, unbuffered. exclusive: the file must be new. Otherwise a regular file under the name is
    // emptied, while a link or anything else under it is never followed nor emptied: the name is Occupied,
    // as a name that is taken is for an exclusive create.
    static Result createForWriting(QFile &file, const QString &path, bool exclusive);
};

} // namespace record
