/*
 * Holds the widget pointers of the user editor as public members, all null in a fresh object, next
 * to the functions that build and caption the form. The permission checkboxes can also be had as
 * one array, whose length matches that of the permission bits.
 */
#pragma once

#include <array>

class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The user editor's form: one member per widget, named by object name.
class Ui_DialogUserEdit {
public:
  QVBoxLayout *verticalLayout = nullptr;
  QGroupBox *groupBox_4 = nullptr;
  QLabel *label_3 = nullptr;
  QLineEdit *lineEdit_ID = nullptr;
  QLabel *label_2 = nullptr;
  QLineEdit *lineEdit_Password = nullptr;
  QLabel *label = nullptr;
  QLineEdit *lineEdit_Confirm = nullptr;
  QGroupBox *groupBox_5 = nullptr;
  QCheckBox *checkBox_Permission_Setup = nullptr;
  QCheckBox *checkBox_Permission_RemoteLive = nullptr;
  QCheckBox *checkBox_Permission_RemoteSearch = nullptr;
  QCheckBox *checkBox_Permission_RemoteSetup = nullptr;
  QCheckBox *checkBox_Permission_RemoteBackup = nullptr;
  QCheckBox *checkBox_Permission_PTZControl = nullptr;
  QCheckBox *checkBox_Permission_RecordData = nullptr;
  QPushButton *pushButton_OK = nullptr;
  QPushButton *pushButton_Cancel = nullptr;

  // The seven boxes with the right each stands for.
  std::array<QCheckBox *, 7> PermissionBoxes() const;
  // Same length as the array PermissionBoxes() returns, so a new right needs a checkbox member and
  // both sizes raised.
  static const std::array<unsigned, 7> kPermissionBits;

  void setupUi(QDialog *dialog);
  void retranslateUi(QDialog *dialog);
};
