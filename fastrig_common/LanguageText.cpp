#include "fastrig_common/LanguageText.h"

#include "fastrig_common/FastrigLog.h"
#include "fastrig_common/LanguageFile.h"
#include "fastrig_common/LanguageTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct Cache
{
    QMutex lock;
    QString folder;
    QHash<int, LanguageFile::Texts> tables;
};

Cache &cache()
{
    static Cache c;
    return c;
}

constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

QString defaultFolder()
{
    const QString env = qEnvironmentVariable("TESSAR_FASTRIG_LANG_DIR");
    if (!env.isEmpty())
        return env;
    const QString app = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString beside = app + QStringLiteral("/lang");
    if (QDir(beside).exists())
        return beside;
    return app + QStringLiteral("/../lang");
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
}

void ClearCache()
{
    QMutexLocker locker(&cache().lock);
    cache().tables.clear();
}

} // namespace LanguageText

QString LoadLanguageString(int textId, int languageId)
{
    const LanguageRow *row = LanguageTable::ById(languageId);
    if (!row || textId < 0)
        return QString();
    Cache &c = cache();
    QMutexLocker locker(&c.lock);
    auto it = c.tables.find(languageId);
    if (it == c.tables.end()) {
        const QString folder = c.folder.isEmpty() ? defaultFolder() : c.folder;
        QFile file(folder + QLatin1Char('/') + row->library + QStringLiteral(".lng"));
        LanguageFile::Texts texts;
        if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxFileBytes) {
            if (auto read = LanguageFile::Read(file.readAll(), languageId))
                texts = *read;
        } else {
            qCDebug(lcFastrig) << "language table not readable:" << file.fileName();
        }
        it = c.tables.insert(languageId, texts);
    }
    return it->value(textId);
}
