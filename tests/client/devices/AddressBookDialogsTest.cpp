// The address-book dialogs: forms, field checks, and the manager's exchanges with the simulated server.
#include "client/devices/DialogAddressBookCreate.h"
#include "client/devices/DialogAddressBookLogin.h"
#include "client/devices/DialogAddressBookManager.h"
#include "client/devices/DialogRunner.h"
#include "client/devices/VMTreeWidget.h"
#include "client/logs/DialogWait.h"
#include "client/logs/MessagePresenter.h"
#include "client/net/TextField.h"
#include "client/net/addressbook/QClientSocketAddressBook.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/Shots.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Looks up a descendant by object name and by type W, and returns null when no widget has both.
// Only the button table below checks for null. The other callers use the result at once, so a
// widget renamed in a dialog has to be renamed here too.
template <class W> W *Find(QWidget &parent, const char *name)
{
    return parent.findChild<W *>(QString::fromLatin1(name));
}

// Runs this thread's event loop in slices of up to 20 ms until the predicate holds or 15 seconds
// have passed. Sleeping instead would stop the queued events that the dialogs and sockets depend
// on. The predicate is called once per pass and again for the return value, so it must have no
// side effects, and a condition met in the last slice still counts as success.
template <class Done> bool Wait(Done done)
{
    QElapsedTimer guard;
    guard.start();
    while (!done() && guard.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

TEST(AddressBookForms, ObjectNamesTextsSizesAndEchoModes)
{
    DialogAddressBookLogin login;
    DialogAddressBookCreate create;
    DialogAddressBookManager manager;
    EXPECT_EQ(login.windowTitle(), "Addressbook Login");
    EXPECT_EQ(login.size(), QSize(400, 137));
    EXPECT_EQ(create.windowTitle(), "Create account");
    EXPECT_EQ(create.size(), QSize(400, 189));
    EXPECT_EQ(manager.windowTitle(), "AddressBook Manager");
    EXPECT_EQ(manager.size(), QSize(747, 686));
    // Each row names the dialog, the button's object name, its text and its expected width. A
    // width of 0 means the width is left to the layout and is not checked.
    const struct { QWidget *dialog; const char *name; const char *text; int width; } buttons[] = {
        {&login, "pushButton_OK", "OK", 120}, {&login, "pushButton_Manager", "ID Manager", 120},
        {&login, "pushButton_Cancel", "Cancel", 120}, {&create, "pushButton_Create", "Create", 100},
        {&create, "pushButton_Delete", "Delete", 100}, {&create, "pushButton_Cancel", "Cancel", 100},
        {&manager, "pushButton_To_AddressBook_All", ">>>", 30}, {&manager, "pushButton_To_AddressBook", ">>", 30},
        {&manager, "pushButton_To_Tessar", "<<", 30}, {&manager, "pushButton_To_Tessar_All", "<<<", 30},
        {&manager, "pushButton_Tessar_Upload", "Apply", 0}, {&manager, "pushButton_Address_Del", "Delete", 0},
        {&manager, "pushButton_OK", "OK", 0},
    };
    for (const auto &b : buttons) {
        QPushButton *button = Find<QPushButton>(*b.dialog, b.name);
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->text(), b.text) << b.name;
        if (b.width) {
            // A layout gives its widgets their final geometry when the dialog is shown, so the
            // width is read between show and hide.
            b.dialog->show();
            EXPECT_EQ(button->width(), b.width) << b.name;
            b.dialog->hide();
        }
    }
    EXPECT_TRUE(Find<QPushButton>(login, "pushButton_OK")->isDefault());
    EXPECT_TRUE(Find<QPushButton>(create, "pushButton_Create")->isDefault());
    EXPECT_EQ(Find<QLineEdit>(login, "lineEdit_Password")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Find<QLineEdit>(login, "lineEdit_ID")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(Find<QLineEdit>(create, "lineEdit_Password_2")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Find<QGroupBox>(manager, "groupBox_Tessar")->title(), "Tessar List");
    EXPECT_TRUE(manager.findChild<VMTreeWidget *>("m_pVMTreeWidgetADDBook"));
    // Tab must lead from the ID straight to the password, with no other widget between them in the
    // focus chain.
    EXPECT_EQ(Find<QLineEdit>(login, "lineEdit_ID")->nextInFocusChain(), Find<QLineEdit>(login, "lineEdit_Password"));
}

TEST(AddressBookForms, FieldChecksAndReturnPressesTheDefault)
{
    ScriptedMessages messages;
    DialogAddressBookLogin login;
    login.show();
    // Return in a line edit reaches the dialog's default button, so this runs the same check as
    // clicking OK. Both fields are still empty, which yields the message and leaves the dialog
    // open for the second try.
    QTest::keyClick(Find<QLineEdit>(login, "lineEdit_ID"), Qt::Key_Return);
    EXPECT_EQ(messages.messages(), QStringList({"Please, Insert Field"}));
    Find<QLineEdit>(login, "lineEdit_ID")->setText("op");
    Find<QLineEdit>(login, "lineEdit_Password")->setText("pw");
    QTest::keyClick(Find<QLineEdit>(login, "lineEdit_Password"), Qt::Key_Return);
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(login.GetCloseType(), 1);
    EXPECT_EQ(login.GetPassword(), "pw");

    DialogAddressBookCreate create;
    create.show();
    Find<QLineEdit>(create, "lineEdit_ID")->setText("op");
    Find<QLineEdit>(create, "lineEdit_Password")->setText("pw");
    // The two passwords differ only in the case of one letter, so this also shows that the
    // comparison is case-sensitive.
    Find<QLineEdit>(create, "lineEdit_Password_2")->setText("pW");
    // Delete goes through the same password comparison as Create. The refused click must leave the
    // close type at 0, because a caller reads that value to learn which button ended the dialog.
    Find<QPushButton>(create, "pushButton_Delete")->click();
    EXPECT_EQ(messages.messages().last(), "Different Password");
    EXPECT_EQ(create.GetCloseType(), 0);
    Find<QLineEdit>(create, "lineEdit_Password_2")->setText("pw");
    // With matching passwords, Return takes the default button, Create, and the close type becomes
    // 1.
    QTest::keyClick(Find<QLineEdit>(create, "lineEdit_Password_2"), Qt::Key_Return);
    EXPECT_EQ(create.GetCloseType(), 1);
}

TEST(AddressBookManagerRoad, CreateLoginUploadDownloadAndRefusals)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "addressbook"}, "unused")) << sim.errors().toStdString();
    DialogAddressBookManager manager;
    manager.SetServerAddress("127.0.0.1");
    manager.SetServerPort(sim.port());
    QSignalSpy received(&manager, &DialogAddressBookManager::sig_AddressBook_Received_List);
    ScriptedMessages messages({}, {1, false});

    // Login -> ID Manager -> Create -> "Account creation is complete." -> login again -> the empty list.
    int logins = 0;
    // The counter is raised in the test, so the branches below see it already incremented. Call 1
    // goes to the ID Manager, call 2 logs in with "secret", call 3 types "wrong" and call 4 types
    // "secret" again. The RequestLogin calls further down rely on this order, so an extra login in
    // between would shift the passwords.
    DialogRunner<DialogAddressBookLogin> loginRunner([&](DialogAddressBookLogin &d) {
        if (logins++ == 0) {
            Find<QPushButton>(d, "pushButton_Manager")->click();
        } else {
            // The accented letter takes the account name beyond ASCII. It must come out the same
            // when the account is created and at each login, or the server would not find the
            // account.
            Find<QLineEdit>(d, "lineEdit_ID")->setText("opérateur");
            Find<QLineEdit>(d, "lineEdit_Password")->setText(logins == 3 ? "wrong" : "secret");
            Find<QPushButton>(d, "pushButton_OK")->click();
        }
        return d.result();
    });
    DialogRunner<DialogAddressBookCreate> createRunner([&](DialogAddressBookCreate &d) {
        Find<QLineEdit>(d, "lineEdit_ID")->setText("opérateur");
        Find<QLineEdit>(d, "lineEdit_Password")->setText("secret");
        Find<QLineEdit>(d, "lineEdit_Password_2")->setText("secret");
        Find<QPushButton>(d, "pushButton_Create")->click();
        return d.result();
    });
    manager.RequestLogin();
    // One RequestLogin covers the whole chain: the first login dialog, account creation, the
    // second login and the download. The list signal therefore marks the end of all of it, and the
    // recorded messages are printed if it never comes.
    ASSERT_TRUE(Wait([&] { return received.count() == 1; })) << messages.messages().join("|").toStdString();
    EXPECT_EQ(messages.messages(), QStringList({"Account creation is complete."}));
    ASSERT_TRUE(manager.WaitDialog());
    // The wait dialog still exists after the download but must be hidden, or it would stay in
    // front of the manager.
    EXPECT_FALSE(manager.WaitDialog()->isVisible());

    // The local side is uploaded into the account, after the operator accepts the clear-text warning.
    QList<GROUPINFO> groups(2);
    // Group 0 keeps its zeroed fields and so has no name. "Site" counts one member whose ID is
    // left at zero, which matches the device below, since its ID is zero too.
    TextField::Set(groups[1].szGroupName, 64, "Site");
    groups[1].btGroupID = 1;
    groups[1].wDeviceCount = 1;
    QList<DEVICEINFO> devices(1);
    TextField::Set(devices[0].szDeviceName, 64, "Door");
    TextField::Set(devices[0].szAddress, 64, "10.0.0.7");
    devices[0].btModel = 8;
    manager.InitLists(groups, devices);
    // The new account holds no groups, and an empty list is read as a single group named
    // "Default". That group is why two groups are expected after the upload: "Default" and "Site",
    // with the nameless local group adding none.
    EXPECT_STREQ(manager.Sides().side(AddressBookSides::Book).groups.value(0).szGroupName, "Default");
    manager.Sides().CopyAll(AddressBookSides::Local);
    // Both spies are attached before the upload starts, since a spy records only what is emitted
    // after its creation.
    QSignalSpy disconnected(manager.Client(), &QClientSocketAddressBook::sig_AddressBookDisconnectedEvent);
    QSignalSpy results(manager.Client(), &QClientSocketAddressBook::sig_AddressBookRequestResult);
    manager.on_pushButton_Address_Upload_clicked();
    // Waits for the answer and for the closed connection, in whichever order they arrive, so that
    // the next login does not begin while the upload's connection is still up.
    ASSERT_TRUE(Wait([&] { return results.count() == 1 && disconnected.count() >= 1; }));
    // The result carries 6, the same number that AdrbFrame::SetList writes at offset 8 of its
    // frame, which ties the answer to the upload.
    EXPECT_EQ(results.first().first().toInt(), 6);
    EXPECT_TRUE(messages.messages().last().contains("unencrypted"));

    // A wrong password reaches the operator as the server's text, and the wait dialog goes.
    manager.RequestLogin();
    // This is the third login dialog, the one that types "wrong".
    ASSERT_TRUE(Wait([&] { return messages.messages().last() == "Wrong password."; }));
    EXPECT_FALSE(manager.WaitDialog()->isVisible());

    // Logging in again brings the uploaded list back.
    manager.RequestLogin();
    // The count goes from 1 to 2 only if the refused login emitted no list of its own.
    ASSERT_TRUE(Wait([&] { return received.count() == 2; }));
    // With both local lists empty, the group and device found below cannot have come from the
    // local side.
    manager.InitLists({}, {});
    const auto &book = manager.Sides().side(AddressBookSides::Book);
    ASSERT_EQ(book.groups.size(), 2);
    EXPECT_STREQ(book.groups[1].szGroupName, "Site");
    ASSERT_EQ(book.devices.size(), 1);
    EXPECT_STREQ(book.devices[0].szAddress, "10.0.0.7");
    manager.show();
    SaveShot(&manager, QStringLiteral("addressbook-manager.png"));
}

TEST(AddressBookManagerRoad, OversizedListIsRefusedAndCancelEndsTheRoad)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "addressbook", "--oversize-list"}, "unused"));
    DialogAddressBookManager manager;
    manager.SetServerAddress("127.0.0.1");
    manager.SetServerPort(sim.port());
    QSignalSpy received(&manager, &DialogAddressBookManager::sig_AddressBook_Received_List);
    ScriptedMessages messages({}, {1, false});
    int step = 0;
    DialogRunner<DialogAddressBookCreate> createRunner([&](DialogAddressBookCreate &d) {
        Find<QLineEdit>(d, "lineEdit_ID")->setText("big");
        Find<QLineEdit>(d, "lineEdit_Password")->setText("pw");
        Find<QLineEdit>(d, "lineEdit_Password_2")->setText("pw");
        Find<QPushButton>(d, "pushButton_Create")->click();
        return d.result();
    });
    DialogRunner<DialogAddressBookLogin> loginRunner([&](DialogAddressBookLogin &d) {
        // Counted before the comparison, so step is the number of the dialog now open: 1 opens the
        // ID Manager, 2 logs in and 3 cancels.
        ++step;
        if (step == 1) {
            Find<QPushButton>(d, "pushButton_Manager")->click();
        } else if (step == 2) {
            Find<QLineEdit>(d, "lineEdit_ID")->setText("big");
            Find<QLineEdit>(d, "lineEdit_Password")->setText("pw");
            Find<QPushButton>(d, "pushButton_OK")->click();
        } else {
            Find<QPushButton>(d, "pushButton_Cancel")->click();
        }
        return d.result();
    });
    manager.RequestLogin();
    // Searches all recorded messages instead of comparing the whole list, because the account
    // creation may report its own success first.
    ASSERT_TRUE(Wait([&] { return messages.messages().contains("Address Book Download failed."); }))
        << messages.messages().join("|").toStdString();
    // A refused list must not be announced, or listeners would take it for a finished download.
    EXPECT_EQ(received.count(), 0);
    manager.RequestLogin();
    ASSERT_TRUE(Wait([&] { return step == 3; }));
    // One more pass delivers events still queued after Cancel before the manager's result is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(manager.result(), QDialog::Rejected);
    // Without a server setting nothing connects.
    manager.SetServerAddress(QString());
    // The port is still the simulator's, so the missing address alone is enough to stop the upload
    // with a message.
    manager.on_pushButton_Address_Upload_clicked();
    EXPECT_EQ(messages.messages().last(), "No address-book server is set.");
}
