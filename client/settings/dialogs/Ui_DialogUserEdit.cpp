/*
 * Lays out the account editor: name and password fields, seven permission boxes and the two
 * buttons. It also holds the pairing between boxes and permission bits, which DialogUserEdit uses
 * to turn an Authority value into check marks and back. setupUi has to run before the other
 * methods, because it creates the widgets they use.
 */
#include "client/settings/dialogs/Ui_DialogUserEdit.h"

#include "client/settings/UserInfo.h"
#include "client/settings/dialogs/FormBuilder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using formbuilder::Make;
using formbuilder::Row;

// The order must equal that of PermissionBoxes(), as callers join the two by index. Index 5, for
// example, pairs the PTZ bit with the PTZ Control box. A right added to one list needs its partner
// at the same place in the other, and the size 7 changed in both.
const std::array<unsigned, 7> Ui_DialogUserEdit::kPermissionBits = {
    settings::USER_PERMISSION_SETUP,         settings::USER_PERMISSION_REMOTE_LIVE,
    settings::USER_PERMISSION_REMOTE_SEARCH, settings::USER_PERMISSION_REMOTE_SETUP,
    settings::USER_PERMISSION_REMOTE_BACKUP, settings::USER_PERMISSION_REMOTE_PTZ,
    settings::USER_PERMISSION_RECORD_DATA};

// Returns the boxes in the order of kPermissionBits, which differs from nothing on screen but is
// what gives each box its meaning. The array is built anew on each call; the boxes themselves
// belong to the form.
std::array<QCheckBox *, 7> Ui_DialogUserEdit::PermissionBoxes() const {
  return {checkBox_Permission_Setup,        checkBox_Permission_RemoteLive,   checkBox_Permission_RemoteSearch,
          checkBox_Permission_RemoteSetup,  checkBox_Permission_RemoteBackup, checkBox_Permission_PTZControl,
          checkBox_Permission_RecordData};
}

void Ui_DialogUserEdit::setupUi(QDialog *dialog) {
  // An object name given by the caller is kept.
  if (dialog->objectName().isEmpty()) {
    dialog->setObjectName(QStringLiteral("DialogUserEdit"));
  }
  verticalLayout = Make<QVBoxLayout>("verticalLayout", dialog);
  groupBox_4 = Make<QGroupBox>("groupBox_4", dialog);
  auto *fields = Make<QFormLayout>("formLayout", groupBox_4);
  label_3 = Make<QLabel>("label_3", groupBox_4);
  lineEdit_ID = Make<QLineEdit>("lineEdit_ID", groupBox_4);
  // Counts UTF-16 units, not bytes, so the OK handler still has to check the length of the UTF-8
  // name.
  lineEdit_ID->setMaxLength(16);
  label_2 = Make<QLabel>("label_2", groupBox_4);
  lineEdit_Password = Make<QLineEdit>("lineEdit_Password", groupBox_4);
  // No length limit is set on the password fields; a password that is too long is refused when OK
  // stores it.
  lineEdit_Password->setEchoMode(QLineEdit::Password);
  label = Make<QLabel>("label", groupBox_4);
  lineEdit_Confirm = Make<QLineEdit>("lineEdit_Confirm", groupBox_4);
  lineEdit_Confirm->setEchoMode(QLineEdit::Password);
  fields->addRow(label_3, lineEdit_ID);
  fields->addRow(label_2, lineEdit_Password);
  fields->addRow(label, lineEdit_Confirm);
  verticalLayout->addWidget(groupBox_4);

  groupBox_5 = Make<QGroupBox>("groupBox_5", dialog);
  auto *rights = Make<QVBoxLayout>("verticalLayout_2", groupBox_5);
  checkBox_Permission_Setup = Make<QCheckBox>("checkBox_Permission_Setup", groupBox_5);
  checkBox_Permission_RemoteLive = Make<QCheckBox>("checkBox_Permission_RemoteLive", groupBox_5);
  checkBox_Permission_RemoteSearch = Make<QCheckBox>("checkBox_Permission_RemoteSearch", groupBox_5);
  checkBox_Permission_RemoteSetup = Make<QCheckBox>("checkBox_Permission_RemoteSetup", groupBox_5);
  checkBox_Permission_RemoteBackup = Make<QCheckBox>("checkBox_Permission_RemoteBackup", groupBox_5);
  checkBox_Permission_PTZControl = Make<QCheckBox>("checkBox_Permission_PTZControl", groupBox_5);
  checkBox_Permission_RecordData = Make<QCheckBox>("checkBox_Permission_RecordData", groupBox_5);
  // Setup has a row to itself and the other six boxes stand in pairs. The rows affect only the
  // look, since the bits follow PermissionBoxes().
  Row(rights, "horizontalLayout", checkBox_Permission_Setup);
  Row(rights, "horizontalLayout_2", checkBox_Permission_RemoteLive, checkBox_Permission_RemoteSearch);
  Row(rights, "horizontalLayout_3", checkBox_Permission_RemoteSetup, checkBox_Permission_RemoteBackup);
  Row(rights, "horizontalLayout_4", checkBox_Permission_PTZControl, checkBox_Permission_RecordData);
  verticalLayout->addWidget(groupBox_5);

  pushButton_OK = Make<QPushButton>("pushButton_OK", dialog);
  pushButton_Cancel = Make<QPushButton>("pushButton_Cancel", dialog);
  auto *buttons = Row(verticalLayout, "horizontalLayout_5", pushButton_OK, pushButton_Cancel);
  // Placed before the buttons, the stretch keeps them at the right edge.
  buttons->insertStretch(0);

  // Sets the first texts; the same method serves later language changes, so no text is given at
  // creation.
  retranslateUi(dialog);
  // Needs the object names set above: on_pushButton_OK_clicked is connected to the child named
  // pushButton_OK.
  QMetaObject::connectSlotsByName(dialog);
}

void Ui_DialogUserEdit::retranslateUi(QDialog *dialog) {
  // The context "DialogUserEdit" is part of the key for finding a translation, so changing it
  // would lose the existing translations.
  dialog->setWindowTitle(QCoreApplication::translate("DialogUserEdit", "User Information"));
  groupBox_4->setTitle(QCoreApplication::translate("DialogUserEdit", "User Information"));
  label_3->setText(QCoreApplication::translate("DialogUserEdit", "User ID :"));
  label_2->setText(QCoreApplication::translate("DialogUserEdit", "Password :"));
  label->setText(QCoreApplication::translate("DialogUserEdit", "Password Confirm :"));
  groupBox_5->setTitle(QCoreApplication::translate("DialogUserEdit", "User Permission"));
  checkBox_Permission_Setup->setText(QCoreApplication::translate("DialogUserEdit", "Setup"));
  checkBox_Permission_RemoteLive->setText(QCoreApplication::translate("DialogUserEdit", "Remote Live"));
  checkBox_Permission_RemoteSearch->setText(QCoreApplication::translate("DialogUserEdit", "Remote Search"));
  checkBox_Permission_RemoteSetup->setText(QCoreApplication::translate("DialogUserEdit", "Remote Setup"));
  checkBox_Permission_RemoteBackup->setText(QCoreApplication::translate("DialogUserEdit", "Remote Backup"));
  checkBox_Permission_PTZControl->setText(QCoreApplication::translate("DialogUserEdit", "PTZ Control"));
  checkBox_Permission_RecordData->setText(QCoreApplication::translate("DialogUserEdit", "Record Data"));
  pushButton_OK->setText(QCoreApplication::translate("DialogUserEdit", "OK"));
  pushButton_Cancel->setText(QCoreApplication::translate("DialogUserEdit", "Cancel"));
}
