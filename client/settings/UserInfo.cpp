/*
 * Gives byte-string access to the text arrays of an account record and translates its rights word.
 * The accessors go through the shared fixed-text helpers. The two rights functions work on a plain
 * word, and a word with old bits has to be converted before its rights can be named.
 */
#include "client/settings/UserInfo.h"

#include "client/settings/FixedText.h"

#include <QList>

namespace settings {

QByteArray USERINFO::name() const { return fixedText(Name); }
QByteArray USERINFO::password() const { return fixedText(Password); }
QByteArray USERINFO::key() const { return fixedText(Key); }
void USERINFO::setName(const QByteArray &text) { setFixedText(Name, text); }
void USERINFO::setPassword(const QByteArray &code) { setFixedText(Password, code); }
void USERINFO::setKey(const QByteArray &key) { setFixedText(Key, key); }

quint32 ConvertLegacyRights(quint32 authority, int fileVersion)
{
    // Each step looks at what the steps before it left.
    static constexpr struct { quint32 oldBit; quint32 rights; } kSteps[] = {
        {0x01, USER_PERMISSION_REMOTE_LIVE | USER_PERMISSION_RECORD_DATA},
        {0x02, USER_PERMISSION_REMOTE_LIVE | USER_PERMISSION_REMOTE_SETUP | USER_PERMISSION_REMOTE_SEARCH
                   | USER_PERMISSION_REMOTE_BACKUP},
        {0x04, USER_PERMISSION_SETUP},
        {0x08, USER_PERMISSION_REMOTE_PTZ},
        {0x10, USER_PERMISSION_SETUP},
    };
    // Old bits lie below 0x20 and the granted rights start there, so no step sets off another:
    // 0x12 becomes 0x3D0, then 0x3E0.
    for (const auto &step : kSteps) {
        if (authority & step.oldBit)
            authority = (authority & ~step.oldBit) | step.rights;
    }
    // Tests the converted word, so live viewing gained from an old bit counts: 0x02 at version 1
    // ends as 0xBC0.
    if (fileVersion < 2 && (authority & USER_PERMISSION_REMOTE_LIVE))
        authority |= USER_PERMISSION_RECORD_DATA;
    return authority;
}

QList<const char *> RightNames(quint32 authority)
{
    static constexpr struct { quint32 bit; const char *name; } kNames[] = {
        {USER_PERMISSION_SETUP, "USER_PERMISSION_SETUP"},
        {USER_PERMISSION_REMOTE_LIVE, "USER_PERMISSION_REMOTE_LIVE"},
        {USER_PERMISSION_REMOTE_SETUP, "USER_PERMISSION_REMOTE_SETUP"},
        {USER_PERMISSION_REMOTE_SEARCH, "USER_PERMISSION_REMOTE_SEARCH"},
        {USER_PERMISSION_REMOTE_BACKUP, "USER_PERMISSION_REMOTE_BACKUP"},
        {USER_PERMISSION_REMOTE_PTZ, "USER_PERMISSION_REMOTE_PTZ"},
        {USER_PERMISSION_RECORD_DATA, "USER_PERMISSION_RECORD_DATA"},
    };
    // Bits without a row, old ones included, add nothing; the pointers are to string literals.
    QList<const char *> names;
    for (const auto &n : kNames)
        if (authority & n.bit)
            names << n.name;
    return names;
}

} // namespace settings
