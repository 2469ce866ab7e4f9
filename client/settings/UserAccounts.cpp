#include "client/settings/UserAccounts.h"

#include "client/net/PasswordCode.h"

#include <QSet>
#include <QUuid>

#include <algorithm>

namespace settings {

UserAccounts::UserAccounts(PasswordCoder coder, KeyMaker keyMaker)
    : m_coder(coder ? std::move(coder) : PasswordCoder(&UserAccounts::passwordCode))
    , m_keyMaker(keyMaker ? std::move(keyMaker) : KeyMaker(&UserAccounts::newKey))
{
}

QByteArray UserAccounts::passwordCode(const QByteArray &name, const QByteArray &password, const QByteArray &key)
{
    char out[36] = {};
    MakePasswordDigest(name.constData(), password.constData(), key.constData(), out, sizeof out);
    return QByteArray(out);
}

QByteArray UserAccounts::newKey()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toLatin1();
}

USERINFO UserAccounts::makeDefaultAccount(const QByteArray &password) const
{
    USERINFO u;
    u.ID = 1;
    u.setName("ADMIN");
    u.Authority = USER_PERMISSION_ALL;
    setPassword(u, password);
    return u;
}

bool UserAccounts::setPassword(USERINFO &user, const QByteArray &password) const
{
    USERINFO changed = user;
    changed.setKey(m_keyMaker());
    const QByteArray code = m_coder(changed.name(), password, changed.key());
    if (code.isEmpty())
        return false;
    changed.setPassword(code);
    user = changed;
    return true;
}

bool UserAccounts::check(QList<USERINFO> &users, const QByteArray &name, const QByteArray &password) const
{
    const auto it = std::find_if(users.begin(), users.end(), [&](const USERINFO &u) { return u.name() == name; });
    if (it == users.end())
        return false;
    if (it->key().isEmpty())
        it->setKey(m_keyMaker());
    const QByteArray stored = it->password();
    const QByteArray code = m_coder(it->name(), password, it->key());
    return !stored.isEmpty() && !code.isEmpty() && code == stored;
}

qint32 UserAccounts::nextId(const QList<USERINFO> &users)
{
    qint32 highest = 1;
    QSet<qint32> used;
    for (const USERINFO &u : users) {
        highest = std::max(highest, u.ID);
        used.insert(u.ID);
    }
    // The first gap from 1 up is used, except that a free 1 (the ADMIN number) sends the account past the end.
    for (qint32 id = 1; id <= highest; ++id)
        if (!used.contains(id))
            return id == 1 ? highest + 1 : id;
    return highest + 1;
}

bool UserAccounts::isUndeletable(const USERINFO &user)
{
    return user.name().toUpper() == "ADMIN";
}

} // namespace settings
