/*
 * Keeps accounts in a hash keyed by user name and reports outcomes as result codes. Removal goes
 * through login(), so it needs the right password and passes on that check's failure.
 */
#include "tools/recsim/AddressBookStore.h"

AddressBookStore::Result AddressBookStore::login(const QString& user, const QByteArray& password) const
{
    const auto it = m_accounts.constFind(user);
    if (it == m_accounts.constEnd())
        return NoAccount;
    return it->password == password ? Success : WrongPassword;
}

AddressBookStore::Result AddressBookStore::create(const QString& user, const QByteArray& password)
{
    if (user.isEmpty())
        return CreateFailed;
    // Inserting over an existing key would replace that account's password and list.
    if (m_accounts.contains(user))
        return AccountExists;
    m_accounts.insert(user, Account {password, {}});
    return Success;
}

AddressBookStore::Result AddressBookStore::remove(const QString& user, const QByteArray& password)
{
    const Result check = login(user, password);
    if (check != Success)
        return check;
    return m_accounts.remove(user) ? Success : DeleteFailed;
}

QByteArray AddressBookStore::list(const QString& user) const
{
    const QByteArray stored = m_accounts.value(user).list;
    // Eight zero bytes are two zero counts, a complete empty list body.
    return stored.isEmpty() ? QByteArray(8, '\0') : stored;
}
