/*
 * Edits one group name in a small modal form. The text is trimmed whenever it is read, and OK
 * tests that trimmed name, so an accepted dialog returns at least one visible character.
 */
#include "client/devices/DialogGroupEdit.h"

#include "client/devices/DialogRunner.h"
#include "client/devices/Ui_DialogGroupEdit.h"

#include <QEvent>
#include <QLineEdit>

namespace {
constexpr int kMaxGroupNameLength = 20;
}

DialogGroupEdit::DialogGroupEdit(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui_DialogGroupEdit>()) {
  ui->setupUi(this);
}

DialogGroupEdit::~DialogGroupEdit() = default;

void DialogGroupEdit::SetTitle(const QString &title) { setWindowTitle(title); }

void DialogGroupEdit::SetGroupName(const QString &name) { ui->lineEdit_GroupName->setText(name); }

QString DialogGroupEdit::GetGroupName() const { return ui->lineEdit_GroupName->text().trimmed(); }

int DialogGroupEdit::exec() {
  if (const auto &runner = DialogRunner<DialogGroupEdit>::current()) {
    return runner(*this);
  }
  return QDialog::exec();
}

void DialogGroupEdit::on_pushButton_OK_clicked() {
  // Blanks alone name no group: closed as if nothing had been entered.
  if (GetGroupName().isEmpty()) {
    reject();
    return;
  }
  accept();
}

void DialogGroupEdit::on_pushButton_Cancel_clicked() { reject(); }

// textEdited fires for the operator's edits, not for setText, so the shortening below does not
// call this slot again and a name from SetGroupName is not cut here. Pasting 23 characters keeps
// the first 20.
void DialogGroupEdit::on_lineEdit_GroupName_textEdited(QString strText) {
  if (strText.size() > kMaxGroupNameLength) {
    ui->lineEdit_GroupName->setText(strText.left(kMaxGroupNameLength));
    ui->lineEdit_GroupName->end(false);
  }
}

void DialogGroupEdit::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) {
    // The caller's title is kept across retranslateUi, so a language change does not replace it
    // with the form's own.
    const QString title = windowTitle();
    ui->retranslateUi(this);
    setWindowTitle(title);
  }
  QDialog::changeEvent(event);
}
