#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace settings {

// Rights of a local account (the Authority bits).
enum : quint32 {
    USER_PERMISSION_SETUP = 0x20,
    USER_PERMISSION_REMOTE_LIVE = 0x40,
    USER_PERMISSION_REMOTE_SETUP = 0x80,
    USER_PERMISSION_REMOTE_SEARCH = 0x100,
    USER_PERMISSION_REMOTE_BACKUP = 0x200,
    USER_PERMISSION_REMOTE_PTZ = 0x400,
    USER_PERMISSION_RECORD_DATA = 0x800,
    USER_PERMISSION_ALL = 0xFE0,
};

// One local account. Texts are zero-terminated UTF-8 byte fields; the record copies by value.
struct USERINFO
{
    qint32 ID = 0;
    static constexpr int kMaxNameBytes = 31;
    std::array<char, 32> Name{};
    std::array<char, 36> Password{}; // password code: 32 lower-case hexadecimal digits
    std::array<char, 64> Key{};      // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", renewed with every password
    quint32 Authority = 0;
    // False for a code read from a file that predates UTF-8 codes, which may have been made from the Latin-1
    // bytes of name and password: only such a code is tried that way at login, and re-made at the first one.
    bool Utf8Code = true;

    QByteArray name() const;
    QByteArray password() const;
    QByteArray key() const;
    void setName(const QByteArray &text);
    void setPassword(const QByteArray &code);
    void setKey(const QByteArray &key);

    friend bool operator==(const USERINFO &, const USERINFO &) = default;
};

// Accounts of older files kept their rights in the low five bits; this turns them into the current bits.
// fileVersion below 2 also grants Record Data to an account that can watch live.
quint32 ConvertLegacyRights(quint32 authority, int fileVersion);

// The names of the rights held, in bit order, for the load diagnostics.
QList<const char *> RightNames(quint32 authority);

} // namespace settings
