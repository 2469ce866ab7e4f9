#include "client/net/PasswordCode.h"

#include "client/net/MD5.h"

#include <QUuid>
#include <cstdio>
#include <cstring>

namespace {
// Part of every stored code: changing it invalidates every account in every user file.
constexpr char kSalt[] = "*mbvtrozpe!!(!*";
constexpr int kJoinedMax = 256;
constexpr int kCodeLength = 32;
} // namespace

void MakePasswordDigest(const char *user, const char *password, const char *key, char *out, int outLength)
{
    char joined[kJoinedMax];
    const int n = std::snprintf(joined, sizeof joined, "%s:%s:%s:%s", user, key, kSalt, password);
    if (n < 0 || n >= kJoinedMax)
        return;   // cutting the text would silently accept a different password
    char code[kJoinedMax];
    MD5().DigestString(joined, n, code, sizeof code);
    if (kCodeLength < outLength)
        std::memcpy(out, code, kCodeLength + 1);
}

void GetLoginPasswordCode(const char *user, const char *password, char *key, char *out, int outLength)
{
    if (key[0] == '\0') {
        const QByteArray uuid = QUuid::createUuid().toByteArray(QUuid::WithBraces).toLower();
        std::memcpy(key, uuid.constData(), uuid.size());
    }
    MakePasswordDigest(user, password, key, out, outLength);
}
