/*
 * Shows the accounts in a table and turns the buttons into add, edit and delete signals. The table
 * mirrors m_users row by row, so the current row number picks the account to edit or delete. Add
 * and edit run the user editor through m_runEditor and emit the record when it is accepted; delete
 * asks first. m_users is replaced only by SetUserInfoList, which rebuilds the table.
 */
#include "client/settings/dialogs/WidgetSystemSetupAccount.h"

#include "client/logs/DialogMessageBox.h"
#include "client/settings/UserAccounts.h"
#include "client/settings/dialogs/DialogUserEdit.h"
#include "client/settings/dialogs/Ui_WidgetSystemSetupAccount.h"

#include <QEvent>
#include <QTableWidget>

using settings::USERINFO;

WidgetSystemSetupAccount::WidgetSystemSetupAccount(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui_WidgetSystemSetupAccount>()),
      m_runEditor([](DialogUserEdit &editor) { return editor.exec(); }) {
  m_ui->setupUi(this);
  // Connected by hand because the handler is not declared as a slot, so connecting by name would
  // not find it.
  connect(m_ui->tableWidget_User, &QTableWidget::cellDoubleClicked, this,
          &WidgetSystemSetupAccount::on_UserCellDoubleClicked);
  Rebuild();
}

// Defined here, where the form class is complete; the unique_ptr in the header sees just a forward
// declaration and could not delete it.
WidgetSystemSetupAccount::~WidgetSystemSetupAccount() = default;

QString WidgetSystemSetupAccount::RightsText(quint32 a) {
  using namespace settings;
  // Bits 5 to 10. An account with all six shows "All" whatever its other bits are: 0x7E0 and 0xFE0
  // both do, while 0x3E0 lacks bit 10 and gets a list of names.
  constexpr quint32 kAllButRecordData = 0x7E0;
  if ((a & kAllButRecordData) == kAllButRecordData) {
    return tr("All");
  }
  // QT_TR_NOOP only marks the names for the translation tools; the lookup happens in tr(r.name)
  // below, so the language current at the call counts.
  const struct {
    quint32 bit;
    const char *name;
  } rights[] = {
      {USER_PERMISSION_SETUP, QT_TR_NOOP("Setup")},
      {USER_PERMISSION_REMOTE_LIVE, QT_TR_NOOP("Remote Live")},
      {USER_PERMISSION_REMOTE_SEARCH, QT_TR_NOOP("Remote Search")},
      {USER_PERMISSION_REMOTE_SETUP, QT_TR_NOOP("Remote Setup")},
      {USER_PERMISSION_REMOTE_BACKUP, QT_TR_NOOP("Remote Backup")},
      {USER_PERMISSION_REMOTE_PTZ, QT_TR_NOOP("PTZ Control")},
  };
  QStringList names;
  for (const auto &r : rights) {
    if (a & r.bit) {
      names << tr(r.name);
    }
  }
  // Setup and PTZ control give "Setup/PTZ Control"; an account with none of the listed rights
  // gives an empty text.
  return names.join(QLatin1Char('/'));
}

void WidgetSystemSetupAccount::SetUserInfoList(const QList<USERINFO> &users) {
  m_users = users;
  Rebuild();
  // Selects the first account, so Edit and Delete have a row to work on at once; an empty list has
  // none.
  if (m_ui->tableWidget_User->rowCount() > 0) {
    m_ui->tableWidget_User->selectRow(0);
    m_ui->tableWidget_User->setCurrentCell(0, 0);
  }
}

void WidgetSystemSetupAccount::Rebuild() {
  QTableWidget *table = m_ui->tableWidget_User;
  // clear() removes the header texts too, so they are set again below. Rows are then added in the
  // order of m_users; sorting the table would break the link between row and account.
  table->clear();
  table->setRowCount(0);
  table->setColumnCount(2);
  table->setHorizontalHeaderLabels({tr("User ID"), tr("Permission")});
  table->setColumnWidth(0, 100);
  table->setColumnWidth(1, 430);
  for (const USERINFO &u : m_users) {
    const int row = table->rowCount();
    table->insertRow(row);
    // The table takes ownership of the items and deletes them when it is cleared.
    table->setItem(row, 0, new QTableWidgetItem(QString::fromUtf8(u.name())));
    table->setItem(row, 1, new QTableWidgetItem(RightsText(u.Authority)));
  }
}

int WidgetSystemSetupAccount::Message(const QString &text) {
  DialogMessageBox box(this);
  box.resize(250, 100);
  box.SetMessage(text);
  return box.exec();
}

void WidgetSystemSetupAccount::on_pushButton_Add_clicked() {
  DialogUserEdit editor;
  editor.SetUserInfoList(m_users);
  if (m_runEditor(editor) == QDialog::Accepted) {
    USERINFO user = editor.GetUserInfo();
    // The pointer is to a local, so a receiver must use or copy the record during the emit and not
    // keep the address.
    emit sig_UserInfoAdd(&user);
  }
}

void WidgetSystemSetupAccount::on_pushButton_Edit_clicked() {
  const int row = m_ui->tableWidget_User->currentRow();
  if (row < 0 || row >= m_users.size()) {
    return;  // an empty list has no row to edit
  }
  // A copy, declared before the editor so that it outlives it, and unaffected if m_users is
  // replaced while the dialog is open.
  const USERINFO copy = m_users[row];
  DialogUserEdit editor;
  editor.SetUserInfoList(m_users);
  editor.SetUserInfo(&copy);
  if (m_runEditor(editor) == QDialog::Accepted) {
    USERINFO user = editor.GetUserInfo();
    emit sig_UserInfoEdit(&user);
  }
}

void WidgetSystemSetupAccount::on_UserCellDoubleClicked(int, int) { on_pushButton_Edit_clicked(); }

void WidgetSystemSetupAccount::on_pushButton_Delete_clicked() {
  const int row = m_ui->tableWidget_User->currentRow();
  if (row < 0 || row >= m_users.size()) {
    return;
  }
  USERINFO copy = m_users[row];
  // In upper case, "admin" and "Admin" reach the check as "ADMIN". The delete signal carries this
  // same copy.
  copy.setName(copy.name().toUpper());
  if (settings::UserAccounts::isUndeletable(copy)) {
    Message(tr("You can not delete the \"ADMIN\" account."));
    return;
  }
  // A result of 0 leaves the account alone; any other goes ahead.
  if (Message(tr("This account will be deleted. Do you want to continue?")) != 0) {
    emit sig_UserInfoDelete(&copy);
  }
}

void WidgetSystemSetupAccount::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) {
    m_ui->retranslateUi(this);
    // The headers and the rights column hold text translated when the table was filled, which
    // retranslateUi does not reach.
    Rebuild();
  }
  QWidget::changeEvent(event);
}
