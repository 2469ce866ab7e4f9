#pragma once

class QGroupBox;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;

// The Account page's form: one member per widget, named by object name.
class Ui_WidgetSystemSetupAccount {
public:
  QVBoxLayout *verticalLayout = nullptr;
  QGroupBox *groupBox = nullptr;
  QTableWidget *tableWidget_User = nullptr;
  QPushButton *pushButton_Add = nullptr;
  QPushButton *pushButton_Edit = nullptr;
  QPushButton *pushButton_Delete = nullptr;

  void setupUi(QWidget *page);
  void retranslateUi(QWidget *page);
};
