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

// Files of earlier versions hold codes made from the Latin-1 bytes of name and password. Those accounts still
// open with the same typing, and their first login re-makes the code from UTF-8; a text that Latin-1 cannot
// hold whole is never tried that way, and neither is a code made from UTF-8.
TEST(UserAccounts, CodesMadeFromLatin1BytesStillOpen)
{
    const QByteArray key = "{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}";
    USERINFO old = account(2, "Jos\xc3\xa9");   // as the file now reads: UTF-8
    old.setKey(key);
    old.setPassword(md5sumCode("Jos\xe9", "caf\xe9", key));
    old.Utf8Code = false;
    USERINFO questionMarks = account(3, "cjk");
    questionMarks.setKey(key);
    questionMarks.setPassword(md5sumCode("cjk", "???", key));   // what "日本語" became before
    questionMarks.Utf8Code = false;
    // Coded from the UTF-8 bytes of "été" by a build that kept UTF-8 but did not mark it yet.
    USERINFO unmarked = account(5, "unmarked");
    unmarked.setKey(key);
    unmarked.setPassword(md5sumCode("unmarked", "\xc3\xa9t\xc3\xa9", key));
    unmarked.Utf8Code = false;
    const UserAccounts accounts;
    USERINFO today = account(4, "today");
    accounts.setPassword(today, "\xc3\xa9t\xc3\xa9");   // "été", set in this version
    QList<USERINFO> users{old, questionMarks, today, unmarked};
    struct Case { const char *name; const char *password; bool ok; };
    const Case cases[] = {
        {"Jos\xc3\xa9", "cafe", false}, {"Jos\xc3\xa9", "caf\xe9", false},
        {"cjk", "???", true}, {"cjk", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", false},
        {"today", "\xc3\xa9t\xc3\xa9", true},
        {"today", "\xc3\x83\xc2\xa9t\xc3\x83\xc2\xa9", false},   // "Ã©tÃ©": the same bytes read as Latin-1
        // Its Latin-1 form is the UTF-8 of "été": no Latin-1 era password, so it neither opens nor locks out "été".
        {"unmarked", "\xc3\x83\xc2\xa9t\xc3\x83\xc2\xa9", false},
        {"unmarked", "\xc3\xa9t\xc3\xa9", true},
        // The old account's first login: it opens and its code is made again, from UTF-8, under a new key.
        {"Jos\xc3\xa9", "caf\xc3\xa9", true},
        {"Jos\xc3\xa9", "caf\xc3\xa9", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(accounts.check(users, c.name, c.password), c.ok) << c.name << '/' << c.password;
    EXPECT_TRUE(users[0].Utf8Code);
    EXPECT_NE(users[0].key(), key);
    EXPECT_EQ(users[0].password(), md5sumCode("Jos\xc3\xa9", "caf\xc3\xa9", users[0].key()));
    EXPECT_TRUE(users[1].Utf8Code) << "an ASCII typing that matched needs no new code";
    EXPECT_EQ(users[3].password(), md5sumCode("unmarked", "\xc3\xa9t\xc3\xa9", key)) << "never re-coded from the mojibake";
    EXPECT_EQ(users[1].key(), key);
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
        {{}, 2}, {{1}, 2}, {{1, 2, 3}, 4}, {{1, 3}, 2}, {{1, 2, 5}, 3}, {{7}, 2}, {{3}, 2}, {{2, 3}, 4}, {{-4}, 2},
        {{2, 4}, 3}, // the lowest free number from 2 up, also while 1 is free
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
