/*
 * Builds the Account page: a user table in a titled group, with a row of buttons under it. setupUi
 * creates the widgets, then sets their texts, then connects the page's slots by object name, so
 * renaming a widget silently breaks its slot. The table gets no columns or rows here;
 * WidgetSystemSetupAccount fills it.
 */
#include "client/settings/dialogs/Ui_WidgetSystemSetupAccount.h"

#include "client/settings/dialogs/FormBuilder.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using formbuilder::Make;
using formbuilder::Row;

void Ui_WidgetSystemSetupAccount::setupUi(QWidget *page) {
  if (page->objectName().isEmpty()) {
    page->setObjectName(QStringLiteral("WidgetSystemSetupAccount"));
  }
  // Works on a copy of the page's font, so just the family changes and the size and weight stay.
  QFont f = page->font();
  f.setFamily(QStringLiteral("Verdana"));
  page->setFont(f);
  verticalLayout = Make<QVBoxLayout>("verticalLayout", page);
  groupBox = Make<QGroupBox>("groupBox", page);
  auto *column = Make<QVBoxLayout>("verticalLayout_2", groupBox);
  tableWidget_User = Make<QTableWidget>("tableWidget_User", groupBox);
  tableWidget_User->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tableWidget_User->setAlternatingRowColors(true);
  // One whole row at a time, since the page edits or deletes the account of the current row.
  tableWidget_User->setSelectionMode(QAbstractItemView::SingleSelection);
  tableWidget_User->setSelectionBehavior(QAbstractItemView::SelectRows);
  tableWidget_User->horizontalHeader()->setObjectName(QStringLiteral("tableWidget_UserHHeader"));
  tableWidget_User->verticalHeader()->hide();
  column->addWidget(tableWidget_User);
  pushButton_Add = Make<QPushButton>("pushButton_Add", groupBox);
  pushButton_Edit = Make<QPushButton>("pushButton_Edit", groupBox);
  pushButton_Delete = Make<QPushButton>("pushButton_Delete", groupBox);
  for (QPushButton *b : {pushButton_Add, pushButton_Edit, pushButton_Delete}) {
    b->setFixedSize(90, 25);
  }
  // The stretch goes in front of the buttons and pushes them to the far end of the row.
  Row(column, "horizontalLayout", pushButton_Add, pushButton_Edit, pushButton_Delete)->insertStretch(0);
  verticalLayout->addWidget(groupBox);

  retranslateUi(page);
  QMetaObject::connectSlotsByName(page);
}

// Runs at the end of setupUi and again on each language change, so it may set texts but must not
// create widgets.
void Ui_WidgetSystemSetupAccount::retranslateUi(QWidget *page) {
  page->setWindowTitle(QCoreApplication::translate("WidgetSystemSetupAccount", "Form"));
  groupBox->setTitle(QCoreApplication::translate("WidgetSystemSetupAccount", "Account"));
  pushButton_Add->setText(QCoreApplication::translate("WidgetSystemSetupAccount", "Add"));
  pushButton_Edit->setText(QCoreApplication::translate("WidgetSystemSetupAccount", "Edit"));
  pushButton_Delete->setText(QCoreApplication::translate("WidgetSystemSetupAccount", "Delete"));
}
