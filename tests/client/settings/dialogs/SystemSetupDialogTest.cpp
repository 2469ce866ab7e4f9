/*
 * Exercises the system setup dialog, its option, storage and account pages and the user editor
 * without anyone at the screen: widgets are reached through Form(), while message boxes, the
 * folder chooser and the modal editor are replaced by scripted answers. Setters load the pages,
 * and signal spies then show which changes are reported. Account edits take another path: they are
 * made on the dialog's own copy of the list and reach the owner's slots only on OK. Edited
 * accounts are also saved and loaded through SystemSetupFile to show that names and passwords
 * survive.
 */
#include "client/logs/MessagePresenter.h"
#include "client/logs/QFileDialogExt.h"
#include "client/settings/SystemSetupFile.h"
#include "client/settings/UserAccounts.h"
#include "client/settings/dialogs/DialogSystemSetup.h"
#include "client/settings/dialogs/DialogUserEdit.h"
#include "client/settings/dialogs/Ui_DialogSystemSetup.h"
#include "client/settings/dialogs/Ui_DialogUserEdit.h"
#include "client/settings/dialogs/Ui_WidgetSystemSetupAccount.h"
#include "client/settings/dialogs/Ui_WidgetSystemSetupOption.h"
#include "client/settings/dialogs/Ui_WidgetSystemSetupStorage.h"
#include "client/settings/dialogs/WidgetSystemSetupAccount.h"
#include "client/settings/dialogs/WidgetSystemSetupOption.h"
#include "client/settings/dialogs/WidgetSystemSetupStorage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using settings::USERINFO;

namespace {

// The password comes last because its code is made from the name too; setting the name afterwards
// would leave a code that no longer fits. A refused password fails the calling test through the
// EXPECT.
USERINFO Account(int id, const char *name, quint32 rights, const char *password = "pw") {
  USERINFO u;
  u.ID = id;
  u.setName(name);
  u.Authority = rights;
  EXPECT_TRUE(settings::UserAccounts().setPassword(u, password));
  return u;
}

// check() works on a list and may change the accounts in it, for example by giving one a key, so
// it gets a copy and the caller's account stays as it was.
bool PasswordIs(const USERINFO &u, const char *password) {
  QList<USERINFO> list{u};
  return settings::UserAccounts().check(list, u.name(), password);
}

// The main window's calling order: nothing is emitted for a setting before its own setter has run.
TEST(WidgetSystemSetupOption, GatesOpenInTheSetterOrder) {
  QTemporaryDir tmp;
  QDir().mkpath(tmp.path() + "/rc/lang");
  // Empty files are enough: the page takes its items from the file names, so three files give
  // three entries and "English.qm" is offered as "English".
  for (const char *f : {"English.qm", "ui_Japanese.qm", "Korean.qm"}) QFile(tmp.path() + "/rc/lang/" + f).open(QIODevice::WriteOnly);
  WidgetSystemSetupOption page(nullptr, tmp.path());
  Ui_WidgetSystemSetupOption &ui = *page.Form();
  EXPECT_EQ(ui.comboBox_Language->count(), 3);
  EXPECT_EQ(page.GetLanguage(), "English");  // the first item
  EXPECT_EQ(page.GetOSDFontSize(), 8);
  EXPECT_EQ(page.GetSequenceSeconds(), 4);
  EXPECT_EQ(page.GetEventDurationSeconds(), 5);

  QSignalSpy language(&page, &WidgetSystemSetupOption::sig_LanguageChange);
  QSignalSpy osd(&page, &WidgetSystemSetupOption::sig_OSDOptionChange);
  QSignalSpy time(&page, &WidgetSystemSetupOption::sig_DateTimeOptionChange);
  QSignalSpy other(&page, &WidgetSystemSetupOption::sig_OtherOptionChange);
  QSignalSpy event(&page, &WidgetSystemSetupOption::sig_EventAlarmChange);
  ui.checkBox_CameraName->click();  // before the setters: stored, not reported
  EXPECT_EQ(osd.size(), 0);

  page.SetLanguage("Japanese");
  page.SetDisplayRatio(1);
  page.SetDisplayDeviceTitle(true);
  page.SetDisplayCameraTitle(true);
  page.SetDisplayCameraStatus(true);
  page.SetDisplayTime(true);
  page.SetOSDFontSize(12);
  page.SetDisplayTimeFormat("dd/MM/yyyy hh:mm:ss.zzz");
  page.SetAutoConnection(true);
  page.SetSequenceSeconds(7);
  page.SetEventDurationSeconds(30);
  page.SetEventAlarmOption(3);
  // The time spy is left out of this sum because it does have one report, checked next.
  EXPECT_EQ(language.size() + osd.size() + other.size() + event.size(), 0);
  // The format setter runs after the time setter opened the gate, so its selection change is reported.
  ASSERT_EQ(time.size(), 1);
  EXPECT_EQ(time[0], (QList<QVariant>{"dd/MM/yyyy hh:mm:ss.zzz"}));
  // The box shows the format in capitals, while the signal carries the pattern as it was given to
  // the setter; the two texts are not interchangeable.
  EXPECT_EQ(ui.comboBox_DateTime->currentText(), "DD/MM/YYYY HH:MM:SS.ZZZ");
  // 7 is not among the entries: the page keeps and returns it while the box goes on showing 4. The
  // value is therefore not read back from the box.
  EXPECT_EQ(page.GetSequenceSeconds(), 7);
  EXPECT_EQ(ui.comboBox_SequenceTime->currentText(), "4");

  ui.checkBox_CameraName->click();  // off
  ASSERT_EQ(osd.size(), 1);
  // The first value is a sum of flags. All four displays were switched on, which is 15; without
  // the camera name (2) it is 13. The second value is the font size.
  EXPECT_EQ(osd[0], (QList<QVariant>{13u, 12u}));
  ui.checkBox_DateTime->click();
  EXPECT_FALSE(ui.comboBox_DateTime->isEnabled());
  // Switching the time off takes away 8, so 13 becomes 5.
  EXPECT_EQ(osd[1], (QList<QVariant>{5u, 12u}));
  ui.radioButton_AutoOn->click();  // already on: reported again
  // The report carries the stored 7 seconds, not the 4 that the sequence box shows.
  EXPECT_EQ(other.last(), (QList<QVariant>{1u, 7u}));
  ui.comboBox_EventDuration->setCurrentIndex(0);
  // The first entry stands for 5 seconds; the 3 is the alarm option set earlier, which travels
  // along with each duration change.
  EXPECT_EQ(event.last(), (QList<QVariant>{5u, 3u}));
  ui.comboBox_Language->setCurrentIndex(0);
  EXPECT_EQ(language.last(), (QList<QVariant>{"English"}));

  page.SetLanguage("Klingon");  // no such item: nothing selected
  EXPECT_EQ(page.GetLanguage(), "");
  page.SetOSDFontSize(40);
  // Unlike the sequence time, a font size without an entry is not kept: 40 is ignored and the
  // earlier 12 stays.
  EXPECT_EQ(page.GetOSDFontSize(), 12);
  EXPECT_EQ(ui.comboBox_FontSize->currentText(), "12");
}

TEST(WidgetSystemSetupStorage, SettersAndPickersReportChanges) {
  QTemporaryDir docs;
  qputenv("TESSAR_DOCUMENTS_DIR", docs.path().toUtf8());
  WidgetSystemSetupStorage page;
  Ui_WidgetSystemSetupStorage &ui = *page.Form();
  QSignalSpy image(&page, &WidgetSystemSetupStorage::sig_ImageSaveInfoChange);
  QSignalSpy avi(&page, &WidgetSystemSetupStorage::sig_AVISaveInfoChange);
  page.SetSaveImagePath("/img");
  // "png" is not taken up: neither this call nor the one for "bmp" brings a report, so the
  // selection never moved.
  page.SetSaveImageType("png");
  page.SetSaveImageType("bmp");  // already selected
  EXPECT_EQ(image.size(), 0);
  page.SetSaveImageType("jpg");
  ASSERT_EQ(image.size(), 1);
  // Setting the path was silent, but a change of type reports path and type together.
  EXPECT_EQ(image[0], (QList<QVariant>{"/img", "jpg"}));
  page.SetSaveAviLimit(15);
  // 15 is not kept; both the getter and the report give 10. The path in the report is empty
  // because no AVI path has been set.
  EXPECT_EQ(page.GetSaveAviLimit(), 10);
  EXPECT_EQ(avi.last(), (QList<QVariant>{"", 10}));

  QString answer;
  // Stands in for the folder dialog, which must open at the current path. It captures the answer
  // by reference, so the test can change the reply between two clicks.
  QFileDialogExt::SetChooser([&](const QFileDialogExt::Request &r) {
    EXPECT_EQ(r.start, "/img");
    return answer;
  });
  ui.pushButton_SaveImagePath->click();  // cancelled
  EXPECT_EQ(image.size(), 1);
  answer = docs.path();
  ui.pushButton_SaveImagePath->click();
  EXPECT_EQ(page.GetSaveImagePath(), docs.path());
  EXPECT_EQ(image.last(), (QList<QVariant>{docs.path(), "jpg"}));
  // Putting text into the field does not change the stored path, which is what the getter returns.
  ui.lineEdit_SaveAVIPath->setText("/typed");
  EXPECT_EQ(page.GetSaveAviPath(), "");
  // The chooser outlives the page and refers to this test's local variables, so it has to be
  // removed before they go out of scope.
  QFileDialogExt::SetChooser({});
}

TEST(WidgetSystemSetupAccount, RightsText) {
  // The rights are bits: 0x420 is PTZ control (0x400) plus setup (0x20). 0x7E0 already reads "All"
  // although 0x800 is missing, and 0x800 alone gives no text, so that bit has no name and does not
  // count towards "All".
  const struct {
    quint32 rights;
    const char *text;
  } cases[] = {{0xFE0, "All"}, {0x7E0, "All"}, {0x420, "Setup/PTZ Control"}, {0, ""},
               {0x340, "Remote Live/Remote Search/Remote Backup"}, {0x800, ""}};
  for (const auto &c : cases) {
    EXPECT_EQ(WidgetSystemSetupAccount::RightsText(c.rights), c.text) << c.rights;
  }
}

TEST(DialogUserEdit, EditorRules) {
  ScriptedMessages messages;
  const QList<USERINFO> users{Account(1, "ADMIN", 0xFE0), Account(2, "guest", 0x40)};
  {  // ADMIN is locked
    DialogUserEdit editor;
    editor.SetUserInfo(&users[0]);
    EXPECT_FALSE(editor.Form()->lineEdit_ID->isEnabled());
    for (QCheckBox *b : editor.Form()->PermissionBoxes()) EXPECT_FALSE(b->isEnabled());
  }
  DialogUserEdit editor;
  Ui_DialogUserEdit &ui = *editor.Form();
  // OK searches this list for a duplicate name. The edited account is in it as well, and keeping
  // its own name must not count as a duplicate.
  editor.SetUserInfoList(users);
  editor.SetUserInfo(&users[1]);
  ui.checkBox_Permission_PTZControl->setChecked(true);
  ui.pushButton_OK->click();  // name kept, password untouched: the stored code stays
  ASSERT_EQ(editor.result(), QDialog::Accepted);
  EXPECT_TRUE(PasswordIs(editor.GetUserInfo(), "pw"));
  // The old 0x40 plus 0x400 for PTZ control.
  EXPECT_EQ(editor.GetUserInfo().Authority, 0x440u);

  // One editor goes through two refusals and then succeeds, so a refusal must leave it open and
  // usable. The stored code is made from the name as well, and the password cannot be recovered
  // from it, which is why a new name needs the password typed again.
  DialogUserEdit rename;
  rename.SetUserInfoList(users);
  rename.SetUserInfo(&users[1]);
  rename.Form()->lineEdit_ID->setText("ADMIN");
  rename.Form()->pushButton_OK->click();
  rename.Form()->lineEdit_ID->setText("Admin");  // differs in case: not a duplicate, but the code needs a password
  rename.Form()->pushButton_OK->click();
  // One message per refused click, in order: first the exact duplicate, then the missing password.
  EXPECT_EQ(messages.messages(), (QStringList{"User name has been duplicated", "Please enter your password again."}));
  EXPECT_NE(rename.result(), QDialog::Accepted);
  for (QLineEdit *field : {rename.Form()->lineEdit_Password, rename.Form()->lineEdit_Confirm}) {
    field->clear();
    QTest::keyClicks(field, "init");  // typed: a real password, even these letters
  }
  rename.Form()->pushButton_OK->click();
  ASSERT_EQ(rename.result(), QDialog::Accepted);
  EXPECT_TRUE(PasswordIs(rename.GetUserInfo(), "init"));
  EXPECT_EQ(rename.GetUserInfo().name(), "Admin");

  DialogUserEdit add;
  add.SetUserInfoList(users);
  add.Form()->lineEdit_ID->setText("new");
  add.Form()->lineEdit_Password->setText("a");
  add.Form()->lineEdit_Confirm->setText("b");
  add.Form()->pushButton_OK->click();
  // A confirmation that differs gets the same message as a missing password.
  EXPECT_EQ(messages.messages().last(), "Please enter your password again.");
  add.Form()->lineEdit_Password->clear();
  add.Form()->lineEdit_Confirm->clear();
  add.Form()->pushButton_OK->click();  // an empty password is valid
  ASSERT_EQ(add.result(), QDialog::Accepted);
  EXPECT_TRUE(PasswordIs(add.GetUserInfo(), ""));
  // With no box touched, a new account holds this one right and no other.
  EXPECT_EQ(add.GetUserInfo().Authority, quint32(settings::USER_PERMISSION_REMOTE_LIVE));
}

// Types text as a keyboard or an input method delivers it: one key event per character, carrying its text.
void Type(QLineEdit *field, const QString &text) {
  // A QChar is a UTF-16 unit, so a character above U+FFFF would arrive as two events; the texts
  // used here have none. The key code is unknown on purpose: the field has to take the character
  // from the event's text.
  for (QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// What the operator types reaches the file and the login check with every character, or is refused whole.
TEST(DialogUserEdit, NamesAndPasswordsKeepEveryCharacter) {
  struct Case {
    QString name;
    QString password;
    QString wrong;    // a password that must not open the account
    QString refusal;  // empty: accepted
  };
  const QString longPassword(100, QChar(0x5BC6));  // 300 bytes: more than a code is made from
  const Case cases[] = {
      {"operator", "pass word!", "pass word", {}},
      {QString::fromUtf8("José"), QString::fromUtf8("café"), "cafe", {}},
      {QString::fromUtf8("Оператор"), QString::fromUtf8("пароль"), "??????", {}},
      {QString::fromUtf8("監視員"), QString::fromUtf8("日本語"), QString::fromUtf8("中国語"), {}},
      {QString::fromUtf8("監視員二"), QString::fromUtf8("日本語"), "???", {}},
      {QString::fromUtf8("監視センターの夜間担当者"), "pw", {}, "The user name is too long."},  // 36 bytes
      {"long", longPassword, {}, "The password is too long."},
  };
  QTemporaryDir tmp;
  const QString folder = tmp.path() + "/Tessar/";
  const settings::SystemSetupFile::Options options{settings::ListFileStore(folder), {}, {}, "482957", {}};
  QList<USERINFO> users{Account(1, "ADMIN", 0xFE0)};
  for (const Case &c : cases) {
    // A recorder per case, so a refused entry must produce exactly one message and an accepted one
    // cannot inherit any.
    ScriptedMessages messages;
    DialogUserEdit add;
    add.SetUserInfoList(users);
    Type(add.Form()->lineEdit_ID, c.name);
    Type(add.Form()->lineEdit_Password, c.password);
    Type(add.Form()->lineEdit_Confirm, c.password);
    add.Form()->pushButton_OK->click();
    if (!c.refusal.isEmpty()) {
      EXPECT_NE(add.result(), QDialog::Accepted) << c.name.toStdString();
      EXPECT_EQ(messages.messages(), QStringList{c.refusal}) << c.name.toStdString();
      continue;
    }
    ASSERT_EQ(add.result(), QDialog::Accepted) << c.name.toStdString() << messages.messages().join('|').toStdString();
    // The owner numbers a new account, not the editor: with ADMIN as 1, the five accepted accounts
    // become 2 to 6.
    USERINFO added = add.GetUserInfo();
    added.ID = settings::UserAccounts::nextId(users);
    users << added;
  }
  settings::SYSTEMSETUPINFO info;
  ASSERT_TRUE(settings::SystemSetupFile(options).save(info, users));
  QList<USERINFO> loaded;
  // A second SystemSetupFile does the loading into an empty list, so what is compared below comes
  // from the disk.
  ASSERT_EQ(settings::SystemSetupFile(options).load(info, loaded, {}), settings::SystemSetupFile::LoadResult::Loaded);
  // ADMIN plus five accepted cases; the two refused ones were never added.
  ASSERT_EQ(loaded.size(), 6);
  // Compared before the first check(), since check() can change accounts in the list it is given.
  EXPECT_EQ(loaded, users);
  for (const Case &c : cases) {
    if (!c.refusal.isEmpty()) continue;
    const QByteArray name = c.name.toUtf8();
    EXPECT_TRUE(std::any_of(loaded.begin(), loaded.end(), [&](const USERINFO &u) { return u.name() == name; }))
        << c.name.toStdString();
    EXPECT_TRUE(settings::UserAccounts().check(loaded, name, c.password.toUtf8())) << c.name.toStdString();
    EXPECT_FALSE(settings::UserAccounts().check(loaded, name, c.wrong.toUtf8())) << c.name.toStdString();
  }
  // The table shows the names as typed.
  WidgetSystemSetupAccount page;
  page.SetUserInfoList(loaded);
  // Rows follow the list: ADMIN, operator, José, then this one at index 3, with the name in column
  // 0.
  EXPECT_EQ(page.Form()->tableWidget_User->item(3, 0)->text(), QString::fromUtf8("Оператор"));
}

// The main window's account slots, as they change its list and hand it back.
struct MainWindowAccounts {
  // The connections below capture this object and have no context object to end them, so it must
  // be declared before the dialog and outlive it.
  QList<USERINFO> users;
  QStringList calls;
  void Connect(DialogSystemSetup &d) {
    // Each slot changes the owner's list, hands the whole list back to the dialog and returns true
    // as its answer to the emit.
    QObject::connect(&d, &DialogSystemSetup::sig_UserInfoAdd, [this](DialogSystemSetup *dlg, USERINFO *u) {
      // The ID is set on a copy, which leaves the account the dialog passed in untouched.
      USERINFO added = *u;
      added.ID = settings::UserAccounts::nextId(users);
      users.append(added);
      calls << "add " + QString::fromLatin1(u->name());
      dlg->SetUserInfoList(users);
      return true;
    });
    QObject::connect(&d, &DialogSystemSetup::sig_UserInfoDelete, [this](DialogSystemSetup *dlg, USERINFO *u) {
      // Accounts are matched by ID, so a changed name would not matter here.
      users.removeIf([u](const USERINFO &x) { return x.ID == u->ID; });
      calls << "delete " + QString::number(u->ID);
      dlg->SetUserInfoList(users);
      return true;
    });
  }
};

TEST(DialogSystemSetup, AccountChangesReachTheOwnerOnlyOnOk) {
  // The same edits run twice, ending once in Cancel and once in OK.
  for (bool ok : {false, true}) {
    ScriptedMessages messages({{1, false}});  // yes to the delete question
    MainWindowAccounts owner;
    owner.users = {Account(1, "ADMIN", 0xFE0), Account(2, "guest", 0x40), Account(3, "night", 0x40)};
    DialogSystemSetup dialog(nullptr, "/nonexistent");
    owner.Connect(dialog);
    dialog.SetUserInfoList(owner.users);
    WidgetSystemSetupAccount *page = dialog.AccountPage();
    // Replaces the modal run of the editor, which would block the test: it fills in the form and
    // returns the result as exec() would.
    page->SetEditorRunner([](DialogUserEdit &editor) {
      editor.Form()->lineEdit_ID->setText("clerk");
      editor.Form()->pushButton_OK->click();
      return editor.result();
    });
    page->Form()->pushButton_Add->click();
    // Row 1 is "guest", ID 2.
    page->Form()->tableWidget_User->setCurrentCell(1, 0);
    page->Form()->pushButton_Delete->click();
    // The page shows the dialog's copy at once.
    EXPECT_EQ(page->Form()->tableWidget_User->rowCount(), 3);
    // One added and one deleted leaves three rows; with "guest" gone, "clerk" moves up from row 3
    // to row 2.
    EXPECT_EQ(page->Form()->tableWidget_User->item(2, 0)->text(), "clerk");
    EXPECT_TRUE(owner.calls.isEmpty());

    if (ok) {
      dialog.Form()->pushButton_OK->click();
      // OK replays the edits to the owner in the order they were made.
      EXPECT_EQ(owner.calls, (QStringList{"add clerk", "delete 2"}));
      ASSERT_EQ(owner.users.size(), 3);
      // The order decides this ID: 1, 2 and 3 are still taken when "clerk" is added. Deleting
      // first would free 2, and "clerk" would get that.
      EXPECT_EQ(owner.users[2].ID, 4);
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
    } else {
      dialog.Form()->pushButton_Cancel->click();
      EXPECT_TRUE(owner.calls.isEmpty());
      EXPECT_EQ(owner.users.size(), 3);
      EXPECT_EQ(owner.users[1].name(), "guest");
    }
  }
}

TEST(DialogSystemSetup, OptionChangesTravelAtOnce) {
  DialogSystemSetup dialog(nullptr, "/nonexistent");
  EXPECT_TRUE(dialog.Form()->widget_TitleBar->isHidden());
  QSignalSpy osd(&dialog, &DialogSystemSetup::sig_OSDOptionChange);
  QSignalSpy events(&dialog, &DialogSystemSetup::sig_EventViewChange);
  // The setters come first because the option page reports nothing for a setting before its setter
  // has run.
  dialog.SetOSDFontSize(12);
  dialog.SetEventDurationSeconds(10);
  dialog.OptionPage()->Form()->comboBox_FontSize->setCurrentIndex(6);
  dialog.OptionPage()->Form()->comboBox_EventDuration->setCurrentIndex(3);
  // A single report, from the selection change: the setter itself caused none. Unlike account
  // edits, it did not wait for OK.
  ASSERT_EQ(osd.size(), 1);
  EXPECT_EQ(osd[0][1].toUInt(), 14u);
  // Entry 3 stands for 30 seconds; the alarm option is 0 because it was not set here.
  EXPECT_EQ(events[0], (QList<QVariant>{30u, 0u}));
}

}  // namespace
