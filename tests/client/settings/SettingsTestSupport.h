#pragma once

#include "client/settings/ListFilePrompts.h"
#include "client/settings/UserAccounts.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace settingstest {

// The password code as the accounts define it, computed by md5sum (the real peer), not by our code.
QByteArray md5sumCode(const QByteArray &name, const QByteArray &password, const QByteArray &key);

// xmllint --noout; returns its complaint, empty when the file is well-formed.
QString xmllintErrors(const QString &path);

QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);
QStringList filesIn(const QString &folder);

// Makes a file unreadable for this thread while it lives: mode 000 and, when the tests run as root, the
// thread's file-permission override dropped, so the loaders meet a file they really cannot read.
class UnreadableFile
{
public:
    explicit UnreadableFile(const QString &path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

private:
    QString m_path;
    bool m_dropped = false;
};

inline QDateTime fixedClock() { return QDateTime(QDate(2024, 3, 7), QTime(9, 15, 2)); }

// Prompts that record what they were shown and answer with a fixed choice.
struct RecordingPrompts
{
    bool answer = true;
    QStringList questions;
    QStringList messages;
    settings::ListFilePrompts prompts();
};

} // namespace settingstest
