/*
 * Builds the small group editor: a right-aligned label with the name field, and a centred OK and
 * Cancel pair below. setupUi creates and names the objects, then has retranslateUi set the texts
 * and connects slots by name last. The spacers are owned by their layouts, the widgets by the
 * dialog.
 */
#include "client/devices/Ui_DialogGroupEdit.h"

#include "client/devices/FormNames.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

using FormNames::Named;

void Ui_DialogGroupEdit::setupUi(QDialog *dialog) {
  if (dialog->objectName().isEmpty()) {
    dialog->setObjectName(QStringLiteral("DialogGroupEdit"));
  }
  dialog->resize(351, 78);
  verticalLayout = Named(new QVBoxLayout(dialog), "verticalLayout");
  // The side margins are 0 here because the two rows bring their own 9 pixels; -1 keeps the
  // default at the bottom.
  verticalLayout->setContentsMargins(0, 10, 0, -1);
  horizontalLayout = Named(new QHBoxLayout(), "horizontalLayout");
  horizontalLayout->setContentsMargins(9, -1, 9, -1);
  label = Named(new QLabel(dialog), "label");
  label->setMinimumSize(120, 0);
  // QWIDGETSIZE_MAX means no upper limit, so the width is fixed at 120 while the height can grow.
  label->setMaximumSize(120, QWIDGETSIZE_MAX);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  horizontalLayout->addWidget(label);
  lineEdit_GroupName = Named(new QLineEdit(dialog), "lineEdit_GroupName");
  // The limit counts UTF-16 units, not UTF-8 bytes. Longer input is cut by the field itself.
  lineEdit_GroupName->setMaxLength(60);
  horizontalLayout->addWidget(lineEdit_GroupName);
  verticalLayout->addLayout(horizontalLayout);
  // Takes up extra height, so the button row stays at the bottom when the dialog grows.
  verticalSpacer = new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout->addItem(verticalSpacer);

  horizontalLayout_7 = Named(new QHBoxLayout(), "horizontalLayout_7");
  horizontalLayout_7->setContentsMargins(9, 0, 9, -1);
  horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout_7->addItem(horizontalSpacer);
  pushButton_OK = Named(new QPushButton(dialog), "pushButton_OK");
  // Unlike setFixedSize, this pair of calls fixes the width at 100 but lets the button grow taller
  // than 23.
  pushButton_OK->setMinimumSize(100, 23);
  pushButton_OK->setMaximumSize(100, QWIDGETSIZE_MAX);
  horizontalLayout_7->addWidget(pushButton_OK);
  pushButton_Cancel = Named(new QPushButton(dialog), "pushButton_Cancel");
  pushButton_Cancel->setMinimumSize(100, 23);
  pushButton_Cancel->setMaximumSize(100, QWIDGETSIZE_MAX);
  horizontalLayout_7->addWidget(pushButton_Cancel);
  horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout_7->addItem(horizontalSpacer_2);
  verticalLayout->addLayout(horizontalLayout_7);

  retranslateUi(dialog);
  QMetaObject::connectSlotsByName(dialog);
}

void Ui_DialogGroupEdit::retranslateUi(QDialog *dialog) {
  dialog->setWindowTitle(QCoreApplication::translate("DialogGroupEdit", "Group Information"));
  label->setText(QCoreApplication::translate("DialogGroupEdit", "Group name :"));
  pushButton_OK->setText(QCoreApplication::translate("DialogGroupEdit", "OK"));
  pushButton_Cancel->setText(QCoreApplication::translate("DialogGroupEdit", "Cancel"));
}
