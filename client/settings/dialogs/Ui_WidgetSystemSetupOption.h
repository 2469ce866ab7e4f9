/*
 * Gives the Option page access to its widgets through public pointers, which are null until
 * setupUi has run. retranslateUi uses them unchecked, so it must come after setupUi.
 */
#pragma once

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;
class QWidget;

// The Option page's form: one member per widget, named by object name.
class Ui_WidgetSystemSetupOption {
public:
  QVBoxLayout *verticalLayout = nullptr;
  QGroupBox *groupBox_4 = nullptr;
  QLabel *label_2 = nullptr;
  QComboBox *comboBox_Language = nullptr;
  QGroupBox *groupBox_FontSize = nullptr;
  QLabel *label_5 = nullptr;
  QComboBox *comboBox_FontSize = nullptr;
  QGroupBox *groupBox = nullptr;
  QCheckBox *checkBox_DeviceName = nullptr;
  QCheckBox *checkBox_CameraName = nullptr;
  QCheckBox *checkBox_CameraStatus = nullptr;
  QCheckBox *checkBox_DateTime = nullptr;
  QGroupBox *groupBox_2 = nullptr;
  QLabel *label = nullptr;
  QComboBox *comboBox_DateTime = nullptr;
  QGroupBox *groupBox_3 = nullptr;
  QLabel *label_7 = nullptr;
  QComboBox *comboBox_EventDuration = nullptr;
  QLabel *label_8 = nullptr;
  // This label and the two checkboxes below it are built with the rest, but the page hides them in
  // its constructor.
  QLabel *label_12 = nullptr;
  QCheckBox *checkBox_Beef = nullptr;
  QCheckBox *checkBox_EnablePopup = nullptr;
  QGroupBox *groupBox_5 = nullptr;
  QLabel *label_9 = nullptr;
  // Exclusive with radioButton_AutoOff because both have groupBox_5 as parent; a setter need only
  // check the one that applies.
  QRadioButton *radioButton_AutoOn = nullptr;
  QRadioButton *radioButton_AutoOff = nullptr;
  QLabel *label_10 = nullptr;
  QComboBox *comboBox_SequenceTime = nullptr;
  QLabel *label_11 = nullptr;

  void setupUi(QWidget *page);
  void retranslateUi(QWidget *page);
};
