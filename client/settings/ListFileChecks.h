#pragma once

#include "client/settings/ListFilePrompts.h"
#include "client/settings/ListFileStore.h"

namespace settings {

// What the three loaders do alike with a file they cannot take as it is.
class ListFileChecks
{
public:
    struct SetAside
    {
        QString report;
        bool kept = false; // a copy holds the file's bytes; false: the file itself must not be replaced
    };
    // A file that exists but cannot be read or parsed: keeps its bytes as "<base>(Unreadable_<stamp>).xml",
    // unless such a copy of the same bytes is there already, and reports it with the consequence appended. A file that could not even be read, or is empty, has no
    // copy: the report then says that it is left as it is, instead of the consequence.
    static SetAside setAside(const ListFileStore &store, const QString &fileName, const ListFileStore::Content &content,
                             const QString &consequence, const ListFilePrompts &prompts);
    // A file that exists but cannot be read or parsed, and that stays where it is, unchanged, for as long as it
    // is damaged: nothing is saved over it until the operator repairs or removes it. Reports it with the
    // consequence appended and returns the report.
    static QString leaveInPlace(const ListFileStore &store, const QString &fileName,
                                const ListFileStore::Content &content, const QString &consequence,
                                const ListFilePrompts &prompts);

    enum class Verdict { Current, Converted, Declined, Unsupported };
    // The version rule of the list files: a later version is refused with a message; an earlier one is
    // converted only when the operator agrees, after a dated copy of the old bytes.
    static Verdict checkVersion(const ListFileStore &store, const QString &fileName, const QByteArray &bytes,
                                qint64 version, int current, const QString &question, const QString &refusal,
                                const ListFilePrompts &prompts);

    // Makes the application folder; a failure is told to the operator when prompts is not null, and the file
    // operation that follows goes ahead either way, reporting its own failure.
    static void ensureFolder(const ListFileStore &store, const ListFilePrompts *prompts);

    // Whether the loaded content must be set aside instead of read: unreadable, or empty.
    static bool unusable(const ListFileStore::Content &content)
    {
        return content.state == ListFileStore::State::Unreadable || content.state == ListFileStore::State::Empty;
    }

    // Writes the file; on failure sets error to the report, logs it and returns false.
    static bool write(const ListFileStore &store, const QString &fileName, const QByteArray &bytes, QString &error);
};

} // namespace settings
