/*
 * Gives the find dialog's code direct pointers to its widgets, layouts and spacers. They are null
 * until setupUi has run, and retranslateUi may be called only after that. The objects belong to
 * the dialog and its layouts, not to this class, which has no destructor.
 */
#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

// The find dialog's form: one member per widget and layout, named by object name.
class Ui_DialogDeviceSearch {
public:
  QVBoxLayout *verticalLayout_2 = nullptr;
  QVBoxLayout *verticalLayout = nullptr;
  QHBoxLayout *horizontalLayout = nullptr;
  QLabel *label = nullptr;
  QLineEdit *lineEdit_SearchText = nullptr;
  QGroupBox *groupBox_SearchOption = nullptr;
  QVBoxLayout *verticalLayout_3 = nullptr;
  QCheckBox *checkBox_deviceName = nullptr;
  QCheckBox *checkBox_DeviceAddress = nullptr;
  QCheckBox *checkBox_devicetype = nullptr;
  QComboBox *comboBox_DeviceType = nullptr;
  QHBoxLayout *horizontalLayout_4 = nullptr;
  QSpacerItem *horizontalSpacer = nullptr;
  QPushButton *pushButton_FindNext = nullptr;
  QPushButton *pushButton_Cancel = nullptr;
  QSpacerItem *horizontalSpacer_2 = nullptr;

  void setupUi(QDialog *dialog);
  void retranslateUi(QDialog *dialog);
};
