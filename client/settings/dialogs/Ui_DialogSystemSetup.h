#pragma once

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

// The system setup dialog's form: one member per widget, named by object name.
class Ui_DialogSystemSetup {
public:
  QVBoxLayout *verticalLayout = nullptr;
  QWidget *widget_TitleBar = nullptr;
  QLabel *labelWindowTitle = nullptr;
  QTabWidget *tabWidget_Setup = nullptr;
  QPushButton *pushButton_OK = nullptr;
  QPushButton *pushButton_Cancel = nullptr;

  void setupUi(QDialog *dialog);
  void retranslateUi(QDialog *dialog);
};
