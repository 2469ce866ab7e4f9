#pragma once

#include <QString>

#include <memory>

class QFile;

// Unpacks a zip archive into a folder. Entries are trusted with nothing: a name that climbs out of
// the target folder (".."), starts at a root ("/", "\", "C:") or is a link fails the extraction, so
// a package can never write outside the folder it is unpacked into; and an archive that unpacks to
// more than the total limit, or holds more entries than the entry limit, fails before it writes a file.
class CZipExtractor
{
public:
    // No firmware package is larger than this, and nothing unpacked from one is either.
    static constexpr qint64 DefaultTotalLimit = 512LL * 1024 * 1024;
    // A firmware package holds a handful of images; tens of thousands of tiny entries would only cost
    // minutes and a disk's worth of blocks to unpack and to clear away again.
    static constexpr quint64 EntryLimit = 1024;

    CZipExtractor() = default;
    ~CZipExtractor();
    CZipExtractor(const CZipExtractor &) = delete;
    CZipExtractor &operator=(const CZipExtractor &) = delete;

    // The archive the user chose, through a link if it is one; anything but a regular file at its end (a
    // FIFO would hold the tool for ever) is refused. It is read through the file opened here alone.
    bool Open(const QString &archivePath);
    void Close();
    // Extracts every entry; with dropFolders every file lands directly in the folder (the last of a
    // name wins) while folder entries still make their (empty) subfolders.
    bool ExtractAll(const QString &folder, bool dropFolders);
    // The most bytes one ExtractAll may write, all entries together.
    void setTotalLimit(qint64 bytes) { m_totalLimit = bytes; }
    qint64 totalLimit() const { return m_totalLimit; }
    QString errorString() const { return m_error; }

    // True when an entry name stays inside the folder it is extracted into.
    static bool IsSafeEntryName(const QString &name);

private:
    bool ExtractCurrentFile(const QString &folder, bool dropFolders);
    bool fail(const QString &why);
    QString tooLarge() const;

    std::unique_ptr<QFile> m_archive;
    void *m_zip = nullptr;
    QString m_error;
    qint64 m_totalLimit = DefaultTotalLimit;
    qint64 m_written = 0;
};
