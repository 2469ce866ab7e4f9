/*
 * Creates the widgets of the setup dialog, names them and connects the dialog's slots by those
 * names. The tab widget is left empty for the dialog to fill.
 */
#include "client/settings/dialogs/Ui_DialogSystemSetup.h"

#include "client/settings/dialogs/FormBuilder.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using formbuilder::Make;
using formbuilder::Row;

void Ui_DialogSystemSetup::setupUi(QDialog *dialog) {
  // A name the caller has already set is kept.
  if (dialog->objectName().isEmpty()) {
    dialog->setObjectName(QStringLiteral("DialogSystemSetup"));
  }
  dialog->resize(592, 458);
  verticalLayout = Make<QVBoxLayout>("verticalLayout", dialog);
  widget_TitleBar = Make<QWidget>("widget_TitleBar", dialog);
  labelWindowTitle = Make<QLabel>("labelWindowTitle", widget_TitleBar);
  // The layout needs no member: widget_TitleBar is its parent and owns it.
  Row(Make<QVBoxLayout>("verticalLayout_2", widget_TitleBar), "horizontalLayout_2", labelWindowTitle);
  verticalLayout->addWidget(widget_TitleBar);
  tabWidget_Setup = Make<QTabWidget>("tabWidget_Setup", dialog);
  tabWidget_Setup->setFocusPolicy(Qt::NoFocus);
  verticalLayout->addWidget(tabWidget_Setup);
  pushButton_OK = Make<QPushButton>("pushButton_OK", dialog);
  pushButton_Cancel = Make<QPushButton>("pushButton_Cancel", dialog);
  for (QPushButton *b : {pushButton_OK, pushButton_Cancel}) {
    b->setFlat(true);
    b->setFixedWidth(100);
  }
  // The stretch at index 0 takes the free width and pushes both buttons to the right.
  Row(verticalLayout, "horizontalLayout", pushButton_OK, pushButton_Cancel)->insertStretch(0);

  retranslateUi(dialog);
  // Comes last, as it can only connect children that already exist and have their object names.
  QMetaObject::connectSlotsByName(dialog);
}

void Ui_DialogSystemSetup::retranslateUi(QDialog *dialog) {
  dialog->setWindowTitle(QCoreApplication::translate("DialogSystemSetup", "System Setup"));
  labelWindowTitle->setText(QCoreApplication::translate("DialogSystemSetup", "System Setup"));
  pushButton_OK->setText(QCoreApplication::translate("DialogSystemSetup", "OK"));
  pushButton_Cancel->setText(QCoreApplication::translate("DialogSystemSetup", "Cancel"));
}
