#include "client/settings/UserAccounts.h"

#include <QSet>
#include <QUuid>

#include <algorithm>

namespace settings {

UserAccounts::UserAccounts(PasswordCoder coder, KeyMaker keyMaker)
    : m_coder(std::move(coder))
    , m_keyMaker(keyMaker ? std::move(keyMaker) : KeyMaker(&UserAccounts::newKey))
{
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

void UserAccounts::setPassword(USERINFO &user, const QByteArray &password) const
{
    user.setKey(m_keyMaker());
    user.setPassword(m_coder(user.name(), password, user.key()));
}

bool UserAccounts::check(QList<USERINFO> &users, const QByteArray &name, const QByteArray &password) const
{
    const auto it = std::find_if(users.begin(), users.end(), [&](const USERINFO &u) { return u.name() == name; });
    if (it == users.end())
        return false;
    if (it->key().isEmpty())
        it->setKey(m_keyMaker());
    const QByteArray stored = it->password();
    return !stored.isEmpty() && m_coder(it->name(), password, it->key()) == stored;
}

qint32 UserAccounts::nextId(const QList<USERINFO> &users)
{
    qint32 highest = 1;
    QSet<qint32> used;
    for (const USERINFO &u : users) {
        highest = std::max(highest, u.ID);
        used.insert(u.ID);
    }
    for (qint32 id = 2; id <= highest; ++id)
        if (!used.contains(id))
            return id;
    return highest + 1;
}

bool UserAccounts::isUndeletable(const USERINFO &user)
{
    return user.name().toUpper() == "ADMIN";
}

} // namespace settings
