/*
 * Holds the shared decisions about a list file that is damaged, empty or of another version, and
 * the reporting of failed folder and file writes. A loader reads the content through the store and
 * passes it in; the answer tells it whether to go on, and whether the file may be replaced. No
 * state is kept here, but the reasons come from the store's last error, so they must be fetched
 * before another store call changes it.
 */
#include "client/settings/ListFileChecks.h"

#include "client/settings/SettingsLog.h"

namespace settings {

ListFileChecks::SetAside ListFileChecks::setAside(const ListFileStore &store, const QString &fileName,
                                                  const ListFileStore::Content &content, const QString &consequence,
                                                  const ListFilePrompts &prompts)
{
    // Looks for an earlier copy with the same bytes first, and writes a new one only if there is
    // none. Content that was not read has no bytes worth keeping and skips both steps.
    SetAside result;
    // A file left damaged is found again at every start; a copy of each content is enough.
    QString copy = content.state == ListFileStore::State::Read ? store.unreadableCopyOf(fileName, content.bytes)
                                                               : QString();
    result.kept = !copy.isEmpty();
    if (!result.kept) {
        copy = store.unreadableCopyName(fileName);
        // The write is tried only for content that was read. For an unreadable file the store's
        // error is therefore still that of the read, and the report below gives the right reason.
        result.kept = content.state == ListFileStore::State::Read && store.write(copy, content.bytes);
    }
    if (result.kept) {
        result.report = QStringLiteral("%1 cannot be read; a copy was kept as %2.").arg(fileName, copy);
        if (!consequence.isEmpty())
            result.report += QLatin1Char(' ') + consequence;
    } else {
        // Without a copy, saving over the file would lose whatever it still holds. An empty file is what an
        // interrupted save of an older version leaves: it stands for lost content, never for a first start.
        const QString reason = content.state == ListFileStore::State::Empty ? QStringLiteral("it is empty")
                                                                            : store.errorString();
        result.report = QStringLiteral("%1 cannot be read (%2) and no copy could be kept; it is left as it is and "
                                       "nothing is saved over it until it is repaired.")
                            .arg(fileName, reason);
    }
    qCWarning(lcSettings).noquote() << result.report;
    prompts.tell(result.report);
    return result;
}

QString ListFileChecks::leaveInPlace(const ListFileStore &store, const QString &fileName,
                                    const ListFileStore::Content &content, const QString &consequence,
                                    const ListFilePrompts &prompts)
{
    QString reason;
    switch (content.state) {
    case ListFileStore::State::Empty: reason = QStringLiteral("it is empty"); break;
    case ListFileStore::State::Unreadable: reason = store.errorString(); break;
    // The bytes were read, so it is the caller that could not make sense of them; the store has no
    // error to quote.
    default: reason = QStringLiteral("it is damaged"); break;
    }
    QString report = QStringLiteral("%1 cannot be read (%2); it is left as it is and nothing is saved over it until "
                                    "it is repaired or removed.")
                         .arg(fileName, reason);
    if (!consequence.isEmpty())
        report += QLatin1Char(' ') + consequence;
    qCWarning(lcSettings).noquote() << report;
    prompts.tell(report);
    return report;
}

ListFileChecks::Verdict ListFileChecks::checkVersion(const ListFileStore &store, const QString &fileName,
                                                     const QByteArray &bytes, qint64 version, int current,
                                                     const QString &question, const QString &refusal,
                                                     const ListFilePrompts &prompts)
{
    // With a current version of 2, a file of version 2 passes silently, 3 is refused without a
    // question, and 1 leads to the question below.
    if (version == current)
        return Verdict::Current;
    if (version > current) {
        prompts.tell(refusal);
        return Verdict::Unsupported;
    }
    if (!prompts.ask(question))
        return Verdict::Declined;
    // The copy is made after the operator agrees and before the caller can save in the new form. A
    // failed copy is only logged: the conversion goes ahead all the same.
    const QString copy = store.versionCopyName(fileName, version);
    if (!store.write(copy, bytes))
        qCWarning(lcSettings).noquote() << "The copy" << copy << "was not written:" << store.errorString();
    else
        qCDebug(lcSettings).noquote() << "Kept the older file as" << copy;
    return Verdict::Converted;
}

void ListFileChecks::ensureFolder(const ListFileStore &store, const ListFilePrompts *prompts)
{
    // The folder is made whether or not there are prompts; they decide only if a failure is told.
    if (!store.ensureFolder() && prompts)
        prompts->tell(QStringLiteral("Failed to make application folder"));
}

bool ListFileChecks::write(const ListFileStore &store, const QString &fileName, const QByteArray &bytes, QString &error)
{
    if (store.write(fileName, bytes))
        return true;
    // The error is set on failure only, so after a success the caller's text is still what it was
    // before.
    error = QStringLiteral("%1 was not saved: %2").arg(fileName, store.errorString());
    qCWarning(lcSettings).noquote() << error;
    return false;
}

} // namespace settings
