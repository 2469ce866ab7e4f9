#pragma once

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

// The group editor's form: one member per widget and layout, named by object name.
class Ui_DialogGroupEdit {
public:
  QVBoxLayout *verticalLayout = nullptr;
  QHBoxLayout *horizontalLayout = nullptr;
  QLabel *label = nullptr;
  QLineEdit *lineEdit_GroupName = nullptr;
  QSpacerItem *verticalSpacer = nullptr;
  QHBoxLayout *horizontalLayout_7 = nullptr;
  QSpacerItem *horizontalSpacer = nullptr;
  QPushButton *pushButton_OK = nullptr;
  QPushButton *pushButton_Cancel = nullptr;
  QSpacerItem *horizontalSpacer_2 = nullptr;

  void setupUi(QDialog *dialog);
  void retranslateUi(QDialog *dialog);
};
