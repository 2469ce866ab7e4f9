/*
 * Builds the Storage page from two groups: one for saved images with a path and an image type, one
 * for backups with a path and a time limit. Both path rows end in the same kind of small picker
 * button, made by a local helper. As in the other forms, the widgets are created first, then
 * captioned, then connected to the page's slots by name. The image type list is left empty here.
 */
#include "client/settings/dialogs/Ui_WidgetSystemSetupStorage.h"

#include "client/settings/dialogs/FormBuilder.h"
#include "client/settings/dialogs/KeptValueSpinBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using formbuilder::Make;
using formbuilder::Row;

namespace {

// Shared by both path rows so that their buttons look alike. The caption is not set here but in
// retranslateUi.
QPushButton *PickerButton(const char *name, QWidget *parent) {
  auto *b = Make<QPushButton>(name, parent);
  b->setFlat(true);
  b->setFixedSize(30, 23);
  return b;
}

}  // namespace

void Ui_WidgetSystemSetupStorage::setupUi(QWidget *page) {
  // Sets a name only if the page has none, so a caller's own name survives.
  if (page->objectName().isEmpty()) {
    page->setObjectName(QStringLiteral("WidgetSystemSetupStorage"));
  }
  QFont f = page->font();
  f.setFamily(QStringLiteral("Verdana"));
  page->setFont(f);
  verticalLayout = Make<QVBoxLayout>("verticalLayout", page);

  groupBox = Make<QGroupBox>("groupBox", page);
  auto *imageColumn = Make<QVBoxLayout>("verticalLayout_2", groupBox);
  label = Make<QLabel>("label", groupBox);
  lineEdit_SaveImagePath = Make<QLineEdit>("lineEdit_SaveImagePath", groupBox);
  pushButton_SaveImagePath = PickerButton("pushButton_SaveImagePath", groupBox);
  // No stretch in this row, unlike the next one: the line edit itself expands and gives the path
  // the spare width.
  Row(imageColumn, "horizontalLayout", label, lineEdit_SaveImagePath, pushButton_SaveImagePath);
  label_2 = Make<QLabel>("label_2", groupBox);
  comboBox_SaveImageType = Make<QComboBox>("comboBox_SaveImageType", groupBox);
  // The stretch at the end keeps the label and the combo box together at the start of the row.
  Row(imageColumn, "horizontalLayout_2", label_2, comboBox_SaveImageType)->addStretch();
  verticalLayout->addWidget(groupBox);

  groupBox_2 = Make<QGroupBox>("groupBox_2", page);
  auto *aviColumn = Make<QVBoxLayout>("verticalLayout_3", groupBox_2);
  label_4 = Make<QLabel>("label_4", groupBox_2);
  lineEdit_SaveAVIPath = Make<QLineEdit>("lineEdit_SaveAVIPath", groupBox_2);
  pushButton_SaveAVIPath = PickerButton("pushButton_SaveAVIPath", groupBox_2);
  Row(aviColumn, "horizontalLayout_3", label_4, lineEdit_SaveAVIPath, pushButton_SaveAVIPath);
  label_3 = Make<QLabel>("label_3", groupBox_2);
  // The member is a plain QSpinBox pointer, but the object behind it is a KeptValueSpinBox, which
  // is why its header is included here.
  spinBox_SaveAVITimeLimit = Make<KeptValueSpinBox>("spinBox_SaveAVITimeLimit", groupBox_2);
  // The limit is in minutes, as the caption of label_5 behind the box tells the user: 1 to 10.
  spinBox_SaveAVITimeLimit->setRange(1, 10);
  label_5 = Make<QLabel>("label_5", groupBox_2);
  Row(aviColumn, "horizontalLayout_4", label_3, spinBox_SaveAVITimeLimit, label_5)->addStretch();
  verticalLayout->addWidget(groupBox_2);
  // Keeps both groups at the top when the page is taller than they need.
  verticalLayout->addStretch();

  retranslateUi(page);
  // Must follow the creation of the widgets, since it looks up the page's children by object name.
  QMetaObject::connectSlotsByName(page);
}

void Ui_WidgetSystemSetupStorage::retranslateUi(QWidget *page) {
  page->setWindowTitle(QCoreApplication::translate("WidgetSystemSetupStorage", "Form"));
  groupBox->setTitle(QCoreApplication::translate("WidgetSystemSetupStorage", "Image"));
  label->setText(QCoreApplication::translate("WidgetSystemSetupStorage", "Save Path :"));
  pushButton_SaveImagePath->setText(QCoreApplication::translate("WidgetSystemSetupStorage", "..."));
  label_2->setText(QCoreApplication::translate("WidgetSystemSetupStorage", "Image Type :"));
  groupBox_2->setTitle(QCoreApplication::translate("WidgetSystemSetupStorage", "Backup"));
  label_4->setText(QCoreApplication::translate("WidgetSystemSetupStorage", "Save Path :"));
  pushButton_SaveAVIPath->setText(QCoreApplication::translate("WidgetSystemSetupStorage", "..."));
  label_3->setText(QCoreApplication::translate("WidgetSystemSetupStorage", "AVI Time Limit :"));
  label_5->setText(QCoreApplication::translate("WidgetSystemSetupStorage", "(Minute)"));
}
