#include "client/settings/ListFileStore.h"

#include "platform/DocumentsFolder.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace settings {

namespace {

QString baseName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".xml")) ? fileName.chopped(4) : fileName;
}

} // namespace

ListFileStore::ListFileStore(QString folder, Clock clock)
    : m_folder(std::move(folder))
    , m_clock(std::move(clock))
{
    // Only named here: the folder is made by ensureFolder() when a file operation needs it, so a default
    // store that is replaced before use leaves nothing behind.
    if (m_folder.isEmpty())
        m_folder = platform::DocumentsFolder::location();
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
}

bool ListFileStore::ensureFolder() const
{
    return platform::DocumentsFolder::ensurePrivate(m_folder);
}

ListFileStore::Content ListFileStore::read(const QString &fileName) const
{
    Content c;
    // The folder is the user's, and so are links in it; but a FIFO or a device at the name would hold the
    // reader (the window, the program's start) for as long as no one writes into it.
    QFile f;
    const platform::RegularFile::Status opened =
        platform::RegularFile::open(path(fileName), f, platform::RegularFile::Links::Followed);
    if (opened == platform::RegularFile::Status::Missing)
        return c;
    if (opened != platform::RegularFile::Status::Ok) {
        c.state = State::Unreadable;
        m_error = platform::RegularFile::reason(opened);
        return c;
    }
    c.bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        c.state = State::Unreadable;
        m_error = f.errorString();
        c.bytes.clear();
        return c;
    }
    c.state = c.bytes.isEmpty() ? State::Empty : State::Read;
    return c;
}

bool ListFileStore::write(const QString &fileName, const QByteArray &bytes) const
{
    // Unbuffered, so a full disk or a file size limit shows in write() itself: a buffered write only fails at
    // the flush inside commit(), which does not report every failure, and the rename would then put a short
    // file in place of the old one.
    QSaveFile f(path(fileName));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = f.errorString();
        return false;
    }
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    if (written != bytes.size()) {
        m_error = f.error() != QFileDevice::NoError ? f.errorString() : QString::fromLocal8Bit(std::strerror(ENOSPC));
        f.cancelWriting();
        return false;
    }
    // The data must be on the disk before the rename makes it the file: commit() ignores a failed sync.
    if (::fsync(f.handle()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        m_error = f.errorString();
        return false;
    }
    // And the rename itself, so that after a power loss the folder names the new file.
    const int dir = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    m_error.clear();
    return true;
}

QString ListFileStore::stamp() const
{
    return m_clock().toString(QStringLiteral("yyMMdd_hhmmss"));
}

QString ListFileStore::versionCopyName(const QString &fileName, qint64 version) const
{
    return QStringLiteral("%1(Ver_%2_%3).xml").arg(baseName(fileName)).arg(version).arg(stamp());
}

QString ListFileStore::unreadableCopyName(const QString &fileName) const
{
    return QStringLiteral("%1(Unreadable_%2).xml").arg(baseName(fileName), stamp());
}

QString ListFileStore::unreadableCopyOf(const QString &fileName, const QByteArray &bytes) const
{
    // Only copies of the same size are read, so a folder of large copies costs a listing, not their bytes.
    const QString pattern = QStringLiteral("%1(Unreadable_*).xml").arg(baseName(fileName));
    const QFileInfoList copies = QDir(m_folder).entryInfoList({pattern}, QDir::Files, QDir::Name);
    for (const QFileInfo &copy : copies) {
        if (copy.size() != bytes.size())
            continue;
        QByteArray held;
        if (platform::RegularFile::read(copy.filePath(), bytes.size(), held, platform::RegularFile::Links::Followed)
                == platform::RegularFile::Status::Ok
            && held == bytes)
            return copy.fileName();
    }
    return {};
}

} // namespace settings
