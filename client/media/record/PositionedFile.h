#pragma once

#include <QByteArrayView>
#include <QFile>
#include <initializer_list>

namespace record {

// A file written and read at explicit offsets, without a user-space buffer: every write is one checked
// system call (a record's header and payload go out together), so a failure is seen at the record that
// caused it and the file can be cut back to the last whole record.
class PositionedFile
{
public:
    enum class OpenResult { Opened, Exists, Failed };

    // exclusive: create a new file and fail with Exists when the name is taken; else open or create and empty
    // it. A link or anything but a regular file under the name is Exists either way: never written through.
    OpenResult create(const QString &path, bool exclusive);
    // Opens an existing file for reading and writing, keeping its content.
    bool openExisting(const QString &path);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_path; }

    bool writeAt(qint64 offset, std::initializer_list<QByteArrayView> parts);
    // Bytes read, which is fewer than size only at the end of the file; -1 on error.
    qint64 readAt(qint64 offset, char *out, qint64 size);
    bool truncate(qint64 size);
    qint64 size() const;

    // The last write failed because the file system is full.
    bool diskFull() const { return m_diskFull; }

private:
    QFile m_file;
    QString m_path;
    bool m_diskFull = false;
};

} // namespace record
