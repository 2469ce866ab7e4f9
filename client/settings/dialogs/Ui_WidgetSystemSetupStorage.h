/*
 * Gives the Storage page access to its widgets through public pointers, null until setupUi has
 * built them.
 */
#pragma once

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;

// The Storage page's form: one member per widget, named by object name.
class Ui_WidgetSystemSetupStorage {
public:
  QVBoxLayout *verticalLayout = nullptr;
  QGroupBox *groupBox = nullptr;
  QLabel *label = nullptr;
  QLineEdit *lineEdit_SaveImagePath = nullptr;
  QPushButton *pushButton_SaveImagePath = nullptr;
  QLabel *label_2 = nullptr;
  QComboBox *comboBox_SaveImageType = nullptr;
  QGroupBox *groupBox_2 = nullptr;
  QLabel *label_4 = nullptr;
  QLineEdit *lineEdit_SaveAVIPath = nullptr;
  QPushButton *pushButton_SaveAVIPath = nullptr;
  QLabel *label_3 = nullptr;
  // Points to a KeptValueSpinBox after setupUi. Through this type just the QSpinBox interface is
  // reachable, and only virtual overrides of the derived class take effect.
  QSpinBox *spinBox_SaveAVITimeLimit = nullptr;
  QLabel *label_5 = nullptr;

  void setupUi(QWidget *page);
  void retranslateUi(QWidget *page);
};
