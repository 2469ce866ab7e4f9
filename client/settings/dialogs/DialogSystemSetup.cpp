/*
 * Joins three setup pages into one tabbed dialog and sorts their changes into two paths. Storage
 * and option changes are passed straight on as the dialog's own signals. Account changes are made
 * in m_users, queued in m_pending and replayed in order by OK. The account page is given the full
 * list again after each change, so it shows m_users rather than a state of its own. The remaining
 * methods hand settings to and from the pages, which hold the values.
 */
#include "client/settings/dialogs/DialogSystemSetup.h"

#include "client/settings/UserAccounts.h"
#include "client/settings/dialogs/Ui_DialogSystemSetup.h"
#include "client/settings/dialogs/WidgetSystemSetupAccount.h"
#include "client/settings/dialogs/WidgetSystemSetupOption.h"
#include "client/settings/dialogs/WidgetSystemSetupStorage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QTabWidget>

using settings::USERINFO;

DialogSystemSetup::DialogSystemSetup(QWidget *parent, const QString &programFolder)
    : QDialog(parent), m_ui(std::make_unique<Ui_DialogSystemSetup>()) {
  // Creates the widgets used below and also connects the OK and Cancel slots by object name, so it
  // has to come first.
  m_ui->setupUi(this);
  m_ui->widget_TitleBar->hide();
  // Normalises the folder to forward slashes and one closing slash, so paths can be built by plain
  // appending: "C:\App" becomes "C:/App/". This must be done before the option page and the icon
  // paths use it.
  m_programFolder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
  m_programFolder.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!m_programFolder.endsWith(QLatin1Char('/'))) {
    m_programFolder += QLatin1Char('/');
  }
  QTabWidget *tabs = m_ui->tabWidget_Setup;
  m_pAccount = new WidgetSystemSetupAccount(tabs);
  m_pStorage = new WidgetSystemSetupStorage(tabs);
  m_pOption = new WidgetSystemSetupOption(tabs, m_programFolder);
  const QString images = m_programFolder + QStringLiteral("rc/images/MainFrame/");
  // The tab order Option 0, Account 1, Storage 2 is repeated as fixed indexes in changeEvent;
  // change both together.
  tabs->addTab(m_pOption, QIcon(images + QStringLiteral("SetupOption.png")), tr("Option"));
  tabs->addTab(m_pAccount, QIcon(images + QStringLiteral("SetupAccount.png")), tr("Account"));
  tabs->addTab(m_pStorage, QIcon(images + QStringLiteral("SetupStorage.png")), tr("Storage"));
  tabs->setCurrentIndex(0);

  connect(m_pAccount, &WidgetSystemSetupAccount::sig_UserInfoAdd, this, &DialogSystemSetup::on_UserInfoAdd);
  connect(m_pAccount, &WidgetSystemSetupAccount::sig_UserInfoEdit, this, &DialogSystemSetup::on_UserInfoEdit);
  connect(m_pAccount, &WidgetSystemSetupAccount::sig_UserInfoDelete, this, &DialogSystemSetup::on_UserInfoDelete);
  // From here on signals are connected to signals. The dialog keeps no copy of these values, so
  // Cancel has nothing to take back.
  connect(m_pStorage, &WidgetSystemSetupStorage::sig_ImageSaveInfoChange, this,
          &DialogSystemSetup::sig_ImageSaveInfoChange);
  connect(m_pStorage, &WidgetSystemSetupStorage::sig_AVISaveInfoChange, this,
          &DialogSystemSetup::sig_AVISaveInfoChange);
  connect(m_pOption, &WidgetSystemSetupOption::sig_LanguageChange, this, &DialogSystemSetup::sig_LanguageChange);
  connect(m_pOption, &WidgetSystemSetupOption::sig_OSDOptionChange, this, &DialogSystemSetup::sig_OSDOptionChange);
  connect(m_pOption, &WidgetSystemSetupOption::sig_DateTimeOptionChange, this,
          &DialogSystemSetup::sig_DateTimeOptionChange);
  connect(m_pOption, &WidgetSystemSetupOption::sig_OtherOptionChange, this,
          &DialogSystemSetup::sig_OtherOptionChange);
  // The one forwarded signal whose name differs between the page and the dialog.
  connect(m_pOption, &WidgetSystemSetupOption::sig_EventAlarmChange, this, &DialogSystemSetup::sig_EventViewChange);
  connect(tabs, &QTabWidget::currentChanged, this, &DialogSystemSetup::on_currentChanged);
}

// Defined here because unique_ptr needs the complete Ui_DialogSystemSetup to delete it, and the
// header only declares that class.
DialogSystemSetup::~DialogSystemSetup() = default;

// Sets the starting point for the account changes. Call it before the operator edits anything,
// since the queued changes refer to ids in this list.
void DialogSystemSetup::SetUserInfoList(const QList<USERINFO> &users) {
  m_users = users;
  m_pAccount->SetUserInfoList(users);
}

// Account changes are applied to the dialog's own copy the way the main window applies them, so the
// page shows the result and a later edit can refer to an account added in this run.
bool DialogSystemSetup::on_UserInfoAdd(USERINFO *user) {
  // Works on a copy, so the page's own record does not receive the id.
  USERINFO added = *user;
  // The id is worked out from the list as it stands before the append. Later edits and deletions
  // of the new account find it by this id.
  added.ID = settings::UserAccounts::nextId(m_users);
  m_users.append(added);
  m_pending.push_back({AccountChange::Add, added});
  m_pAccount->SetUserInfoList(m_users);
  return true;
}

bool DialogSystemSetup::on_UserInfoEdit(USERINFO *user) {
  for (USERINFO &u : m_users) {
    // Accounts are matched by id, not by name, so a renamed account is still found. An unknown id
    // queues nothing, yet the page is refreshed and the answer is still true.
    if (u.ID == user->ID) {
      u = *user;
      // Each edit is queued as a whole record and earlier entries are not merged: adding an
      // account, editing it and deleting it leaves three entries.
      m_pending.push_back({AccountChange::Edit, *user});
      break;
    }
  }
  m_pAccount->SetUserInfoList(m_users);
  return true;
}

bool DialogSystemSetup::on_UserInfoDelete(USERINFO *user) {
  for (qsizetype i = 0; i < m_users.size(); ++i) {
    if (m_users[i].ID == user->ID) {
      m_users.removeAt(i);
      m_pending.push_back({AccountChange::Delete, *user});
      // Leaving the loop at once matters, as removeAt has shifted the later accounts down by one.
      break;
    }
  }
  m_pAccount->SetUserInfoList(m_users);
  return true;
}

// Replays the queue to the main window and then closes. The queue is moved out before the first
// signal, so a handler that comes back into this dialog cannot send the same changes twice.
void DialogSystemSetup::on_pushButton_OK_clicked() {
  // The main window numbers added accounts by the same rule, in the same order, from the list it gave.
  const std::vector<PendingAccount> pending = std::exchange(m_pending, {});
  // Each entry is taken by value because the signals pass a non-const pointer; a receiver that
  // writes through it changes only this copy, which is gone after the iteration.
  for (PendingAccount p : pending) {
    switch (p.change) {
    case AccountChange::Add:
      // The id given in on_UserInfoAdd served this dialog only, so zero is sent and the receiver
      // numbers the account. Edits and deletions keep their ids, which is why the order of the
      // queue must not change.
      p.user.ID = 0;
      emit sig_UserInfoAdd(this, &p.user);
      break;
    case AccountChange::Edit:
      emit sig_UserInfoEdit(this, &p.user);
      break;
    case AccountChange::Delete:
      emit sig_UserInfoDelete(this, &p.user);
      break;
    }
  }
  accept();
}

void DialogSystemSetup::on_pushButton_Cancel_clicked() { reject(); }

void DialogSystemSetup::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) {
    m_ui->retranslateUi(this);
    // The form's retranslateUi does not cover the tab titles, because the tabs are added in the
    // constructor; they are set here by index.
    m_ui->tabWidget_Setup->setTabText(0, tr("Option"));
    m_ui->tabWidget_Setup->setTabText(1, tr("Account"));
    m_ui->tabWidget_Setup->setTabText(2, tr("Storage"));
  }
  QDialog::changeEvent(event);
}

// These accessors go directly to the pages, which are created in the constructor, so they can be
// used as soon as the dialog exists.
void DialogSystemSetup::SetSaveAviPath(const QString &path) { m_pStorage->SetSaveAviPath(path); }
QString DialogSystemSetup::GetSaveAviPath() const { return m_pStorage->GetSaveAviPath(); }
void DialogSystemSetup::SetSaveAviLimit(int minutes) { m_pStorage->SetSaveAviLimit(minutes); }
void DialogSystemSetup::SetSaveImagePath(const QString &path) { m_pStorage->SetSaveImagePath(path); }
QString DialogSystemSetup::GetSaveImagePath() const { return m_pStorage->GetSaveImagePath(); }
void DialogSystemSetup::SetSaveImageType(const QString &type) { m_pStorage->SetSaveImageType(type); }
void DialogSystemSetup::SetLanguage(const QString &language) { m_pOption->SetLanguage(language); }
QString DialogSystemSetup::GetLanguage() const { return m_pOption->GetLanguage(); }
void DialogSystemSetup::SetDisplayRatio(int ratio) { m_pOption->SetDisplayRatio(ratio); }
int DialogSystemSetup::GetDisplayRatio() const { return m_pOption->GetDisplayRatio(); }
void DialogSystemSetup::SetDisplayDeviceTitle(bool b) { m_pOption->SetDisplayDeviceTitle(b); }
bool DialogSystemSetup::GetDisplayDeviceTitle() const { return m_pOption->GetDisplayDeviceTitle(); }
void DialogSystemSetup::SetDisplayCameraTitle(bool b) { m_pOption->SetDisplayCameraTitle(b); }
bool DialogSystemSetup::GetDisplayCameraTitle() const { return m_pOption->GetDisplayCameraTitle(); }
void DialogSystemSetup::SetDisplayCameraStatus(bool b) { m_pOption->SetDisplayCameraStatus(b); }
bool DialogSystemSetup::GetDisplayCameraStatus() const { return m_pOption->GetDisplayCameraStatus(); }
void DialogSystemSetup::SetDisplayTime(bool b) { m_pOption->SetDisplayTime(b); }
bool DialogSystemSetup::GetDisplayTime() const { return m_pOption->GetDisplayTime(); }
void DialogSystemSetup::SetOSDFontSize(int size) { m_pOption->SetOSDFontSize(size); }
int DialogSystemSetup::GetOSDFontSize() const { return m_pOption->GetOSDFontSize(); }
void DialogSystemSetup::SetDisplayTimeFormat(const QString &format) { m_pOption->SetDisplayTimeFormat(format); }
QString DialogSystemSetup::GetDisplayTimeFormat() const { return m_pOption->GetDisplayTimeFormat(); }
void DialogSystemSetup::SetAutoConnection(bool b) { m_pOption->SetAutoConnection(b); }
bool DialogSystemSetup::GetAutoConnection() const { return m_pOption->GetAutoConnection(); }
void DialogSystemSetup::SetSequenceSeconds(int seconds) { m_pOption->SetSequenceSeconds(seconds); }
int DialogSystemSetup::GetSequenceSeconds() const { return m_pOption->GetSequenceSeconds(); }
void DialogSystemSetup::SetEventDurationSeconds(int seconds) { m_pOption->SetEventDurationSeconds(seconds); }
int DialogSystemSetup::GetEventDurationSeconds() const { return m_pOption->GetEventDurationSeconds(); }
void DialogSystemSetup::SetEventAlarmOption(int option) { m_pOption->SetEventAlarmOption(option); }
int DialogSystemSetup::GetEventAlarmOption() const { return m_pOption->GetEventAlarmOption(); }
