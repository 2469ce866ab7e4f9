#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace platform {

// Reads a file by name from a folder others may have been able to write to: only a regular file at the
// name is read. A FIFO there would hold the reader until someone writes into it (no signal would end the
// wait), a device may never end, and a link may name any file of the user's; they are refused at once,
// never waited on. Work files refuse links altogether; a file the user chose, or one a program ships
// beside itself, may be reached through links as long as a regular file is at their end. The opened file
// keeps no name of its own (it is opened from a descriptor): callers keep the path.
class RegularFile
{
public:
    enum class Status { Ok, Missing, NotRegular, Taken, TooLarge, Failed };
    enum class Links { Refused, Followed };

    // Opens the file for reading in `file` (which then owns the descriptor). Missing and Failed leave errno
    // as the system set it.
    static Status open(const QString &path, QFile &file, Links links = Links::Refused);
    // The whole file, at most `limit` bytes of it; anything longer is refused, `bytes` then empty.
    static Status read(const QString &path, qint64 limit, QByteArray &bytes, Links links = Links::Refused);
    // Read and write, unbuffered, for a file written in place (a backup medium, a shared drive). exclusive: the
    // file must be new, and a name already there is Taken. Otherwise a regular file under the name is emptied,
    // while a link or anything else under it is neither followed nor emptied: NotRegular.
    static Status create(const QString &path, QFile &file, bool exclusive);
    // In words, for a message or a trace: "not a regular file", "larger than ...".
    static QString describe(Status status);
    // For a message right after a failed open or read: the system's own words where the system refused (missing,
    // failed), describe() otherwise.
    static QString reason(Status status);
};

} // namespace platform
