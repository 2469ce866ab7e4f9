/*
 * Builds the device form by hand: group, device data, streams and channels, account and event
 * view, with the buttons at the bottom. setupUi makes the widgets, nests their layouts, sets the
 * tab order, fills in the captions through retranslateUi and finally binds slots by object name.
 * The dialog owns what is built through Qt's parent links, while the members are plain pointers to
 * it. Values, selections and ticks are left to the code that uses the form.
 */
#include "client/devices/Ui_DialogDeviceEdit.h"

#include "client/devices/FormNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

using FormNames::Named;

namespace {

// Equal minimum and maximum widths pin each label to 130 pixels, so the fields start at the same
// column in every row of a group box. Text is right-aligned against the field; vertical matters
// where the label stands beside something taller than one line.
QLabel *RowLabel(QWidget *parent, const char *name, Qt::Alignment vertical = Qt::AlignVCenter) {
  auto *label = Named(new QLabel(parent), name);
  label->setMinimumWidth(130);
  label->setMaximumWidth(130);
  label->setAlignment(Qt::AlignRight | vertical);
  return label;
}

// A row of the form: its label and one field.
QHBoxLayout *Row(const char *name, QLabel *label, QWidget *field) {
  // The layout starts without a parent. The caller must add it to another layout, which then takes
  // ownership; label and field already belong to the widget they were made with.
  auto *row = Named(new QHBoxLayout(), name);
  row->addWidget(label);
  row->addWidget(field);
  return row;
}

// The range has to be set because a QSpinBox stops at 99 by default and would clamp a port such as
// 8080.
QSpinBox *PortBox(QWidget *parent, const char *name) {
  auto *box = Named(new QSpinBox(parent), name);
  // A stored port of 0 (no port) is shown as it is; OK asks for a port typed as 0.
  box->setRange(0, 65535);
  return box;
}

}  // namespace

void Ui_DialogDeviceEdit::setupUi(QDialog *dialog) {
  // A name the caller has already given the dialog is kept.
  if (dialog->objectName().isEmpty()) {
    dialog->setObjectName(QStringLiteral("DialogDeviceEdit"));
  }
  dialog->resize(496, 610);
  // Constructing the layout with the dialog installs it as the dialog's top-level layout. The rows
  // and sections below join it from top to bottom in the order they are added.
  verticalLayout = Named(new QVBoxLayout(dialog), "verticalLayout");

  label = RowLabel(dialog, "label");
  comboBox_GroupName = Named(new QComboBox(dialog), "comboBox_GroupName");
  horizontalLayout = Row("horizontalLayout", label, comboBox_GroupName);
  pushButton_AddGroup = Named(new QPushButton(dialog), "pushButton_AddGroup");
  pushButton_AddGroup->setFixedSize(30, 20);
  // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a field could
  // press this one. Switching it off leaves Enter to OK and Cancel.
  pushButton_AddGroup->setAutoDefault(false);
  horizontalLayout->addWidget(pushButton_AddGroup);
  verticalLayout->addLayout(horizontalLayout);

  horizontalLayout_10 = Named(new QHBoxLayout(), "horizontalLayout_10");
  groupBox = Named(new QGroupBox(dialog), "groupBox");
  verticalLayout_2 = Named(new QVBoxLayout(groupBox), "verticalLayout_2");
  label_3 = RowLabel(groupBox, "label_3");
  comboBox_DeviceType = Named(new QComboBox(groupBox), "comboBox_DeviceType");
  horizontalLayout_3 = Row("horizontalLayout_3", label_3, comboBox_DeviceType);
  verticalLayout_2->addLayout(horizontalLayout_3);
  label_2 = RowLabel(groupBox, "label_2");
  lineEdit_DeviceName = Named(new QLineEdit(groupBox), "lineEdit_DeviceName");
  // The limit also cuts text set from code, not just typing: a name of 70 characters would show
  // its first 60.
  lineEdit_DeviceName->setMaxLength(60);
  horizontalLayout_2 = Row("horizontalLayout_2", label_2, lineEdit_DeviceName);
  verticalLayout_2->addLayout(horizontalLayout_2);
  label_4 = RowLabel(groupBox, "label_4");
  lineEdit_Address = Named(new QLineEdit(groupBox), "lineEdit_Address");
  lineEdit_Address->setMaxLength(60);
  horizontalLayout_4 = Row("horizontalLayout_4", label_4, lineEdit_Address);
  verticalLayout_2->addLayout(horizontalLayout_4);
  label_Port1 = RowLabel(groupBox, "label_Port1");
  spinBox_Port1 = PortBox(groupBox, "spinBox_Port1");
  horizontalLayout_PortLive = Row("horizontalLayout_PortLive", label_Port1, spinBox_Port1);
  verticalLayout_2->addLayout(horizontalLayout_PortLive);
  // The second port is captioned Web Port in retranslateUi, although its layout is named
  // horizontalLayout_PortEvent. The object names are not a guide to the caption.
  label_Port2 = RowLabel(groupBox, "label_Port2");
  spinBox_Port2 = PortBox(groupBox, "spinBox_Port2");
  horizontalLayout_PortEvent = Row("horizontalLayout_PortEvent", label_Port2, spinBox_Port2);
  verticalLayout_2->addLayout(horizontalLayout_PortEvent);
  horizontalLayout_10->addWidget(groupBox);
  verticalLayout->addLayout(horizontalLayout_10);

  horizontalLayout_20 = Named(new QHBoxLayout(), "horizontalLayout_20");
  groupBox_3 = Named(new QGroupBox(dialog), "groupBox_3");
  verticalLayout_5 = Named(new QVBoxLayout(groupBox_3), "verticalLayout_5");
  horizontalLayout_12 = Named(new QHBoxLayout(), "horizontalLayout_12");
  label_8 = RowLabel(groupBox_3, "label_8");
  horizontalLayout_12->addWidget(label_8);
  // Radio buttons with the same parent exclude each other, so these three form one choice through
  // groupBox_3. None is checked here; the code that fills the form has to pick one.
  radioButton_DualStream_Main = Named(new QRadioButton(groupBox_3), "radioButton_DualStream_Main");
  radioButton_DualStream_Network = Named(new QRadioButton(groupBox_3), "radioButton_DualStream_Network");
  radioButton_DualStream_Auto = Named(new QRadioButton(groupBox_3), "radioButton_DualStream_Auto");
  horizontalLayout_12->addWidget(radioButton_DualStream_Main);
  horizontalLayout_12->addWidget(radioButton_DualStream_Network);
  horizontalLayout_12->addWidget(radioButton_DualStream_Auto);
  verticalLayout_5->addLayout(horizontalLayout_12);
  horizontalLayout_14 = Named(new QHBoxLayout(), "horizontalLayout_14");
  verticalLayout_4 = Named(new QVBoxLayout(), "verticalLayout_4");
  // Aligned to the top so that the caption stays level with Check All instead of being centred
  // beside the whole block of channel lines.
  label_11 = RowLabel(groupBox_3, "label_11", Qt::AlignTop);
  verticalLayout_4->addWidget(label_11);
  horizontalLayout_14->addLayout(verticalLayout_4);
  verticalLayout_EnableChannel = Named(new QVBoxLayout(), "verticalLayout_EnableChannel");
  verticalLayout_EnableChannel->setSpacing(3);
  horizontalLayout_5 = Named(new QHBoxLayout(), "horizontalLayout_5");
  checkBox_CheckAll = Named(new QCheckBox(groupBox_3), "checkBox_CheckAll");
  horizontalLayout_5->addWidget(checkBox_CheckAll);
  verticalLayout_EnableChannel->addLayout(horizontalLayout_5);
  horizontalLayout_ChannelLine1 = Named(new QHBoxLayout(), "horizontalLayout_ChannelLine1");
  horizontalLayout_6 = Named(new QHBoxLayout(), "horizontalLayout_6");
  horizontalLayout_13 = Named(new QHBoxLayout(), "horizontalLayout_13");
  horizontalLayout_ChannelLine2 = Named(new QHBoxLayout(), "horizontalLayout_ChannelLine2");
  // This order is the order on screen, which the names do not show: horizontalLayout_ChannelLine2
  // is the fourth line, not the second. Four lines of four boxes hold at most 16 channels; more
  // boxes would index past the end of lines.
  const std::array<QHBoxLayout *, 4> lines{horizontalLayout_ChannelLine1, horizontalLayout_6, horizontalLayout_13,
                                           horizontalLayout_ChannelLine2};
  for (int i = 0; i < int(checkBox_Ch.size()); ++i) {
    checkBox_Ch[i] = Named(new QCheckBox(groupBox_3), QStringLiteral("checkBox_Ch%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    // Each line is a layout of its own, so equal box sizes are what keep the channel columns
    // aligned.
    checkBox_Ch[i]->setFixedSize(60, 16);
    lines[i / 4]->addWidget(checkBox_Ch[i]);
  }
  for (QHBoxLayout *line : lines) {
    verticalLayout_EnableChannel->addLayout(line);
  }
  horizontalLayout_14->addLayout(verticalLayout_EnableChannel);
  verticalLayout_5->addLayout(horizontalLayout_14);
  horizontalLayout_20->addWidget(groupBox_3);
  verticalLayout->addLayout(horizontalLayout_20);

  horizontalLayout_11 = Named(new QHBoxLayout(), "horizontalLayout_11");
  groupBox_2 = Named(new QGroupBox(dialog), "groupBox_2");
  verticalLayout_3 = Named(new QVBoxLayout(groupBox_2), "verticalLayout_3");
  label_7 = RowLabel(groupBox_2, "label_7");
  lineEdit_User = Named(new QLineEdit(groupBox_2), "lineEdit_User");
  // User and password fields both hold at most 32 characters, and longer text set from code is cut
  // as well.
  lineEdit_User->setMaxLength(32);
  horizontalLayout_9 = Row("horizontalLayout_9", label_7, lineEdit_User);
  verticalLayout_3->addLayout(horizontalLayout_9);
  label_6 = RowLabel(groupBox_2, "label_6");
  lineEdit_Password = Named(new QLineEdit(groupBox_2), "lineEdit_Password");
  lineEdit_Password->setMaxLength(32);
  lineEdit_Password->setEchoMode(QLineEdit::Password);
  horizontalLayout_8 = Row("horizontalLayout_8", label_6, lineEdit_Password);
  verticalLayout_3->addLayout(horizontalLayout_8);
  horizontalLayout_11->addWidget(groupBox_2);
  verticalLayout->addLayout(horizontalLayout_11);

  horizontalLayout_16 = Named(new QHBoxLayout(), "horizontalLayout_16");
  groupBox_4 = Named(new QGroupBox(dialog), "groupBox_4");
  verticalLayout_7 = Named(new QVBoxLayout(groupBox_4), "verticalLayout_7");
  horizontalLayout_17 = Named(new QHBoxLayout(), "horizontalLayout_17");
  label_9 = RowLabel(groupBox_4, "label_9");
  horizontalLayout_17->addWidget(label_9);
  // The event view pair has groupBox_4 as parent, which keeps it independent of the stream choice
  // above. Moving both sets under one parent would let only one button of all five be checked.
  radioButton_EventView_On = Named(new QRadioButton(groupBox_4), "radioButton_EventView_On");
  radioButton_EventView_Off = Named(new QRadioButton(groupBox_4), "radioButton_EventView_Off");
  horizontalLayout_17->addWidget(radioButton_EventView_On);
  horizontalLayout_17->addWidget(radioButton_EventView_Off);
  verticalLayout_7->addLayout(horizontalLayout_17);
  horizontalLayout_16->addWidget(groupBox_4);
  verticalLayout->addLayout(horizontalLayout_16);

  // Takes up the spare height when the dialog grows, so the buttons stay at the bottom edge.
  // Spacers are not QObjects and have no object name; the layout owns them once added.
  verticalSpacer = new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout->addItem(verticalSpacer);
  horizontalLayout_7 = Named(new QHBoxLayout(), "horizontalLayout_7");
  // Together with the equal spacer behind the buttons, this keeps them centred at any dialog
  // width.
  horizontalLayout_7->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  pushButton_OK = Named(new QPushButton(dialog), "pushButton_OK");
  pushButton_Cancel = Named(new QPushButton(dialog), "pushButton_Cancel");
  // The width is fixed at 100 pixels, while 23 is only the least height, so a larger font can
  // still make the buttons taller.
  for (QPushButton *b : {pushButton_OK, pushButton_Cancel}) {
    b->setMinimumSize(100, 23);
    b->setMaximumWidth(100);
    horizontalLayout_7->addWidget(b);
  }
  horizontalLayout_7->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  verticalLayout->addLayout(horizontalLayout_7);

  // Each call moves its second widget directly behind its first, so the calls form a chain and
  // must run in this order. A new field needs its own link between its two neighbours. Widgets not
  // named here keep their order of creation among themselves.
  QWidget::setTabOrder(comboBox_GroupName, pushButton_AddGroup);
  QWidget::setTabOrder(pushButton_AddGroup, comboBox_DeviceType);
  QWidget::setTabOrder(comboBox_DeviceType, lineEdit_DeviceName);
  QWidget::setTabOrder(lineEdit_DeviceName, lineEdit_Address);
  QWidget::setTabOrder(lineEdit_Address, spinBox_Port1);
  QWidget::setTabOrder(spinBox_Port1, spinBox_Port2);
  QWidget::setTabOrder(spinBox_Port2, radioButton_DualStream_Main);
  QWidget::setTabOrder(radioButton_DualStream_Main, lineEdit_User);
  QWidget::setTabOrder(lineEdit_User, lineEdit_Password);
  QWidget::setTabOrder(lineEdit_Password, pushButton_OK);
  QWidget::setTabOrder(pushButton_OK, pushButton_Cancel);

  // Must wait until every widget exists, because it writes through all the caption members without
  // checking them.
  retranslateUi(dialog);
  // Connects slots of the dialog named on_<object name>_<signal> to the children with those names.
  // It has to follow the creation of the widgets, and renaming an object without its slot drops
  // the connection, with no compile error.
  QMetaObject::connectSlotsByName(dialog);
}

// Sets captions only, so it can run again after a language change without touching what the
// operator has entered. It also resets the window title, so a caller with a title of its own must
// set it again afterwards. The context "DialogDeviceEdit" and the English text together form the
// lookup key; if no translation matches, the English text is shown.
void Ui_DialogDeviceEdit::retranslateUi(QDialog *dialog) {
  dialog->setWindowTitle(QCoreApplication::translate("DialogDeviceEdit", "Device Information"));
  label->setText(QCoreApplication::translate("DialogDeviceEdit", "Group name :"));
  pushButton_AddGroup->setText(QCoreApplication::translate("DialogDeviceEdit", "+"));
  groupBox->setTitle(QCoreApplication::translate("DialogDeviceEdit", "Device Information"));
  label_3->setText(QCoreApplication::translate("DialogDeviceEdit", "Device Type :"));
  label_2->setText(QCoreApplication::translate("DialogDeviceEdit", "Device name :"));
  label_4->setText(QCoreApplication::translate("DialogDeviceEdit", "Address(IP/Url) :"));
  label_Port1->setText(QCoreApplication::translate("DialogDeviceEdit", "Live Port :"));
  label_Port2->setText(QCoreApplication::translate("DialogDeviceEdit", "Web Port :"));
  groupBox_3->setTitle(QCoreApplication::translate("DialogDeviceEdit", "Stream Information"));
  label_8->setText(QCoreApplication::translate("DialogDeviceEdit", "DualStream :"));
  radioButton_DualStream_Main->setText(QCoreApplication::translate("DialogDeviceEdit", "Main"));
  radioButton_DualStream_Network->setText(QCoreApplication::translate("DialogDeviceEdit", "Network"));
  radioButton_DualStream_Auto->setText(QCoreApplication::translate("DialogDeviceEdit", "Auto"));
  label_11->setText(QCoreApplication::translate("DialogDeviceEdit", "Enable Channels :"));
  checkBox_CheckAll->setText(QCoreApplication::translate("DialogDeviceEdit", "Check All"));
  // Needs an entry for every element of checkBox_Ch, since the loop runs to the size of that
  // array. Captions are not padded, unlike the object names: checkBox_Ch01 shows "1".
  static const char *const kChannels[] = {"1", "2", "3", "4", "5", "6", "7", "8",
                                          "9", "10", "11", "12", "13", "14", "15", "16"};
  for (int i = 0; i < int(checkBox_Ch.size()); ++i) {
    checkBox_Ch[i]->setText(QCoreApplication::translate("DialogDeviceEdit", kChannels[i]));
  }
  groupBox_2->setTitle(QCoreApplication::translate("DialogDeviceEdit", "Device account"));
  label_7->setText(QCoreApplication::translate("DialogDeviceEdit", "ID :"));
  label_6->setText(QCoreApplication::translate("DialogDeviceEdit", "Password :"));
  groupBox_4->setTitle(QCoreApplication::translate("DialogDeviceEdit", "Other"));
  label_9->setText(QCoreApplication::translate("DialogDeviceEdit", "Event view :"));
  radioButton_EventView_On->setText(QCoreApplication::translate("DialogDeviceEdit", "On"));
  radioButton_EventView_Off->setText(QCoreApplication::translate("DialogDeviceEdit", "Off"));
  pushButton_OK->setText(QCoreApplication::translate("DialogDeviceEdit", "OK"));
  pushButton_Cancel->setText(QCoreApplication::translate("DialogDeviceEdit", "Cancel"));
}
