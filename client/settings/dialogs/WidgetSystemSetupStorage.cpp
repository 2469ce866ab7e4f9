#include "client/settings/dialogs/WidgetSystemSetupStorage.h"

#include "client/logs/QFileDialogExt.h"
#include "client/settings/dialogs/Ui_WidgetSystemSetupStorage.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>

WidgetSystemSetupStorage::WidgetSystemSetupStorage(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui_WidgetSystemSetupStorage>()) {
  m_ui->setupUi(this);
  m_ui->comboBox_SaveImageType->addItem(QStringLiteral("BMP"));
  m_ui->comboBox_SaveImageType->addItem(QStringLiteral("JPG"));
}

WidgetSystemSetupStorage::~WidgetSystemSetupStorage() = default;

void WidgetSystemSetupStorage::SetSaveImagePath(const QString &path) {
  m_imagePath = path;
  m_ui->lineEdit_SaveImagePath->setText(path);
}

void WidgetSystemSetupStorage::SetSaveImageType(const QString &type) {
  m_imageType = type;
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

void WidgetSystemSetupStorage::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) {
    m_ui->retranslateUi(this);
  }
  QWidget::changeEvent(event);
}
