#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The accounts of the simulated address-book server, kept in memory for as long as it runs: a
// password and the last uploaded list block (counts and entries) per account.
class AddressBookStore
{
public:
    enum Result : quint32 {
        Success = 0, NoAccount = 1, WrongPassword = 2, NotLoggedIn = 3, AccountExists = 4, CreateFailed = 5,
        DeleteFailed = 6, UploadFailed = 7, AlreadyLoggedIn = 10, DownloadFailed = 11,
    };

    Result login(const QString& user, const QByteArray& password) const;
    Result create(const QString& user, const QByteArray& password);
    Result remove(const QString& user, const QByteArray& password);
    void setList(const QString& user, const QByteArray& listBlock) { m_accounts[user].list = listBlock; }
    // The stored list block; an account that never uploaded has an empty list (both counts 0).
    QByteArray list(const QString& user) const;

private:
    struct Account {
        QByteArray password;
        QByteArray list;
    };
    QHash<QString, Account> m_accounts;
};
