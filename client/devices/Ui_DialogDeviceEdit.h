/*
 * Holds the pointers of the device editor's form, so that dialog code can reach a widget directly
 * instead of searching for it by name. The pointers start as nullptr, including the 16 entries of
 * checkBox_Ch, which the empty braces set to null. The class has no destructor and deletes
 * nothing: destroying the form object leaves the widgets alone, and copying it copies the
 * pointers, not the widgets. In the channel array the index is one below the number in the object
 * name, so checkBox_Ch[0] stands for checkBox_Ch01 and checkBox_Ch[15] for checkBox_Ch16.
 */
#pragma once

#include <array>

// Forward declarations are enough because the class holds nothing but pointers to these types.
// Code that calls a method on a member has to include that widget's own Qt header.
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QSpinBox;
class QVBoxLayout;

// The device editor's form: one member per widget and layout, named by object name.
class Ui_DialogDeviceEdit {
public:
  QVBoxLayout *verticalLayout = nullptr;
  QHBoxLayout *horizontalLayout = nullptr;
  QLabel *label = nullptr;
  QComboBox *comboBox_GroupName = nullptr;
  QPushButton *pushButton_AddGroup = nullptr;
  QHBoxLayout *horizontalLayout_10 = nullptr;
  QGroupBox *groupBox = nullptr;
  QVBoxLayout *verticalLayout_2 = nullptr;
  QHBoxLayout *horizontalLayout_3 = nullptr;
  QLabel *label_3 = nullptr;
  QComboBox *comboBox_DeviceType = nullptr;
  QHBoxLayout *horizontalLayout_2 = nullptr;
  QLabel *label_2 = nullptr;
  QLineEdit *lineEdit_DeviceName = nullptr;
  QHBoxLayout *horizontalLayout_4 = nullptr;
  QLabel *label_4 = nullptr;
  QLineEdit *lineEdit_Address = nullptr;
  QHBoxLayout *horizontalLayout_PortLive = nullptr;
  QLabel *label_Port1 = nullptr;
  QSpinBox *spinBox_Port1 = nullptr;
  QHBoxLayout *horizontalLayout_PortEvent = nullptr;
  QLabel *label_Port2 = nullptr;
  QSpinBox *spinBox_Port2 = nullptr;
  QHBoxLayout *horizontalLayout_20 = nullptr;
  QGroupBox *groupBox_3 = nullptr;
  QVBoxLayout *verticalLayout_5 = nullptr;
  QHBoxLayout *horizontalLayout_12 = nullptr;
  QLabel *label_8 = nullptr;
  // Qt makes radio buttons exclusive among siblings of one parent, so these three must not share a
  // parent with the EventView pair, or picking one there would clear the choice here.
  QRadioButton *radioButton_DualStream_Main = nullptr;
  QRadioButton *radioButton_DualStream_Network = nullptr;
  QRadioButton *radioButton_DualStream_Auto = nullptr;
  QHBoxLayout *horizontalLayout_14 = nullptr;
  QVBoxLayout *verticalLayout_4 = nullptr;
  QLabel *label_11 = nullptr;
  QVBoxLayout *verticalLayout_EnableChannel = nullptr;
  QHBoxLayout *horizontalLayout_5 = nullptr;
  QCheckBox *checkBox_CheckAll = nullptr;
  QHBoxLayout *horizontalLayout_ChannelLine1 = nullptr;
  QHBoxLayout *horizontalLayout_6 = nullptr;
  QHBoxLayout *horizontalLayout_13 = nullptr;
  QHBoxLayout *horizontalLayout_ChannelLine2 = nullptr;
  // checkBox_Ch01 .. checkBox_Ch16
  std::array<QCheckBox *, 16> checkBox_Ch{};
  QHBoxLayout *horizontalLayout_11 = nullptr;
  QGroupBox *groupBox_2 = nullptr;
  QVBoxLayout *verticalLayout_3 = nullptr;
  QHBoxLayout *horizontalLayout_9 = nullptr;
  QLabel *label_7 = nullptr;
  QLineEdit *lineEdit_User = nullptr;
  QHBoxLayout *horizontalLayout_8 = nullptr;
  QLabel *label_6 = nullptr;
  QLineEdit *lineEdit_Password = nullptr;
  QHBoxLayout *horizontalLayout_16 = nullptr;
  QGroupBox *groupBox_4 = nullptr;
  QVBoxLayout *verticalLayout_7 = nullptr;
  QHBoxLayout *horizontalLayout_17 = nullptr;
  QLabel *label_9 = nullptr;
  QRadioButton *radioButton_EventView_On = nullptr;
  QRadioButton *radioButton_EventView_Off = nullptr;
  // A spacer is a layout item and not a QObject, so findChild cannot find it.
  QSpacerItem *verticalSpacer = nullptr;
  QHBoxLayout *horizontalLayout_7 = nullptr;
  QPushButton *pushButton_OK = nullptr;
  QPushButton *pushButton_Cancel = nullptr;

  void setupUi(QDialog *dialog);
  void retranslateUi(QDialog *dialog);
};
