#include "client/settings/UserAccounts.h"

#include "client/net/PasswordCode.h"

#include <QSet>
#include <QStringDecoder>
#include <QUuid>

#include <algorithm>
#include <optional>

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
    changed.Utf8Code = true;
    user = changed;
    return true;
}

namespace {

// The Latin-1 bytes of a UTF-8 text whose every character has one; nothing for any other text.
std::optional<QByteArray> latin1Form(const QByteArray &utf8)
{
    const QString text = QString::fromUtf8(utf8);
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; }))
        return std::nullopt;
    return text.toLatin1();
}

// Whether the bytes spell a UTF-8 text beyond ASCII. A text typed in a Latin-1 era hardly ever does (its
// accented letters stand alone, never as a lead byte followed by continuation bytes), while the mojibake of a
// UTF-8 text always does: its Latin-1 bytes are that UTF-8 text again.
bool spellsUtf8BeyondAscii(const QByteArray &bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<uchar>(c) < 0x80; }))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

} // namespace

bool UserAccounts::check(QList<USERINFO> &users, const QByteArray &name, const QByteArray &password) const
{
    const auto it = std::find_if(users.begin(), users.end(), [&](const USERINFO &u) { return u.name() == name; });
    if (it == users.end())
        return false;
    if (it->key().isEmpty())
        it->setKey(m_keyMaker());
    const QByteArray stored = it->password();
    if (stored.isEmpty())
        return false;
    const QByteArray code = m_coder(it->name(), password, it->key());
    if (!code.isEmpty() && code == stored) {
        it->Utf8Code = true; // whatever bytes made it, it is the code of this typing in UTF-8
        return true;
    }
    // Codes stored before accounts kept UTF-8 may have been made from Latin-1 bytes. Only such a code, and only
    // a text that Latin-1 holds whole, is tried that way: a code made today from UTF-8 bytes would otherwise
    // also open with the second text that those bytes spell when read as Latin-1.
    if (it->Utf8Code)
        return false;
    const auto oldName = latin1Form(it->name());
    const auto oldPassword = latin1Form(password);
    if (!oldName || !oldPassword || (*oldName == it->name() && *oldPassword == password))
        return false;
    // Typing the mojibake of a password ("Ã©tÃ©" for "été") gives back the UTF-8 bytes of the password itself,
    // which open an account coded from UTF-8 before the coding was marked; re-coded from that typing, the account
    // would then refuse the real password for good.
    if (spellsUtf8BeyondAscii(*oldPassword))
        return false;
    const QByteArray oldCode = m_coder(*oldName, *oldPassword, it->key());
    if (oldCode.isEmpty() || oldCode != stored)
        return false;
    // The first login re-makes the code from UTF-8, so the Latin-1 way closes for this account.
    setPassword(*it, password);
    return true;
}

qint32 UserAccounts::nextId(const QList<USERINFO> &users)
{
    qint32 highest = 1;
    QSet<qint32> used;
    for (const USERINFO &u : users) {
        highest = std::max(highest, u.ID);
        used.insert(u.ID);
    }
    // The lowest free number from 2 up; 1 is the number of the ADMIN account a first start makes, never handed out.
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
