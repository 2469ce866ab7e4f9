/*
 * Builds the find dialog: a text row, a box of search options and a centred pair of buttons.
 * setupUi creates each object, names it through Named and stores it in a member in one step, then
 * lets retranslateUi fill in the texts and connects slots by name last, when the names exist.
 * Neither method puts entries into the device type combo box.
 */
#include "client/devices/Ui_DialogDeviceSearch.h"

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
#include <QSpacerItem>
#include <QVBoxLayout>

using FormNames::Named;

void Ui_DialogDeviceSearch::setupUi(QDialog *dialog) {
  if (dialog->objectName().isEmpty()) {
    dialog->setObjectName(QStringLiteral("DialogDeviceSearch"));
  }
  dialog->resize(422, 226);
  // This is the outer layout, which owns the dialog's area. The plain verticalLayout below is
  // nested in it and holds the text row and the option box.
  verticalLayout_2 = Named(new QVBoxLayout(dialog), "verticalLayout_2");
  verticalLayout_2->setSpacing(9);
  verticalLayout = Named(new QVBoxLayout(), "verticalLayout");
  verticalLayout->setSpacing(25);
  // A value of -1 leaves that margin at its default; only the bottom margin is set, to 0.
  verticalLayout->setContentsMargins(-1, -1, -1, 0);
  horizontalLayout = Named(new QHBoxLayout(), "horizontalLayout");
  label = Named(new QLabel(dialog), "label");
  // Equal minimum and maximum widths fix the width at 100 and leave the height to the layout.
  label->setMinimumWidth(100);
  label->setMaximumWidth(100);
  horizontalLayout->addWidget(label);
  lineEdit_SearchText = Named(new QLineEdit(dialog), "lineEdit_SearchText");
  horizontalLayout->addWidget(lineEdit_SearchText);
  verticalLayout->addLayout(horizontalLayout);

  groupBox_SearchOption = Named(new QGroupBox(dialog), "groupBox_SearchOption");
  verticalLayout_3 = Named(new QVBoxLayout(groupBox_SearchOption), "verticalLayout_3");
  // Check boxes are not exclusive, so several search targets can be ticked together.
  checkBox_deviceName = Named(new QCheckBox(groupBox_SearchOption), "checkBox_deviceName");
  verticalLayout_3->addWidget(checkBox_deviceName);
  checkBox_DeviceAddress = Named(new QCheckBox(groupBox_SearchOption), "checkBox_DeviceAddress");
  verticalLayout_3->addWidget(checkBox_DeviceAddress);
  checkBox_devicetype = Named(new QCheckBox(groupBox_SearchOption), "checkBox_devicetype");
  verticalLayout_3->addWidget(checkBox_devicetype);
  comboBox_DeviceType = Named(new QComboBox(groupBox_SearchOption), "comboBox_DeviceType");
  verticalLayout_3->addWidget(comboBox_DeviceType);
  verticalLayout->addWidget(groupBox_SearchOption);
  verticalLayout_2->addLayout(verticalLayout);

  horizontalLayout_4 = Named(new QHBoxLayout(), "horizontalLayout_4");
  // Equal expanding gaps at both ends keep the two buttons centred. A spacer is no QObject and
  // cannot carry an object name, so it does not go through Named.
  horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout_4->addItem(horizontalSpacer);
  pushButton_FindNext = Named(new QPushButton(dialog), "pushButton_FindNext");
  pushButton_FindNext->setFixedSize(100, 25);
  horizontalLayout_4->addWidget(pushButton_FindNext);
  pushButton_Cancel = Named(new QPushButton(dialog), "pushButton_Cancel");
  pushButton_Cancel->setFixedSize(100, 25);
  horizontalLayout_4->addWidget(pushButton_Cancel);
  horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout_4->addItem(horizontalSpacer_2);
  verticalLayout_2->addLayout(horizontalLayout_4);

  // Has to follow the creation of all widgets, because it dereferences the members.
  retranslateUi(dialog);
  QMetaObject::connectSlotsByName(dialog);
}

// The source strings, Korean and English alike, are the lookup keys for the translation and also
// what the user sees when none is found. Changing one here therefore detaches its existing
// translations.
void Ui_DialogDeviceSearch::retranslateUi(QDialog *dialog) {
  dialog->setWindowTitle(QCoreApplication::translate("DialogDeviceSearch", "Search"));
  label->setText(QCoreApplication::translate("DialogDeviceSearch", "찾을 내용 :"));
  groupBox_SearchOption->setTitle(QCoreApplication::translate("DialogDeviceSearch", "찾을 대상"));
  checkBox_deviceName->setText(QCoreApplication::translate("DialogDeviceSearch", "Device name"));
  checkBox_DeviceAddress->setText(QCoreApplication::translate("DialogDeviceSearch", "Address(IP/Url)"));
  checkBox_devicetype->setText(QCoreApplication::translate("DialogDeviceSearch", "Device Type"));
  pushButton_FindNext->setText(QCoreApplication::translate("DialogDeviceSearch", "다음 검색"));
  pushButton_Cancel->setText(QCoreApplication::translate("DialogDeviceSearch", "취소"));
}
