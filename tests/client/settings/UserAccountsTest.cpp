#include "SettingsTestSupport.h"

#include "client/settings/UserAccounts.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace settings;
using namespace settingstest;

namespace {

USERINFO account(qint32 id, const QByteArray &name)
{
    USERINFO u;
    u.ID = id;
    u.setName(name);
    return u;
}

TEST(UserAccounts, LoginCheck)
{
    int keys = 0;
    const UserAccounts accounts({}, [&] { return "{key-" + QByteArray::number(++keys) + '}'; });
    QList<USERINFO> users{accounts.makeDefaultAccount("482957"), account(2, "admin"), account(3, "fresh"),
                          account(4, "empty"), account(5, "admin")};
    accounts.setPassword(users[1], "lower");
    accounts.setPassword(users[3], "");
    accounts.setPassword(users[4], "second");
    EXPECT_EQ(users[0].key(), "{key-1}");
    EXPECT_EQ(users[0].password(), md5sumCode("ADMIN", "482957", "{key-1}"));
    EXPECT_EQ(users[1].password(), md5sumCode("admin", "lower", "{key-2}"));
    EXPECT_EQ(users[3].password(), md5sumCode("empty", "", "{key-3}"));
    // A password too long to make a code from is refused and leaves the account as it was.
    const USERINFO before = users[1];
    EXPECT_FALSE(accounts.setPassword(users[1], QByteArray(240, 'x')));
    EXPECT_EQ(users[1], before);

    struct Case { const char *name; const char *password; bool ok; };
    const Case cases[] = {
        {"ADMIN", "482957", true},  {"ADMIN", "482958", false}, {"admin", "482957", false},
        {"admin", "lower", true},   {"admin", "second", false}, // only the first "admin" is tested
        {"empty", "", true},        {"empty", "x", false},      {"nobody", "", false},
        {"fresh", "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(accounts.check(users, c.name, c.password), c.ok) << c.name << '/' << c.password;
    // An account that never had a password gets a key at its first check and still matches nothing.
    EXPECT_FALSE(users[2].key().isEmpty());
    EXPECT_TRUE(users[2].password().isEmpty());
}

TEST(UserAccounts, NewKeysAreBracedLowerCaseUuids)
{
    const QByteArray key = UserAccounts::newKey();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\\}$"))
                    .match(QString::fromLatin1(key))
                    .hasMatch())
        << key.constData();
    EXPECT_NE(key, UserAccounts::newKey());
}

TEST(UserAccounts, NumberingAndDeletion)
{
    struct Case { QList<qint32> ids; qint32 want; };
    const Case cases[] = {
        {{}, 2}, {{1}, 2}, {{1, 2, 3}, 4}, {{1, 3}, 2}, {{1, 2, 5}, 3}, {{7}, 8}, {{3}, 4}, {{2, 3}, 4}, {{-4}, 2},
    };
    for (const Case &c : cases) {
        QList<USERINFO> users;
        for (qint32 id : c.ids)
            users << account(id, "u");
        EXPECT_EQ(UserAccounts::nextId(users), c.want) << c.ids.size();
    }
    EXPECT_TRUE(UserAccounts::isUndeletable(account(1, "admin")));
    EXPECT_TRUE(UserAccounts::isUndeletable(account(1, "ADMIN")));
    EXPECT_FALSE(UserAccounts::isUndeletable(account(1, "ADMIN2")));
}

} // namespace
