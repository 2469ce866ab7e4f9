/*
 * Shows the image and AVI storage settings and keeps a copy of each value in a member, which the
 * getters return. The setters write the member before the widget, so that a change slot run by the
 * widget already finds the new value. A folder setter emits nothing itself; the chooser slots call
 * it and then emit. Keys for the time limit pass through an event filter first, which drops digits
 * that could not lead to a valid limit.
 */
#include "client/settings/dialogs/WidgetSystemSetupStorage.h"

#include "client/logs/QFileDialogExt.h"
#include "client/settings/dialogs/Ui_WidgetSystemSetupStorage.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QValidator>

WidgetSystemSetupStorage::WidgetSystemSetupStorage(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui_WidgetSystemSetupStorage>()) {
  m_ui->setupUi(this);
  m_ui->comboBox_SaveImageType->addItem(QStringLiteral("BMP"));
  m_ui->comboBox_SaveImageType->addItem(QStringLiteral("JPG"));
  // The keys reach the box or, through it, its text field; either way the filter sees them first.
  m_ui->spinBox_SaveAVITimeLimit->installEventFilter(this);
  if (auto *edit = m_ui->spinBox_SaveAVITimeLimit->findChild<QLineEdit *>()) {
    edit->installEventFilter(this);
  }
}

WidgetSystemSetupStorage::~WidgetSystemSetupStorage() = default;

void WidgetSystemSetupStorage::SetSaveImagePath(const QString &path) {
  m_imagePath = path;
  m_ui->lineEdit_SaveImagePath->setText(path);
}

void WidgetSystemSetupStorage::SetSaveImageType(const QString &type) {
  m_imageType = type;
  // The list holds upper-case names and the match is case-sensitive, so "jpg" is looked up as
  // "JPG" and found at index 1. A name not in the list gives -1 and leaves the box as it was.
  const int i = m_ui->comboBox_SaveImageType->findText(type.toUpper(), Qt::MatchExactly);
  if (i >= 0) {
    m_ui->comboBox_SaveImageType->setCurrentIndex(i);
  }
}

void WidgetSystemSetupStorage::SetSaveAviPath(const QString &path) {
  m_aviPath = path;
  m_ui->lineEdit_SaveAVIPath->setText(path);
}

void WidgetSystemSetupStorage::SetSaveAviLimit(int minutes) {
  m_aviLimit = minutes;
  m_ui->spinBox_SaveAVITimeLimit->setValue(minutes);
}

void WidgetSystemSetupStorage::on_comboBox_SaveImageType_currentIndexChanged(int) {
  m_imageType = m_ui->comboBox_SaveImageType->currentText().toLower();
  emit sig_ImageSaveInfoChange(m_imagePath, m_imageType);
}

void WidgetSystemSetupStorage::on_spinBox_SaveAVITimeLimit_valueChanged(int iLimit) {
  m_aviLimit = iLimit;
  emit sig_AVISaveInfoChange(m_aviPath, m_aviLimit);
}

void WidgetSystemSetupStorage::on_pushButton_SaveImagePath_clicked() {
  const QString dir = QFileDialogExt::getExistingDirectory(this, tr("Open"), m_imagePath, QFileDialog::ShowDirsOnly);
  // An empty result keeps the old folder and reports nothing.
  if (dir.isEmpty()) {
    return;
  }
  SetSaveImagePath(dir);
  emit sig_ImageSaveInfoChange(m_imagePath, m_imageType);
}

void WidgetSystemSetupStorage::on_pushButton_SaveAVIPath_clicked() {
  const QString dir = QFileDialogExt::getExistingDirectory(this, tr("Open"), m_aviPath, QFileDialog::ShowDirsOnly);
  if (dir.isEmpty()) {
    return;
  }
  SetSaveAviPath(dir);
  emit sig_AVISaveInfoChange(m_aviPath, m_aviLimit);
}

bool WidgetSystemSetupStorage::eventFilter(QObject *watched, QEvent *event) {
  // The box refuses every text it would not keep (KeptValueSpinBox), so a digit that would not make a number it
  // takes, typed beside the number shown, would do nothing: it starts a new number when it is one alone, and is
  // dropped otherwise.
  if (event->type() != QEvent::KeyPress) {
    return QWidget::eventFilter(watched, event);
  }
  auto *edit = m_ui->spinBox_SaveAVITimeLimit->findChild<QLineEdit *>();
  const QString typed = static_cast<QKeyEvent *>(event)->text();
  if (edit && edit->validator() && typed.size() == 1 && typed[0].isDigit()) {
    // validate() takes its text by non-const reference and may alter it, so the lambda works on
    // its own copies.
    const auto taken = [edit](QString text, int pos) {
      return edit->validator()->validate(text, pos) == QValidator::Acceptable;
    };
    QString text = edit->text();
    // With 30 shown, the cursor at the end and a range of 1 to 60, say, typing 5 gives 305, which
    // is refused; 5 alone is taken, so everything gets selected and the key replaces it. Typing 0
    // gives 300 and 0 alone, both refused, so the key is dropped.
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    text.replace(at, edit->selectedText().size(), typed);
    if (!taken(text, at + 1)) {
      if (!taken(typed, 1)) {
        return true;
      }
      edit->selectAll();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void WidgetSystemSetupStorage::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) {
    m_ui->retranslateUi(this);
  }
  QWidget::changeEvent(event);
}
