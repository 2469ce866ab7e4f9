/*
 * Drives the login dialog through its child widgets and checks whom it lets in and how failures
 * slow it down. The dialog asks its owner by emitting sig_CheckUserAccount and takes the slot's
 * return value as the verdict. Failures are counted in LoginThrottle::shared(), which outlives any
 * one dialog, so the fixture resets it before building one. Timeouts are fired by hand, so no test
 * has to sit through a delay.
 */
#include "client/logs/MessagePresenter.h"
#include "client/settings/UserAccounts.h"
#include "client/settings/dialogs/DialogLogin.h"
#include "client/settings/dialogs/LoginThrottle.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using settings::USERINFO;

namespace {

// IDs count up from 1 in the order of the names. No password is set, because in these tests the
// verdict comes from the connected slot.
QList<USERINFO> accounts(std::initializer_list<const char *> names)
{
    QList<USERINFO> users;
    qint32 id = 1;
    for (const char *name : names) {
        USERINFO u;
        u.ID = id++;
        u.setName(name);
        users << u;
    }
    return users;
}

// Every test starts without earlier failures: the count is the program's.
struct FreshThrottle
{
    FreshThrottle() { settings::LoginThrottle::shared() = settings::LoginThrottle(); }
};

struct LoginFixture : ::testing::Test
{
    // Members are built in this order: the throttle must be reset before the dialog exists, or the
    // dialog could start out waiting for a failure of the previous test.
    FreshThrottle fresh;
    ScriptedMessages messages;
    DialogLogin dialog;
    QList<QPair<QString, QString>> asked;
    QString rightPassword = QStringLiteral("secret");

    void SetUp() override
    {
        // Records each question as well as answering it, so a test can also tell that no question
        // was asked.
        QObject::connect(&dialog, &DialogLogin::sig_CheckUserAccount, &dialog,
                         [this](QString user, QString password) {
                             asked.append({user, password});
                             return user == QLatin1String("ADMIN") && password == rightPassword;
                         });
        dialog.SetUserList(accounts({"admin", "ADMIN", "guest"}));
    }

    // These lookups go by object name and return null when a widget is renamed in the form.
    QComboBox *combo() { return dialog.findChild<QComboBox *>(QStringLiteral("comboBox_User")); }
    QLineEdit *password() { return dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_Password")); }
    QPushButton *ok() { return dialog.findChild<QPushButton *>(QStringLiteral("pushButton_OK")); }
    QTimer *retry() { return dialog.findChild<QTimer *>(QStringLiteral("retryTimer")); }
};

TEST_F(LoginFixture, AcceptsOnlyWhatTheOwnerAcceptsAndSlowsDownAfterFailures)
{
    dialog.SetLoginMode(true, {});
    EXPECT_EQ(dialog.windowTitle(), "Login");
    EXPECT_TRUE(combo()->isEnabled());
    EXPECT_EQ(password()->echoMode(), QLineEdit::Password);

    combo()->setCurrentIndex(0);   // "admin": another account than "ADMIN"
    password()->setText(rightPassword);
    ok()->click();
    // Rejected is also the value a QDialog starts with, so this shows only that the dialog was not
    // accepted.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(messages.messages(), QStringList{"Authentification Failed"});
    EXPECT_EQ(password()->text(), rightPassword);   // nothing is cleared after a failure
    EXPECT_FALSE(ok()->isEnabled());
    ASSERT_TRUE(retry()->isActive());
    EXPECT_EQ(retry()->interval(), settings::LoginThrottle::kFirstDelayMs);

    ok()->click();   // a disabled OK asks nothing
    EXPECT_EQ(asked.size(), 1);
    // Emits the timer's signal through the meta-object, which ends the wait without letting the
    // delay pass.
    QMetaObject::invokeMethod(retry(), "timeout");
    EXPECT_TRUE(ok()->isEnabled());
    ok()->click();
    EXPECT_EQ(retry()->interval(), 2 * settings::LoginThrottle::kFirstDelayMs);
    QMetaObject::invokeMethod(retry(), "timeout");

    // Same password text, other account: index 1 is "ADMIN", the one name the slot accepts.
    combo()->setCurrentIndex(1);
    ok()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetUserID(), "ADMIN");
    EXPECT_EQ(asked.last(), qMakePair(QStringLiteral("ADMIN"), rightPassword));
}

TEST_F(LoginFixture, DelayKeepsGrowingAcrossCancelAndANewDialog)
{
    dialog.SetLoginMode(true, {});
    password()->setText(QStringLiteral("wrong"));
    ok()->click();
    EXPECT_EQ(retry()->interval(), settings::LoginThrottle::kFirstDelayMs);
    dialog.reject();   // Cancel, then the login dialog is opened again

    DialogLogin next;
    QObject::connect(&next, &DialogLogin::sig_CheckUserAccount, &next, [](QString, QString) { return false; });
    next.SetUserList(accounts({"ADMIN"}));
    auto *nextOk = next.findChild<QPushButton *>(QStringLiteral("pushButton_OK"));
    auto *nextRetry = next.findChild<QTimer *>(QStringLiteral("retryTimer"));
    // Still waiting, unless the whole first delay has passed by now.
    EXPECT_TRUE(!nextOk->isEnabled() || settings::LoginThrottle::shared().remainingMs() == 0);
    // Holds whichever way the clock went: OK is enabled exactly when no retry is pending.
    EXPECT_EQ(nextOk->isEnabled(), !nextRetry->isActive());
    // Ends a wait that may still be running, so the click below gets through as the second
    // failure.
    QMetaObject::invokeMethod(nextRetry, "timeout");
    nextOk->click();
    EXPECT_EQ(nextRetry->interval(), 2 * settings::LoginThrottle::kFirstDelayMs);
    EXPECT_EQ(settings::LoginThrottle::shared().failures(), 2);
}

TEST_F(LoginFixture, LogoutModeLocksTheLoggedInAccount)
{
    dialog.SetLoginMode(false, QStringLiteral("ADMIN"));
    EXPECT_EQ(dialog.windowTitle(), "Logout");
    EXPECT_EQ(combo()->currentText(), "ADMIN");
    EXPECT_FALSE(combo()->isEnabled());

    DialogLogin other;
    other.SetUserList(accounts({"one", "two"}));
    // "nobody" is not in the list, so there is no account to lock: the box stays open on its first
    // entry.
    other.SetLoginMode(false, QStringLiteral("nobody"));
    auto *otherCombo = other.findChild<QComboBox *>(QStringLiteral("comboBox_User"));
    EXPECT_TRUE(otherCombo->isEnabled());
    EXPECT_EQ(otherCombo->currentText(), "one");

    DialogLogin empty;   // nothing connected and no accounts: refused
    empty.SetUserList({});
    empty.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
    // The fixture's recorder also catches messages of dialogs built inside the test; the one
    // message here is the refusal by "empty".
    EXPECT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(empty.result(), QDialog::Rejected);
}

TEST(LoginThrottle, DelayDoublesUpToItsCap)
{
    settings::LoginThrottle throttle;
    // Doubling from 1000 would make the sixth delay 32000; the cap holds it and all later ones at
    // 30000.
    const int expected[] = {1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000};
    for (int delay : expected)
        EXPECT_EQ(throttle.fail(), delay);
}

} // namespace
