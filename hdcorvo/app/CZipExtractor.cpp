/*
 * Unpacks a zip archive into a folder through minizip, with limits on the number of entries and on
 * the bytes unpacked. Open must succeed before ExtractAll; it lets minizip read an already opened
 * QFile through the callbacks below, so m_archive has to outlive m_zip, and Close ends them in
 * that order. ExtractAll walks the entries twice, first adding up the declared sizes and then
 * extracting one entry at a time. A failure ends the run with its reason in m_error, and files
 * finished before it stay in the folder.
 */
#include "hdcorvo/app/CZipExtractor.h"

#include "platform/RegularFile.h"

#include <minizip/ioapi.h>
#include <minizip/unzip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr int ChunkSize = 64 * 1024;
// Compared with the file type bits of the Unix mode, which sits in the upper 16 bits of an entry's
// external attributes.
constexpr quint32 UnixLinkType = 0120000;

// The high word packs the date as 7 bits of years since 1980, 4 of month and 5 of day; the low
// word packs the time, with seconds halved to fit 5 bits. A high word of 0x5921 gives 1980 + 44,
// month 9, day 1, and a low word of 0x6455 gives 12:34:42.
QDateTime fromDos(quint32 dosDate)
{
    const int date = int(dosDate >> 16);
    const int time = int(dosDate & 0xFFFF);
    return QDateTime(QDate(1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F),
                     QTime(time >> 11, (time >> 5) & 0x3F, (time & 0x1F) * 2));
}

// minizip's file functions over the archive already opened (the opaque pointer): it never opens the name
// again, so what was checked is what is read.
voidpf ZCALLBACK archiveOpen(voidpf opaque, const void *, int mode)
{
    // The QFile itself is returned as the stream, which is why the other callbacks can cast stream
    // back to it. Null refuses a mode other than reading.
    return (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ ? opaque : nullptr;
}

uLong ZCALLBACK archiveRead(voidpf, voidpf stream, void *buffer, uLong size)
{
    const qint64 got = static_cast<QFile *>(stream)->read(static_cast<char *>(buffer), qint64(size));
    // A failed read returns -1, which as an unsigned count would look enormous; it becomes 0, and
    // archiveError reports the failure.
    return got > 0 ? uLong(got) : 0;
}

uLong ZCALLBACK archiveWrite(voidpf, voidpf, const void *, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK archiveTell(voidpf, voidpf stream)
{
    return ZPOS64_T(static_cast<QFile *>(stream)->pos());
}

long ZCALLBACK archiveSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto *file = static_cast<QFile *>(stream);
    const qint64 base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? file->pos()
                        : origin == ZLIB_FILEFUNC_SEEK_END ? file->size()
                                                           : 0;
    return file->seek(base + qint64(offset)) ? 0 : -1;
}

// Does nothing because the extractor owns the QFile; m_archive closes it when it is reset.
int ZCALLBACK archiveClose(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK archiveError(voidpf, voidpf stream)
{
    return static_cast<QFile *>(stream)->error() == QFileDevice::NoError ? 0 : 1;
}
} // namespace

CZipExtractor::~CZipExtractor()
{
    Close();
}

QString CZipExtractor::tooLarge() const
{
    return QStringLiteral("the archive unpacks to more than %1 bytes").arg(m_totalLimit);
}

bool CZipExtractor::fail(const QString &why)
{
    m_error = why;
    return false;
}

bool CZipExtractor::Open(const QString &archivePath)
{
    Close();
    if (archivePath.isEmpty())
        return fail(QStringLiteral("no archive"));
    auto archive = std::make_unique<QFile>();
    const platform::RegularFile::Status opened =
        platform::RegularFile::open(archivePath, *archive, platform::RegularFile::Links::Followed);
    if (opened != platform::RegularFile::Status::Ok)
        return fail(QStringLiteral("the archive is %1").arg(platform::RegularFile::describe(opened)));
    zlib_filefunc64_def io {};
    io.zopen64_file = archiveOpen;
    io.zread_file = archiveRead;
    io.zwrite_file = archiveWrite;
    io.ztell64_file = archiveTell;
    io.zseek64_file = archiveSeek;
    io.zclose_file = archiveClose;
    io.zerror_file = archiveError;
    io.opaque = archive.get();
    // The name only fills the parameter: archiveOpen ignores it and hands out the open file.
    const QByteArray name = QFile::encodeName(archivePath);
    m_zip = unzOpen2_64(name.constData(), &io);
    if (!m_zip)
        return fail(QStringLiteral("not a zip archive"));
    // Ownership moves only on success; on the failure above, the local pointer closes the file.
    m_archive = std::move(archive);
    return true;
}

void CZipExtractor::Close()
{
    if (m_zip)
        unzClose(m_zip);
    m_zip = nullptr;
    m_archive.reset();
}

// Refuses an empty name, a leading slash of either kind, a drive prefix such as "C:" and a ".."
// between slashes. Whole parts are compared, so "a..b" passes, while "a/../b" is refused although
// it would stay inside the folder.
bool CZipExtractor::IsSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))
        || (name.size() >= 2 && name[1] == QLatin1Char(':')))
        return false;
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

bool CZipExtractor::ExtractAll(const QString &folder, bool dropFolders)
{
    if (!m_zip)
        return fail(QStringLiteral("no archive open"));
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return fail(QStringLiteral("cannot make %1").arg(folder));
    unz_global_info64 global {};
    if (unzGetGlobalInfo64(m_zip, &global) != UNZ_OK || global.number_entry == 0)
        return fail(QStringLiteral("empty archive"));
    // The walk over the entries never goes beyond the count the archive's end record gives.
    if (global.number_entry > EntryLimit)
        return fail(QStringLiteral("the archive holds more than %1 entries").arg(EntryLimit));
    if (unzGoToFirstFile(m_zip) != UNZ_OK)
        return fail(QStringLiteral("unreadable archive"));
    // The sizes the archive declares say at once when it is too large; the copy counts what it really
    // writes as well, so an archive that understates them stops at the limit too.
    quint64 declared = 0;
    do {
        unz_file_info64 info {};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return fail(QStringLiteral("unreadable entry"));
        declared += info.uncompressed_size;
        if (declared > quint64(m_totalLimit))
            return fail(tooLarge());
    } while (unzGoToNextFile(m_zip) == UNZ_OK);
    if (unzGoToFirstFile(m_zip) != UNZ_OK)
        return fail(QStringLiteral("unreadable archive"));
    // Reset once for the whole run, not for each entry, so the limit applies to the sum of all
    // files.
    m_written = 0;
    for (;;) {
        if (!ExtractCurrentFile(folder, dropFolders))
            return false;
        const int next = unzGoToNextFile(m_zip);
        // Only the end of the list is success here. The sizing walk above stops on any status but
        // UNZ_OK, so a broken entry list shows up in this second walk.
        if (next == UNZ_END_OF_LIST_OF_FILE)
            return true;
        if (next != UNZ_OK)
            return fail(QStringLiteral("unreadable archive"));
    }
}

bool CZipExtractor::ExtractCurrentFile(const QString &folder, bool dropFolders)
{
    unz_file_info64 info {};
    char rawName[260] = {};
    if (unzGetCurrentFileInfo64(m_zip, &info, rawName, sizeof rawName, nullptr, 0, nullptr, 0) != UNZ_OK)
        return fail(QStringLiteral("unreadable entry"));
    const QString name = QString::fromUtf8(rawName);
    if (!IsSafeEntryName(name))
        return fail(QStringLiteral("entry \"%1\" leaves the folder").arg(name));
    // A link could point anywhere; it is never made.
    if (((info.external_fa >> 16) & 0170000) == UnixLinkType)
        return fail(QStringLiteral("entry \"%1\" is a link").arg(name));
    const QString relative = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Either the DOS directory attribute or a trailing slash marks a folder. Folders are made with
    // their full relative path; dropFolders affects only files.
    const bool isFolder = (info.external_fa & 0x10) || relative.endsWith(QLatin1Char('/'));
    if (isFolder)
        return QDir(folder).mkpath(relative) ? true : fail(QStringLiteral("cannot make %1").arg(relative));
    // With dropFolders, "a/b/c.txt" becomes "c.txt" directly in the folder. Entries that share a
    // last part then share a path, and the later one replaces the earlier.
    const QString path = folder + QLatin1Char('/') + (dropFolders ? relative.section(QLatin1Char('/'), -1) : relative);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(QStringLiteral("cannot make the folder of %1").arg(relative));
    // Always a new file: never written through a link left in the folder.
    QFile::remove(path);
    QFile out(path);
    // NewOnly makes the open fail if something still stands at the path, for example because the
    // removal did not work.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(QStringLiteral("cannot write %1").arg(path));
    if (unzOpenCurrentFile(m_zip) != UNZ_OK)
        return fail(QStringLiteral("cannot read entry %1").arg(name));
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
        const int got = unzReadCurrentFile(m_zip, chunk.data(), ChunkSize);
        if (got == 0)
            break;
        // A negative result is an error code and must not lower the count. The limit is tested
        // before the write, so no chunk that passes it reaches the file.
        m_written += qMax(got, 0);
        if (got < 0 || m_written > m_totalLimit || out.write(chunk.constData(), got) != got) {
            ok = false;
            break;
        }
    }
    // Closing checks the entry's CRC.
    ok = unzCloseCurrentFile(m_zip) == UNZ_OK && ok;
    out.close();
    // The partial file is removed once it is closed, and m_written decides whether the message
    // names the limit or a damaged entry.
    if (!ok) {
        QFile::remove(path);
        return fail(m_written > m_totalLimit ? tooLarge() : QStringLiteral("entry %1 is damaged").arg(name));
    }
    // The time is set after the data has been written and closed, since later writing would change
    // it again. If this fails, the entry still counts as extracted.
    QFile touched(path);
    if (touched.open(QIODevice::ReadWrite))
        touched.setFileTime(fromDos(quint32(info.dosDate)), QFileDevice::FileModificationTime);
    return true;
}
