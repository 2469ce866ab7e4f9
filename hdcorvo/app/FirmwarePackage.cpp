/*
 * Prepares a firmware package on disk: it clears and remakes two work folders, unpacks into
 * TempUpgrade, then builds a new zip there from the regular files it finds. Repacking works on
 * what the unpacking left, so PrepareUpgradeFolders has to succeed first. The folders are the only
 * state carried from one call to the next. The work folder's path must end in a separator, because
 * names are appended straight to it.
 */
#include "hdcorvo/app/FirmwarePackage.h"

#include "hdcorvo/app/CZipExtractor.h"
#include "platform/RegularFile.h"

#include <minizip/zip.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// The unpacked images are the extractor's regular files: anything else at their names (a FIFO, a link) was put
// there by someone else and fails the package. A missing source is no fault.
enum class Copied { Done, NoSource, Failed };

// The target must not exist yet: NewOnly refuses to open over anything already at that name.
Copied copyImage(const QString &source, const QString &target)
{
    QFile in;
    const platform::RegularFile::Status opened = platform::RegularFile::open(source, in);
    if (opened == platform::RegularFile::Status::Missing)
        return Copied::NoSource;
    QFile out(target);
    if (opened != platform::RegularFile::Status::Ok || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Copied::Failed;
    bool ok = true;
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(64 * 1024);
        // An empty chunk before the end means a failed read; without this test the loop might
        // never finish.
        ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    // Writes are buffered, so a full disk may show only at the flush.
    ok = out.flush() && ok;
    if (!ok)
        out.remove();
    return ok ? Copied::Done : Copied::Failed;
}

} // namespace

void FirmwarePackage::DeleteFolderTree(const QString &folder)
{
    const QFileInfo top(folder);
    // Tested before isDir, which follows links and would lead the deletion into the folder behind
    // one.
    if (top.isSymLink()) {
        QFile::remove(folder);
        return;
    }
    if (!top.isDir())
        return;
    // System adds broken links, FIFOs and sockets to the list; one left out would keep the folder
    // from being removed.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                             | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            DeleteFolderTree(entry.filePath());
        } else {
            QFile::remove(entry.filePath());
        }
    }
    // rmdir takes only an empty folder, hence the contents go first. If something could not be
    // removed, the folder stays and the mkdir in PrepareUpgradeFolders fails.
    QDir().rmdir(folder);
}

bool FirmwarePackage::PrepareUpgradeFolders(const QString &workFolder, const QString &packagePath,
                                            CZipExtractor &extractor)
{
    // Made anew, not found: a link put at a folder's name after it was cleared fails the upgrade instead of
    // taking the package somewhere else.
    for (const char *name : {"TempUpgrade_s", "TempUpgrade"}) {
        const QString folder = workFolder + QLatin1String(name);
        DeleteFolderTree(folder);
        if (!QDir().mkdir(folder))
            return false;
    }
    const QString target = workFolder + QStringLiteral("TempUpgrade");
    if (extractor.Open(packagePath) && extractor.ExtractAll(target, true))
        return true;
    // What a refused package left (up to the extractor's limit) does not stay on the disk.
    DeleteFolderTree(target);
    QDir().mkdir(target);
    return false;
}

QString FirmwarePackage::RepackUpgradePackage(const QString &workFolder)
{
    const QString folder = workFolder + QStringLiteral("TempUpgrade");
    const QString package = folder + QStringLiteral("/dvr_upgrade_auto.zip");
    for (const auto &[from, to] : {std::pair {"data100.bin", "data0.bin"}, std::pair {"data101.bin", "data1.bin"},
                                   std::pair {"data103.bin", "data3.bin"}}) {
        const QString target = folder + QLatin1Char('/') + QLatin1String(to);
        // Cleared because copyImage will not overwrite. The source image stays, so the zip carries
        // it beside its copy.
        QFile::remove(target);
        if (copyImage(folder + QLatin1Char('/') + QLatin1String(from), target) == Copied::Failed)
            return {};
    }
    // An old package has to go before the listing, or it would be packed into the new one. It
    // would also block the final rename, which does not overwrite.
    QFile::remove(package);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    // Created after the listing, so the unfinished zip is not among its own entries.
    const QString partial = package + QStringLiteral(".part");
    zipFile zip = zipOpen64(QFile::encodeName(partial).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return {};
    bool ok = true;
    for (const QFileInfo &file : files) {
        QFile in;
        if (platform::RegularFile::open(file.filePath(), in) != platform::RegularFile::Status::Ok) {
            ok = false;
            break;
        }
        zip_fileinfo info {};
        const QDateTime m = file.lastModified();
        // minizip counts months from 0, so March is passed as 2.
        info.tmz_date = {uInt(m.time().second()), uInt(m.time().minute()), uInt(m.time().hour()),
                         uInt(m.date().day()), uInt(m.date().month() - 1), uInt(m.date().year())};
        const QByteArray name = file.fileName().toUtf8();
        // The last argument turns on ZIP64 for a file whose size does not fit the 32-bit fields of
        // a plain entry.
        if (zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, in.size() >= 0xFFFFFFFFLL) != ZIP_OK) {
            ok = false;
            break;
        }
        while (ok && !in.atEnd()) {
            const QByteArray chunk = in.read(64 * 1024);
            ok = !chunk.isEmpty() && zipWriteInFileInZip(zip, chunk.constData(), unsigned(chunk.size())) == ZIP_OK;
        }
        // The close stands left of && so that it also runs after a failed write. zipClose below is
        // placed the same way, which ends the handle before the partial file is removed.
        ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
        if (!ok)
            break;
    }
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    // The package appears under its name only when it is whole.
    if (!ok || !QFile::rename(partial, package)) {
        QFile::remove(partial);
        return {};
    }
    return package;
}

int FirmwarePackage::Percent(quint64 done, quint64 total)
{
    if (total == 0)
        return 0;
    // Integer division rounds down: 199 of 200 gives 99, so 100 appears only once done reaches the
    // total.
    return int(qMin<quint64>(100, done >= total ? 100 : done * 100 / total));
}
