#pragma once

#include <QString>

// Unpacks a zip archive into a folder. Entries are trusted with nothing: a name that climbs out of
// the target folder (".."), starts at a root ("/", "\", "C:") or is a link fails the extraction, so
// a package can never write outside the folder it is unpacked into.
class CZipExtractor
{
public:
    CZipExtractor() = default;
    ~CZipExtractor();
    CZipExtractor(const CZipExtractor &) = delete;
    CZipExtractor &operator=(const CZipExtractor &) = delete;

    bool Open(const QString &archivePath);
    void Close();
    // Extracts every entry; with dropFolders every file lands directly in the folder (the last of a
    // name wins) while folder entries still make their (empty) subfolders.
    bool ExtractAll(const QString &folder, bool dropFolders);
    QString errorString() const { return m_error; }

    // True when an entry name stays inside the folder it is extracted into.
    static bool IsSafeEntryName(const QString &name);

private:
    bool ExtractCurrentFile(const QString &folder, bool dropFolders);
    bool fail(const QString &why);

    void *m_zip = nullptr;
    QString m_error;
};
