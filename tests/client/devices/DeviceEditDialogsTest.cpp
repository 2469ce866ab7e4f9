/*
 * Drives the device and group edit dialogs through their real widgets and compares what the
 * operator sees with what the getters return. Most tests set a dialog up through its setters,
 * change fields by object name, click a button and then read the result, the close type and the
 * values. Setter order matters for devices: choosing a model type resets the ports, account,
 * password and stream mode, so stored values have to be set after it. Message boxes are replaced
 * by a scripted recorder where a refusal is expected.
 */
#include "client/devices/DialogDeviceEdit.h"
#include "client/devices/DialogGroupEdit.h"
#include "client/logs/MessagePresenter.h"
#include "client/net/DeviceInfo.h"
#include "client/net/TextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A missing widget is reported by name, but the null pointer is still returned. The fatal ASSERT
// macros cannot be used here, because they need a function returning void.
template <typename T> T *child(QWidget &w, const char *name) {
  T *found = w.findChild<T *>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

DEVICEINFO device(quint16 id, const char *name) {
  DEVICEINFO d{};
  d.wDeviceID = id;
  TextField::Set(d.szDeviceName, sizeof d.szDeviceName, QString::fromUtf8(name));
  return d;
}

// An add dialog filled as the operator would before pressing OK.
void fillRequired(DialogDeviceEdit &dialog, const QString &name) {
  child<QLineEdit>(dialog, "lineEdit_DeviceName")->setText(name);
  child<QLineEdit>(dialog, "lineEdit_Address")->setText(QStringLiteral("127.0.0.1"));
  // Key clicks, unlike setText, also emit textEdited, just as an operator's typing does.
  QTest::keyClicks(child<QLineEdit>(dialog, "lineEdit_Password"), QStringLiteral("pw"));
}

}  // namespace

TEST(DialogDeviceEdit, EachDeviceTypeBringsItsPortsAccountAndStreamDefaults) {
  struct Case {
    int modelType;
    int livePort;
    bool secondShown;
    const char *secondLabel;
    int secondPort;
    const char *user;
    int mode;
    bool autoEnabled;
  };
  // The dialog starts on type 2, so that row comes last: selecting the current index again would
  // emit no change and test nothing. Where the second port is hidden, its label and the -1 are
  // placeholders that are not compared.
  const Case cases[] = {
      {3, 2700, true, "Event Port", 2300, "admin", 0, true},
      {4, 80, false, "", -1, "ADMIN", 2, false},    {5, 9010, true, "Web Port", 80, "ADMIN", 0, true},
      {6, 9010, true, "Web Port", 80, "ADMIN", 0, true}, {7, 9010, true, "Web Port", 80, "ADMIN", 0, true},
      {8, 8000, false, "", -1, "ADMIN", 0, true},   {2, 7000, false, "", -1, "ADMIN", 0, true},
  };
  DialogDeviceEdit dialog;
  dialog.SetEditMode(0);
  dialog.SetModelType(2);
  EXPECT_EQ(dialog.windowTitle(), "Device Add");
  auto *type = child<QComboBox>(dialog, "comboBox_DeviceType");
  EXPECT_EQ(type->currentText(), "KVN-T35XX/T36XX/T37XX/T38XX/T4XX");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.modelType);
    // Leaves something in the field so that the check below proves the type change cleared it.
    child<QLineEdit>(dialog, "lineEdit_Password")->setText(QStringLiteral("x"));
    // The model number is the item's data, not its position in the box, so it has to be looked up
    // first.
    type->setCurrentIndex(type->findData(c.modelType));
    EXPECT_EQ(dialog.GetModelType(), c.modelType);
    EXPECT_EQ(dialog.GetLivePort(), c.livePort);
    // The dialog is never shown, so isVisible would be false for every child. isHidden reports
    // only whether the field itself was hidden.
    EXPECT_EQ(!child<QSpinBox>(dialog, "spinBox_Port2")->isHidden(), c.secondShown);
    if (c.secondShown) {
      EXPECT_EQ(child<QLabel>(dialog, "label_Port2")->text(), c.secondLabel);
      EXPECT_EQ(dialog.GetEventPort(), c.secondPort);
    }
    EXPECT_EQ(dialog.GetUserID(), c.user);
    EXPECT_TRUE(child<QLineEdit>(dialog, "lineEdit_Password")->text().isEmpty());
    // Type 4 forces mode 2 and disables Auto. The type 5 row right after it shows that the mode
    // returns to 0 and Auto is enabled again.
    EXPECT_EQ(dialog.GetDualStreamMode(), c.mode);
    EXPECT_EQ(child<QRadioButton>(dialog, "radioButton_DualStream_Auto")->isEnabled(), c.autoEnabled);
    EXPECT_EQ(child<QRadioButton>(dialog, "radioButton_DualStream_Main")->isChecked(), c.mode == 2);
  }
}

TEST(DialogDeviceEdit, EditingFillsTheFieldsAndKeepsALongStoredPasswordUnlessRetyped) {
  for (bool retype : {false, true}) {
    DialogDeviceEdit dialog;
    dialog.SetEditMode(1);
    dialog.SetDeviceName(7, QStringLiteral(" Gate "));
    // Has to come before the account, password and port, which a type change overwrites. For type
    // 4 the default port is 80, so the 81 read back at the end proves the stored port survived.
    dialog.SetModelType(4);
    dialog.SetUserID(QStringLiteral("ADMIN"));
    // Sixteen characters, of which the field shows the first ten. Reading the password back from
    // the field would cut the stored one, so the full value must be returned unless the operator
    // types a new one.
    dialog.SetPassword(QStringLiteral("0123456789abcdef"));
    dialog.SetAddress(QStringLiteral("10.0.0.9"));
    dialog.SetLivePort(81);
    // Mode 0 is not available for type 4, so the dialog turns it into 2 and checks Main.
    dialog.SetDualStreamMode(0);
    dialog.SetEnableEventView(1);
    dialog.SetEnableCameraMask(0x000F);
    EXPECT_EQ(dialog.windowTitle(), "Device Edit");
    EXPECT_EQ(child<QLineEdit>(dialog, "lineEdit_DeviceName")->text(), "Gate");
    EXPECT_EQ(child<QLineEdit>(dialog, "lineEdit_Password")->text(), "0123456789");
    EXPECT_EQ(child<QLineEdit>(dialog, "lineEdit_Password")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(child<QRadioButton>(dialog, "radioButton_DualStream_Main")->isChecked());
    EXPECT_EQ(dialog.GetDualStreamMode(), 2);
    if (retype) {
      auto *field = child<QLineEdit>(dialog, "lineEdit_Password");
      field->clear();
      QTest::keyClicks(field, QStringLiteral("new"));
    }
    child<QPushButton>(dialog, "pushButton_OK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetCloseType(), DialogDeviceEdit::kCloseOK);
    EXPECT_EQ(dialog.GetPassword(), retype ? "new" : "0123456789abcdef");
    EXPECT_EQ(dialog.GetLivePort(), 81);
    EXPECT_EQ(dialog.GetEnableCameraMask(), 0x000Fu);
    EXPECT_EQ(dialog.GetEnableEventView(), 1);
  }
}

TEST(DialogDeviceEdit, ChannelBoxesAndTheCameraMaskFollowEachOther) {
  DialogDeviceEdit dialog;
  auto *all = child<QCheckBox>(dialog, "checkBox_CheckAll");
  EXPECT_TRUE(all->isChecked());
  EXPECT_EQ(dialog.GetEnableCameraMask(), 0xFFFFu);
  // Bit 0 stands for channel 1, so 0x000F checks channels 1 to 4 and clears 5 to 16.
  dialog.SetEnableCameraMask(0x000F);
  for (int n = 1; n <= 16; ++n) {
    // Channel numbers are padded to two digits, so 5 becomes checkBox_Ch05.
    EXPECT_EQ(child<QCheckBox>(dialog, QStringLiteral("checkBox_Ch%1").arg(n, 2, 10, QLatin1Char('0')).toLatin1().constData())
                  ->isChecked(),
              n <= 4)
        << n;
  }
  EXPECT_FALSE(all->isChecked());
  // Channel 16 is bit 15, and 0x000F with 0x8000 added gives 0x800F.
  child<QCheckBox>(dialog, "checkBox_Ch16")->click();
  EXPECT_EQ(dialog.GetEnableCameraMask(), 0x800Fu);
  // The box is unchecked because some channels are off, so the first click turns all sixteen on
  // and the second turns them all off.
  all->click();
  EXPECT_EQ(dialog.GetEnableCameraMask(), 0xFFFFu);
  all->click();
  EXPECT_EQ(dialog.GetEnableCameraMask(), 0u);
  EXPECT_FALSE(child<QCheckBox>(dialog, "checkBox_Ch01")->isChecked());
}

TEST(DialogDeviceEdit, OKNeedsTheRequiredFieldsAndAFreeName) {
  const QList<DEVICEINFO> devices{device(0, "Lobby"), device(1, ""), device(2, "Yard")};
  struct Case {
    const char *name;
    int editedId;
    bool fillOthers;
    const char *message;   // empty: accepted
  };
  // An ID of 0xFFFF marks a row that adds a device; any other value is the ID of the device being
  // edited. The first row fills in only the name, so the address and password are what is missing.
  const Case cases[] = {
      {"Hall", 0xFFFF, false, "Please enter the required information"},
      {"", 0xFFFF, true, "Please enter the required information"},
      {"Lobby", 0xFFFF, true, "Device name has been duplicated."},
      {"Lobby", 0, true, ""},    // the edited device itself
      {"lobby", 0xFFFF, true, ""},   // case counts
      {"   ", 0xFFFF, true, "Please enter the required information"},   // stored, it would be a nameless ghost
      {"\t \xe3\x80\x80", 0xFFFF, true, "Please enter the required information"},   // ideographic space too
      {" Lobby  ", 0xFFFF, true, "Device name has been duplicated."},   // compared trimmed
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Created anew for each row, so the comparison below sees only that row's messages.
    ScriptedMessages messages({}, {1, false});
    DialogDeviceEdit dialog;
    dialog.SetListInfo(nullptr, &devices);
    dialog.SetEditMode(c.editedId == 0xFFFF ? 0 : 1);
    dialog.SetModelType(2);
    if (c.editedId != 0xFFFF) {
      // Only the ID matters here, since the name is filled in below. It lets the duplicate check
      // skip the edited device, so "Lobby" with ID 0 may keep its own name.
      dialog.SetDeviceName(quint16(c.editedId), QString());
    }
    if (c.fillOthers) {
      fillRequired(dialog, QString::fromUtf8(c.name));
    } else {
      child<QLineEdit>(dialog, "lineEdit_DeviceName")->setText(QString::fromUtf8(c.name));
    }
    child<QPushButton>(dialog, "pushButton_OK")->click();
    if (*c.message) {
      EXPECT_EQ(messages.messages(), QStringList{QString::fromUtf8(c.message)});
      EXPECT_EQ(dialog.GetCloseType(), 0);
    } else {
      EXPECT_TRUE(messages.messages().isEmpty());
      EXPECT_EQ(dialog.GetCloseType(), DialogDeviceEdit::kCloseOK);
    }
  }
  DialogDeviceEdit empty;
  // Add Group skips the required-field check: an empty dialog is accepted. A caller must therefore
  // look at the close type as well, because Accepted alone does not mean there is a device to
  // store.
  child<QPushButton>(empty, "pushButton_AddGroup")->click();
  EXPECT_EQ(empty.result(), QDialog::Accepted);
  EXPECT_EQ(empty.GetCloseType(), DialogDeviceEdit::kCloseAddGroup);
}

TEST(DialogDeviceEdit, TypedNamesAreCutToTwentyButGivenOnesAreNot) {
  DialogDeviceEdit dialog;
  auto *name = child<QLineEdit>(dialog, "lineEdit_DeviceName");
  QTest::keyClicks(name, QString(21, QLatin1Char('n')));
  EXPECT_EQ(name->text().size(), 20);
  // A name that is already stored may exceed the typing limit and must not be shortened just by
  // opening the dialog.
  dialog.SetDeviceName(1, QString(30, QLatin1Char('g')));
  EXPECT_EQ(name->text().size(), 30);

  DialogGroupEdit group;
  auto *groupName = child<QLineEdit>(group, "lineEdit_GroupName");
  QTest::keyClicks(groupName, QString(21, QLatin1Char('x')));
  EXPECT_EQ(group.GetGroupName(), QString(20, QLatin1Char('x')));
  group.SetGroupName(QString(25, QLatin1Char('y')));
  EXPECT_EQ(group.GetGroupName().size(), 25);
}

TEST(DialogGroupEdit, OKWithAnEmptyNameRejects) {
  // A blank name makes OK end the dialog as Rejected, so the caller sees it as a cancel. The name
  // is returned trimmed, so " Yard " becomes "Yard".
  for (const QString &name : {QString(), QStringLiteral("  "), QStringLiteral(" Yard ")}) {
    DialogGroupEdit dialog;
    dialog.SetGroupName(name);
    child<QPushButton>(dialog, "pushButton_OK")->click();
    EXPECT_EQ(dialog.result(), name.trimmed().isEmpty() ? QDialog::Rejected : QDialog::Accepted);
    EXPECT_EQ(dialog.GetGroupName(), name.trimmed());
  }
}
