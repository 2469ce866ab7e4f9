#pragma once

#include "client/settings/UserInfo.h"

#include <QByteArray>
#include <QList>

#include <functional>

namespace settings {

// The password code of an account: (name, password, key) -> 32 lower-case hexadecimal digits.
using PasswordCoder = std::function<QByteArray(const QByteArray &name, const QByteArray &password,
                                               const QByteArray &key)>;
// A new account key: the text of a random UUID in braces.
using KeyMaker = std::function<QByteArray()>;

// The operations on the list of local accounts that do not need a window.
class UserAccounts
{
public:
    // An empty coder selects the client's password code (salted MD5).
    explicit UserAccounts(PasswordCoder coder = {}, KeyMaker keyMaker = {});

    // The account a first start creates: number 1, "ADMIN", all rights, with the given password.
    USERINFO makeDefaultAccount(const QByteArray &password) const;

    // Gives the account a new key and the code of the password (an empty password is valid). False, with
    // the account unchanged, when no code can be made (name, key and password together over 255 bytes).
    bool setPassword(USERINFO &user, const QByteArray &password) const;

    // Login check: the first account of exactly that name (UTF-8 bytes), and its code of the password. An
    // account stored without key (never given a password) gets one here and then matches no password.
    bool check(QList<USERINFO> &users, const QByteArray &name, const QByteArray &password) const;

    // The number of an account being added: the smallest free number from 2 to the highest in use (at
    // least 1); one above the highest when none of them is free.
    static qint32 nextId(const QList<USERINFO> &users);

    // "ADMIN" in any letter case cannot be deleted.
    static bool isUndeletable(const USERINFO &user);

    static QByteArray newKey();
    static QByteArray passwordCode(const QByteArray &name, const QByteArray &password, const QByteArray &key);

private:
    PasswordCoder m_coder;
    KeyMaker m_keyMaker;
};

} // namespace settings
