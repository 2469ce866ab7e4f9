#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

namespace settings {

// The settings folder and the file operations that all three list files share: whole-file reads that
// tell a missing file from an unreadable one, saves that replace a file only once the new content is
// completely on disk, and the dated copies.
class ListFileStore
{
public:
    using Clock = std::function<QDateTime()>;

    // folder: the settings folder; empty selects the documents folder (TESSAR_DOCUMENTS_DIR overrides it).
    explicit ListFileStore(QString folder = {}, Clock clock = {});

    // Always ends in '/'.
    QString folder() const { return m_folder; }
    QString path(const QString &fileName) const { return m_folder + fileName; }
    // Creates the folder when missing and makes it private (0700). False when it cannot be made.
    bool ensureFolder() const;

    enum class State { Missing, Empty, Read, Unreadable };
    struct Content
    {
        State state = State::Missing;
        QByteArray bytes;
    };
    Content read(const QString &fileName) const;

    // Writes through a temporary file that is renamed over the old one; 0600. On failure the old file is
    // untouched and errorString() says why.
    bool write(const QString &fileName, const QByteArray &bytes) const;
    QString errorString() const { return m_error; }

    // "yyMMdd_hhmmss" of the clock's local time.
    QString stamp() const;
    // "<base>(Ver_<version>_<stamp>).xml" for the copy kept before an older file is converted.
    QString versionCopyName(const QString &fileName, qint64 version) const;
    // "<base>(Unreadable_<stamp>).xml" for a file that exists but does not parse.
    QString unreadableCopyName(const QString &fileName) const;
    // The name of an earlier such copy of the file that holds exactly these bytes; empty when there is none.
    QString unreadableCopyOf(const QString &fileName, const QByteArray &bytes) const;

private:
    QString m_folder;
    Clock m_clock;
    mutable QString m_error;
};

} // namespace settings
