#include "client/settings/ListFileChecks.h"

#include "client/settings/SettingsLog.h"

namespace settings {

QString ListFileChecks::setAside(const ListFileStore &store, const QString &fileName, const ListFileStore::Content &content,
                                 const QString &consequence, const ListFilePrompts &prompts)
{
    const QString copy = store.unreadableCopyName(fileName);
    const bool kept = content.state == ListFileStore::State::Read && store.write(copy, content.bytes);
    QString report = kept ? QStringLiteral("%1 cannot be read; a copy was kept as %2.").arg(fileName, copy)
                          : QStringLiteral("%1 cannot be read.").arg(fileName);
    if (!consequence.isEmpty())
        report += QLatin1Char(' ') + consequence;
    qCWarning(lcSettings).noquote() << report;
    prompts.tell(report);
    return report;
}

ListFileChecks::Verdict ListFileChecks::checkVersion(const ListFileStore &store, const QString &fileName,
                                                     const QByteArray &bytes, int version, int current,
                                                     const QString &question, const QString &refusal,
                                                     const ListFilePrompts &prompts)
{
    if (version == current)
        return Verdict::Current;
    if (version > current) {
        prompts.tell(refusal);
        return Verdict::Unsupported;
    }
    if (!prompts.ask(question))
        return Verdict::Declined;
    const QString copy = store.versionCopyName(fileName, version);
    if (!store.write(copy, bytes))
        qCWarning(lcSettings).noquote() << "The copy" << copy << "was not written:" << store.errorString();
    else
        qCDebug(lcSettings).noquote() << "Kept the older file as" << copy;
    return Verdict::Converted;
}

void ListFileChecks::ensureFolder(const ListFileStore &store, const ListFilePrompts *prompts)
{
    if (!store.ensureFolder() && prompts)
        prompts->tell(QStringLiteral("Failed to make application folder"));
}

bool ListFileChecks::write(const ListFileStore &store, const QString &fileName, const QByteArray &bytes, QString &error)
{
    if (store.write(fileName, bytes))
        return true;
    error = QStringLiteral("%1 was not saved: %2").arg(fileName, store.errorString());
    qCWarning(lcSettings).noquote() << error;
    return false;
}

} // namespace settings
