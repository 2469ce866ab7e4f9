/*
 * Edits one account record and hands it back only when the checks in the OK handler have passed.
 * Without a call to SetUserInfo the dialog stays in add mode; that call loads a record and
 * switches to edit mode. SetUserInfoList supplies the accounts for the duplicate check. The result
 * is read with GetUserInfo after the dialog is accepted, and until then m_user keeps the loaded
 * record.
 */
#include "client/settings/dialogs/DialogUserEdit.h"

#include "client/logs/DialogMessageBox.h"
#include "client/settings/UserAccounts.h"
#include "client/settings/dialogs/Ui_DialogUserEdit.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>

using settings::USERINFO;

namespace {
// Shown in both password fields of a loaded account; it stands for "unchanged", never for a password.
constexpr char kUnchanged[] = "init";
}  // namespace

DialogUserEdit::DialogUserEdit(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui_DialogUserEdit>()) {
  m_ui->setupUi(this);
  m_ui->checkBox_Permission_Setup->setChecked(false);
  m_ui->checkBox_Permission_RemoteLive->setChecked(true);
  m_ui->checkBox_Permission_Setup->setEnabled(false);
  m_ui->checkBox_Permission_RemoteLive->setEnabled(false);
  // Only what the operator types counts as a new password, even the letters of the placeholder.
  for (QLineEdit *field : {m_ui->lineEdit_Password, m_ui->lineEdit_Confirm}) {
    // textEdited, unlike textChanged, is not emitted by setText, so loading an account does not
    // raise the flag.
    connect(field, &QLineEdit::textEdited, this, [this] { m_passwordEdited = true; });
  }
}

DialogUserEdit::~DialogUserEdit() = default;

void DialogUserEdit::SetUserInfo(const USERINFO *user) {
  m_user = *user;
  m_ui->lineEdit_ID->setText(QString::fromUtf8(m_user.name()));
  m_ui->lineEdit_Password->setText(QLatin1String(kUnchanged));
  m_ui->lineEdit_Confirm->setText(QLatin1String(kUnchanged));
  m_passwordEdited = false;
  const auto boxes = m_ui->PermissionBoxes();
  for (size_t i = 0; i < boxes.size(); ++i) {
    // Box i and bit i belong together by position in the two arrays.
    boxes[i]->setChecked(m_user.Authority & Ui_DialogUserEdit::kPermissionBits[i]);
  }
  // ADMIN shows its stored rights, all locked. For other names the two fixed rights override what
  // was loaded: Setup off, Remote Live on.
  if (m_user.name() == "ADMIN") {
    m_ui->lineEdit_ID->setEnabled(false);
    for (QCheckBox *box : boxes) {
      box->setEnabled(false);
    }
  } else {
    m_ui->checkBox_Permission_Setup->setChecked(false);
    m_ui->checkBox_Permission_RemoteLive->setChecked(true);
    m_ui->checkBox_Permission_Setup->setEnabled(false);
    m_ui->checkBox_Permission_RemoteLive->setEnabled(false);
  }
  m_addMode = false;
}

void DialogUserEdit::Message(const QString &text) {
  DialogMessageBox box(this);
  box.resize(250, 100);
  box.SetMessage(text);
  box.exec();
}

void DialogUserEdit::on_pushButton_OK_clicked() {
  const QString text = m_ui->lineEdit_ID->text();
  if (text.isEmpty()) {
    return;
  }
  // Names are kept and compared as their UTF-8 bytes; one that does not fit its field is refused, never cut.
  const QByteArray name = text.toUtf8();
  // The limit counts bytes while the field limits characters: 16 letters of two bytes each make 32
  // bytes.
  if (name.size() > USERINFO::kMaxNameBytes) {
    Message(tr("The user name is too long."));
    return;
  }
  for (const USERINFO &other : m_users) {
    // An edited account may keep its own name; a new one is compared with the whole list.
    if (!m_addMode && other.ID == m_user.ID) {
      continue;
    }
    if (other.name() == name) {
      Message(tr("User name has been duplicated"));
      return;
    }
  }
  const bool renamed = !m_addMode && name != m_user.name();
  const QString password = m_ui->lineEdit_Password->text();
  if (m_addMode || m_passwordEdited || renamed) {
    // A rename without a typed password is refused even though both fields match, since they still
    // hold the placeholder.
    if (password != m_ui->lineEdit_Confirm->text() || (renamed && !m_passwordEdited)) {
      // The stored code cannot follow a new name: the password must be given again.
      Message(tr("Please enter your password again."));
      return;
    }
  }
  USERINFO edited = m_user;
  // The name goes in before the password, because the code is bound to the name.
  edited.setName(name);
  if (m_addMode || m_passwordEdited || renamed) {
    if (!settings::UserAccounts().setPassword(edited, password.toUtf8())) {
      Message(tr("The password is too long."));
      return;
    }
  }
  // Rebuilt from zero, so bits without a box are dropped; disabled boxes count by their check mark
  // as well.
  quint32 authority = 0;
  const auto boxes = m_ui->PermissionBoxes();
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (boxes[i]->isChecked()) {
      authority |= Ui_DialogUserEdit::kPermissionBits[i];
    }
  }
  edited.Authority = authority;
  m_user = edited;
  accept();
}

void DialogUserEdit::on_pushButton_Cancel_clicked() { reject(); }

void DialogUserEdit::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) {
    m_ui->retranslateUi(this);
  }
  QDialog::changeEvent(event);
}
