/*
 * Finds texts by id and language through a process-wide cache that reads table files on first use.
 * A lookup tries the program's own table, if a program is set, and then the shared one. Changing
 * the folder or the program drops the tables that no longer fit. One mutex covers the settings,
 * the tables and the reading of files.
 */
#include "fastrig_common/LanguageText.h"

#include "fastrig_common/FastrigLog.h"
#include "fastrig_common/LanguageFile.h"
#include "fastrig_common/LanguageTable.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The lock guards all the other fields. Both table maps are keyed by language id; an empty folder
// means the default one, an empty program means no own tables.
struct Cache
{
    QMutex lock;
    QString folder;
    QString program;
    QHash<int, LanguageFile::Texts> tables;
    QHash<int, LanguageFile::Texts> programTables;
};

Cache &cache()
{
    static Cache c;
    return c;
}

constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

QString defaultFolder()
{
    // The variable's folder is taken without a check that it exists, and so is the last resort one
    // level up; only the folder beside the program is tested.
    const QString env = qEnvironmentVariable("TESSAR_FASTRIG_LANG_DIR");
    if (!env.isEmpty())
        return env;
    // applicationDirPath needs an application object, so without one the working directory is
    // used.
    const QString app = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString beside = app + QStringLiteral("/lang");
    if (QDir(beside).exists())
        return beside;
    return app + QStringLiteral("/../lang");
}

// Reads "<folder>/<library>.lng"; nothing when it is missing, too large or not a table of that language.
LanguageFile::Texts readTable(const QString &folder, const QString &library, int languageId)
{
    // The tables ship beside the program, links and all; only a FIFO or device there (which would hold the
    // start for ever) is passed over as a table that is not there.
    const QString path = folder + QLatin1Char('/') + library + QStringLiteral(".lng");
    QByteArray bytes;
    if (platform::RegularFile::read(path, kMaxFileBytes, bytes, platform::RegularFile::Links::Followed)
        == platform::RegularFile::Status::Ok) {
        if (auto read = LanguageFile::Read(bytes, languageId))
            return *read;
    } else {
        qCDebug(lcFastrig) << "language table not readable:" << path;
    }
    // The caller caches this empty table like a full one, so a missing file is tried once and not
    // at each lookup, until the cache is cleared.
    return {};
}

} // namespace

namespace LanguageText {

QString Folder()
{
    QMutexLocker locker(&cache().lock);
    return cache().folder.isEmpty() ? defaultFolder() : cache().folder;
}

void SetFolder(const QString &folder)
{
    QMutexLocker locker(&cache().lock);
    cache().folder = folder;
    cache().tables.clear();
    cache().programTables.clear();
}

void ClearCache()
{
    QMutexLocker locker(&cache().lock);
    cache().tables.clear();
    cache().programTables.clear();
}

void SetProgramTexts(const QString &program)
{
    QMutexLocker locker(&cache().lock);
    cache().program = program;
    // The shared tables do not depend on the program and stay.
    cache().programTables.clear();
}

QString ProgramTexts()
{
    QMutexLocker locker(&cache().lock);
    return cache().program;
}

} // namespace LanguageText

QString LoadLanguageString(int textId, int languageId)
{
    const LanguageRow *row = LanguageTable::ById(languageId);
    if (!row || textId < 0)
        return QString();
    Cache &c = cache();
    // Held while a file is read, so two threads cannot load the same table twice or change the
    // maps under an iterator.
    QMutexLocker locker(&c.lock);
    const QString folder = c.folder.isEmpty() ? defaultFolder() : c.folder;
    if (!c.program.isEmpty()) {
        auto own = c.programTables.find(languageId);
        if (own == c.programTables.end())
            own = c.programTables.insert(languageId, readTable(folder + QLatin1Char('/') + c.program, row->library,
                                                               languageId));
        const QString text = own->value(textId);
        // An empty own text counts as missing and leads on to the shared table.
        if (!text.isEmpty())
            return text;
    }
    auto it = c.tables.find(languageId);
    if (it == c.tables.end())
        it = c.tables.insert(languageId, readTable(folder, row->library, languageId));
    return it->value(textId);
}
