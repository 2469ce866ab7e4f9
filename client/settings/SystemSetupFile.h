#pragma once

#include "client/settings/AdminPasswordSetting.h"
#include "client/settings/ListFilePrompts.h"
#include "client/settings/ListFileStore.h"
#include "client/settings/SystemSetupInfo.h"
#include "client/settings/UserAccounts.h"
#include "client/settings/UserInfo.h"
#include "platform/QtCatalogue.h"

#include <QList>
#include <QTranslator>

#include <memory>

namespace settings {

// Systemsetupinfo.xml: the settings record and the local accounts.
class SystemSetupFile
{
public:
    static inline const QString kFileName = QStringLiteral("Systemsetupinfo.xml");
    static constexpr int kVersion = 2;
    // The dated copy of an older file is named after this, with a capital S.
    static inline const QString kVersionCopyName = QStringLiteral("SystemSetupinfo.xml");

    struct Options
    {
        ListFileStore store;                // default: the documents folder
        PasswordCoder passwordCoder;        // empty: the client's password code
        KeyMaker keyMaker;                  // empty: random UUIDs
        QByteArray initialAdminPassword = AdminPasswordSetting::value(); // of the ADMIN account of a first start
        QString programFolder;              // for rc/lang/; empty leaves translations alone
    };

    enum class LoadResult {
        Loaded,      // settings and accounts are in place
        Declined,    // the operator refused to convert an older file
        Unsupported, // the file is of a later version
        Unreadable,  // the file exists but cannot be read or parsed; a copy was set aside
    };

    explicit SystemSetupFile(Options options);
    ~SystemSetupFile();

    LoadResult load(SYSTEMSETUPINFO &info, QList<USERINFO> &users, const ListFilePrompts &prompts);
    // Writes the record (version 2) and the accounts; keeps the CurrentDirectory found in the file.
    bool save(SYSTEMSETUPINFO &info, const QList<USERINFO> &users);
    QString errorString() const { return m_error; }

    // The file's text for these values; exactly what save() writes.
    static QByteArray render(const SYSTEMSETUPINFO &info, const QList<USERINFO> &users,
                             const QString &currentDirectory);

    static QString conversionQuestion();
    static QString unsupportedMessage();

private:
    void applyFirstStart(SYSTEMSETUPINFO &info, QList<USERINFO> &users) const;
    void installTranslation(SYSTEMSETUPINFO &info);

    Options m_options;
    UserAccounts m_accounts;
    platform::QtCatalogue m_qtCatalogue;
    std::unique_ptr<QTranslator> m_translator;
    QString m_error;
};

} // namespace settings
